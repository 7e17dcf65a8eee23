/*
 * Turns a call into an HTTP request and settles how its reply ends. request() adds the common
 * parameters and the cookie; the body then goes to the handler built by send() or sendPoll(),
 * which decodes it and comes back here for acceptSuccess(), postSessionOut() or a failure builder.
 * The cookie, the reply count and the current expiry watch are process-wide state shared between
 * calls. send() picks up the watch when it is called, so the watch must be in place before that.
 */
#include "net/ApiTransport.h"
#include "net/NotificationNames.h"

#include "net/BuiltInSettings.h"
#include "platform/Localizer.h"
#include "platform/NotificationCenter.h"
#include "platform/ProcessWide.h"
#include "platform/Reachability.h"
#include "platform/SecureStore.h"

#include <utility>

namespace {

const QString cookieName = QStringLiteral("gkecisto");

// No value means the store has not been read yet; an empty array means there is no cookie to send.
std::optional<QByteArray>& cookieSlot()
{
    static ProcessWide<std::optional<QByteArray>> cookie;
    return *cookie;
}

quint64 s_successfulReplies = 0;

std::shared_ptr<const std::function<void()>>& expiryWatchSlot()
{
    static ProcessWide<std::shared_ptr<const std::function<void()>>> watch;
    return *watch;
}

// A positive whole number, else the fallback.
qint64 positiveSetting(BuiltInSettings::Key key, qint64 fallback)
{
    bool valid = false;
    const qint64 limit = BuiltInSettings::value(key).toLongLong(&valid);
    // Texts such as "0", "-5" or "12k" give the fallback.
    return valid && limit > 0 ? limit : fallback;
}

qint64 maxReplyBytes()
{
    return positiveSetting(BuiltInSettings::MaxReplyBytes, HttpClient::DefaultMaxBodyBytes);
}

} // namespace

QString ApiTransport::address(Path path)
{
    const QString base = BuiltInSettings::value(BuiltInSettings::ServerBaseUrl);
    return path == Path::Registration ? QStringLiteral("%1/reg").arg(base) : base;
}

// The secure store holds text: Latin-1 maps each byte to one character and back, so any bytes
// survive the round trip.
QByteArray ApiTransport::sessionCookie()
{
    std::optional<QByteArray>& cookie = cookieSlot();
    if (!cookie)
        cookie = SecureStore::sharedInstance()->text(cookieName).value_or(QString()).toLatin1();
    return *cookie;
}

void ApiTransport::setSessionCookie(const QByteArray& cookie)
{
    cookieSlot() = cookie;
    SecureStore::sharedInstance()->setText(cookieName, QString::fromLatin1(cookie));
}

void ApiTransport::forgetSessionCookie()
{
    // An empty array, not an unset slot: unset would make the next sessionCookie() read the store
    // again.
    cookieSlot() = QByteArray();
    SecureStore::sharedInstance()->remove(cookieName);
}

quint64 ApiTransport::successfulReplies()
{
    return s_successfulReplies;
}

// Watches nest: each keeps the one it displaced and its destructor puts that back, so they must be
// destroyed in reverse order of creation.
ApiTransport::ExpiryWatch::ExpiryWatch(std::shared_ptr<const std::function<void()>> onExpired)
    : m_previous(std::exchange(expiryWatchSlot(), std::move(onExpired)))
{
}

ApiTransport::ExpiryWatch::~ExpiryWatch()
{
    expiryWatchSlot() = std::move(m_previous);
}

ApiTransport::ExpiryHandler ApiTransport::currentExpiryWatch()
{
    return expiryWatchSlot();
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
    // send() diverts 405 before this point, so of the two senders only sendPoll() passes that code
    // here.
    return ApiFailure::serverCode(code, MsgWithCodeBase::StringWithCode(code));
}

ReplyBounds ApiTransport::replyBounds()
{
    const ReplyBounds defaults;
    return { positiveSetting(BuiltInSettings::MaxReplyRecords, defaults.records),
        positiveSetting(BuiltInSettings::MaxReplyMemory, defaults.memoryBytes) };
}

void ApiTransport::request(
    QObject* context, const Call& call, BodyHandler onBody, std::function<void()> onTransportFailure)
{
    QMap<QString, QString> params = call.params;
    // insert() replaces, so these two win over the call's own keys of the same name.
    params.insert(QStringLiteral("ver"), QStringLiteral("1"));
    params.insert(QStringLiteral("method"), call.method);

    // Copies onTransportFailure because the next lambda moves it away; this one must therefore be
    // built first.
    const auto success = [onBody = std::move(onBody), onTransportFailure](
                             const HttpResponse& response, const QByteArray& body) {
        if (!onBody(response, body))
            onTransportFailure();
    };
    const auto failure = [onTransportFailure = std::move(onTransportFailure)](
                             const std::optional<HttpResponse>&, const QString&) { onTransportFailure(); };
    if (call.verb == Verb::Post)
        HttpClient::httpPost(context, address(call.path), params, sessionCookie(), success, failure, maxReplyBytes());
    else
        HttpClient::httpGet(context, address(call.path), params, sessionCookie(), success, failure, maxReplyBytes());
}

// Stored before the success handler runs, so a request that the handler starts carries it.
void ApiTransport::acceptSuccess(const HttpResponse& response)
{
    ++s_successfulReplies;
    // A reply without the header keeps the cookie already held.
    const QByteArray cookie = response.header("Set-Cookie");
    if (!cookie.isEmpty())
        setSessionCookie(cookie);
}

void ApiTransport::postSessionOut(const ExpiryHandler& watch)
{
    // The watch was captured when the request was sent, so it still runs if its ExpiryWatch has
    // ended since.
    if (watch && *watch)
        (*watch)();
    NotificationCenter::sharedInstance()->post(NotificationNames::sessionOut);
}
