/*
 * Both public calls end in send(), which builds the request, hands it to a shared connection
 * manager and puts limits on the reply. From there an exchange ends in one of two ways: the reply
 * finishes and finish() picks the handler, or the context is destroyed and the reply is aborted
 * without a handler. Each path disconnects the other, so the shared pending count drops once per
 * exchange. Bodies collect in the reply until it finishes, which the size check relies on.
 */
#include "platform/HttpClient.h"

#include "platform/ProcessWide.h"
#include "platform/Scheduler.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include <memory>

namespace {

// The connection manager and the requests in flight on it; renewing it ends them.
struct Transfers
{
    // The application object owns the manager as its parent and may delete it first; the guarded
    // pointer then turns null, and the destructor's delete does nothing.
    QPointer<QNetworkAccessManager> manager;
    int pending = 0;
    ~Transfers() { delete manager; }
};

Transfers& transfers()
{
    static ProcessWide<Transfers> state;
    return *state;
}

// Stores no cookie and supplies none.
class NoCookieJar final : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

// Works on UTF-8 bytes, so one character may give several escapes: "é" is C3 A9 and becomes
// "%C3%A9". A space becomes "%20", not "+".
QByteArray percentEncode(const QString& text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray encoded;
    // The worst case is three output characters for each byte.
    encoded.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        if (isUnreserved(c)) {
            encoded.append(c);
        } else {
            // Plain char may be signed; without the cast, a byte from 0x80 up would shift to a
            // negative table index.
            const auto byte = static_cast<unsigned char>(c);
            encoded.append('%').append(hex[byte >> 4]).append(hex[byte & 0x0f]);
        }
    }
    return encoded;
}

} // namespace

HttpResponse::HttpResponse(int status, QList<QPair<QByteArray, QByteArray>> headers)
    : m_status(status)
    , m_headers(std::move(headers))
{
}

// Qt folds repeated fields into one value separated by line feeds.
QByteArray HttpResponse::header(const QByteArray& name) const
{
    // Empty pieces are dropped, so "a=1\r\n\nb=2" gives "a=1, b=2". A comma inside a value is not
    // escaped, so the joined text cannot always be split back into its fields.
    QByteArrayList values;
    for (const auto& [key, value] : m_headers) {
        if (key.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray& line : value.split('\n')) {
            QByteArray part = line;
            part.replace('\r', QByteArray());
            if (!part.isEmpty())
                values << part;
        }
    }
    return values.join(", ");
}

void HttpClient::httpGet(QObject* context, const QString& url, const Params& params, const QByteArray& cookie,
    Success success, Failure failure, qint64 maxBodyBytes)
{
    send(context, Verb::Get, url, params, cookie, maxBodyBytes, std::move(success), std::move(failure));
}

void HttpClient::httpPost(QObject* context, const QString& url, const Params& params, const QByteArray& cookie,
    Success success, Failure failure, qint64 maxBodyBytes)
{
    send(context, Verb::Post, url, params, cookie, maxBodyBytes, std::move(success), std::move(failure));
}

// The map {b: "1 2", a: "&"} gives "a=%26&b=1%202". An empty value keeps its equals sign, as in
// "k=".
QByteArray HttpClient::formEncode(const Params& params)
{
    QByteArray form;
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        if (!form.isEmpty())
            form.append('&');
        form.append(percentEncode(it.key())).append('=').append(percentEncode(it.value()));
    }
    return form;
}

int HttpClient::pendingCount()
{
    return transfers().pending;
}

QNetworkAccessManager* HttpClient::manager()
{
    // Created on first use, and again if the previous manager has been deleted.
    QPointer<QNetworkAccessManager>& instance = transfers().manager;
    if (!instance) {
        instance = new QNetworkAccessManager(QCoreApplication::instance());
        instance->setCookieJar(new NoCookieJar);
        instance->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return instance;
}

void HttpClient::send(QObject* context, Verb verb, const QString& url, const Params& params, const QByteArray& cookie,
    qint64 maxBodyBytes, Success success, Failure failure)
{
    const QByteArray form = formEncode(params);
    QUrl address(url);
    // For a GET the parameters replace a query already in the address; with no parameters that
    // query stays. The form is plain ASCII and already escaped, so the Latin-1 conversion loses
    // nothing.
    if (verb == Verb::Get && !form.isEmpty())
        address.setQuery(QString::fromLatin1(form), QUrl::StrictMode);

    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Manual cookie control keeps Qt from filling in or storing cookies itself, which leaves the
    // header set below as the one source.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (!cookie.isEmpty())
        request.setRawHeader("Cookie", cookie);

    QNetworkReply* reply = nullptr;
    if (verb == Verb::Post) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = manager()->post(request, form);
    } else {
        reply = manager()->get(request);
    }
    // Counted before either ending is connected; each ending takes the one back.
    ++transfers().pending;
    limit(reply, maxBodyBytes);
    // Ended before any handler runs: a handler may destroy the context.
    auto cancel = std::make_shared<QMetaObject::Connection>();
    // The finished handler is made before the connection to the context exists, so it holds a
    // shared slot that is filled in afterwards. With a null context the slot stays empty and
    // disconnecting it does nothing.
    const QMetaObject::Connection finished = QObject::connect(reply, &QNetworkReply::finished, reply,
        [reply, cancel, success = std::move(success), failure = std::move(failure)] {
            QObject::disconnect(*cancel);
            // The reply is the sender of the signal being handled and finish() still reads it, so
            // its deletion waits for the event loop.
            reply->deleteLater();
            finish(reply, success, failure);
            // Lowered after the handler returns: a handler that asks for the pending count still
            // finds its own exchange in it.
            --transfers().pending;
        });
    if (context)
        *cancel = QObject::connect(context, &QObject::destroyed, reply, [reply, finished] {
            // abort() emits finished itself, so this connection must go first; otherwise the
            // failure handler would run for a context that is being destroyed.
            QObject::disconnect(finished);
            reply->abort();
            reply->deleteLater();
            --transfers().pending;
        });
}

void HttpClient::limit(QNetworkReply* reply, qint64 maxBodyBytes)
{
    // A deadline from the moment the request leaves, so that a reply dripping in cannot hold the
    // connection; the scheduler's timers keep their time to the millisecond (Qt's own transfer
    // time-out counts idle time only, and may fire half a second early).
    Scheduler::sharedInstance()->after(RequestTimeoutSeconds, reply, [reply] { reply->abort(); });
    // A declared length over the limit ends the exchange before the body is read. With no declared
    // length the value is 0 and passes, which leaves the check to the arriving bytes.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBodyBytes] {
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBodyBytes)
            reply->abort();
    });
    // Nothing reads from the reply before it finishes, so the bytes available are the whole body
    // so far. With a limit of 100, a body of 100 bytes passes and one of 101 is aborted.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, maxBodyBytes] {
        if (reply->bytesAvailable() > maxBodyBytes)
            reply->abort();
    });
}

void HttpClient::finish(QNetworkReply* reply, const Success& success, const Failure& failure)
{
    // No status means that no answer's header arrived, as with a refused connection or an early
    // time-out, so the failure gets no response.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        failure(std::nullopt, reply->errorString());
        return;
    }
    const HttpResponse response(status.toInt(), reply->rawHeaderPairs());
    // The status alone is not enough: a reply aborted halfway through its body may already carry
    // 200, and only its error shows that the body is incomplete.
    if (response.statusCode() >= 200 && response.statusCode() <= 299 && reply->error() == QNetworkReply::NoError)
        success(response, reply->readAll());
    else
        failure(response, reply->errorString());
}
