#include "net/ApiTransport.h"
#include "net/NotificationNames.h"

#include "net/BuiltInSettings.h"
#include "platform/Localizer.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "platform/SecureStore.h"

namespace {

const QString cookieName = QStringLiteral("gkecisto");

} // namespace

QString ApiTransport::address(Path path)
{
    const QString base = BuiltInSettings::value(BuiltInSettings::ServerBaseUrl);
    return path == Path::Registration ? QStringLiteral("%1/reg").arg(base) : base;
}

QString ApiTransport::sessionCookie()
{
    return SecureStore::sharedInstance()->text(cookieName).value_or(QString());
}

void ApiTransport::setSessionCookie(const QString& cookie)
{
    SecureStore::sharedInstance()->setText(cookieName, cookie);
}

ApiFailure ApiTransport::parsingFailure()
{
    return ApiFailure::badReply(L(QStringLiteral("JSON parsing error")));
}

ApiFailure ApiTransport::transportFailure()
{
    return ApiFailure::transport(Reachability::sharedInstance()->isReachable() ? L(QStringLiteral("Abnormal server"))
                                                                               : L(QStringLiteral("Abnormal network")));
}

// Looking up the text of 405 is what starts the silent login, so the lookup happens here.
ApiFailure ApiTransport::serverFailure(int code)
{
    return ApiFailure::serverCode(code, MsgWithCodeBase::StringWithCode(code));
}

void ApiTransport::request(const Call& call, BodyHandler onBody, std::function<void()> onTransportFailure)
{
    QMap<QString, QString> params = call.params;
    params.insert(QStringLiteral("ver"), QStringLiteral("1"));
    params.insert(QStringLiteral("method"), call.method);

    const auto success = [onBody = std::move(onBody)](
                             const HttpResponse& response, const QByteArray& body) { onBody(response, body); };
    const auto failure = [onTransportFailure = std::move(onTransportFailure)](
                             const std::optional<HttpResponse>&, const QString&) { onTransportFailure(); };
    if (call.verb == Verb::Post)
        HttpClient::httpPost(address(call.path), params, sessionCookie(), success, failure);
    else
        HttpClient::httpGet(address(call.path), params, sessionCookie(), success, failure);
}

// Stored before the success handler runs, so a request that the handler starts carries it.
void ApiTransport::storeCookie(const HttpResponse& response)
{
    const QString cookie = response.header(QStringLiteral("Set-Cookie"));
    if (!cookie.isEmpty())
        setSessionCookie(cookie);
}

void ApiTransport::postSessionOut()
{
    MsgWithCodeBase::sessionOut();
    NotificationCenter::sharedInstance()->post(NotificationNames::sessionOut);
}
