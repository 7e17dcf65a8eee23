#pragma once
// The HTTP layer under the server client: one form-encoded GET or POST per call, raw reply bytes,
// callbacks on the main thread. Nothing it handles (addresses, bodies, cookies) is ever logged.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QObject;

// What the server answered: the status and the header fields.
class HttpResponse
{
public:
    HttpResponse() = default;
    HttpResponse(int status, QList<QPair<QByteArray, QByteArray>> headers);

    int statusCode() const { return m_status; }
    // The field's value as received (name compared without case); repeated fields and folded lines
    // are joined with ", " and carriage returns and line feeds are dropped. Empty when absent.
    QByteArray header(const QByteArray& name) const;

private:
    int m_status = 0;
    QList<QPair<QByteArray, QByteArray>> m_headers;
};

// No cookie jar and no redirects: the only cookie sent is the one the caller gives, and a 3xx is a
// failure like any other status outside 200 to 299. An exchange belongs to its context object: when
// the context is destroyed first, the exchange is aborted at once and neither handler runs. A null
// context binds nothing.
class HttpClient
{
public:
    using Params = QMap<QString, QString>;
    // Called for a status from 200 to 299, whatever the content type.
    using Success = std::function<void(const HttpResponse& response, const QByteArray& body)>;
    // Any other status (response given), a time-out, a body over the limit or a failed connection.
    using Failure = std::function<void(const std::optional<HttpResponse>& response, const QString& error)>;

    // A request not answered in full this long after it was sent fails, whatever has arrived.
    static constexpr double RequestTimeoutSeconds = 20.0;
    static constexpr qint64 DefaultMaxBodyBytes = 16 * 1024 * 1024;

    // cookie: sent unchanged as the "Cookie" header when not empty. A body longer than
    // maxBodyBytes is a failure, and reading stops as soon as the limit is passed.
    static void httpGet(QObject* context, const QString& url, const Params& params, const QByteArray& cookie,
        Success success, Failure failure, qint64 maxBodyBytes = DefaultMaxBodyBytes);
    static void httpPost(QObject* context, const QString& url, const Params& params, const QByteArray& cookie,
        Success success, Failure failure, qint64 maxBodyBytes = DefaultMaxBodyBytes);

    // Percent-encodes every byte of the UTF-8 form but A-Z a-z 0-9 - . _ ~, pairs in ascending key order.
    static QByteArray formEncode(const Params& params);

    // Requests sent that have neither run a handler nor been aborted with their context.
    static int pendingCount();

    // Bounds a reply as the exchanges here are bounded: aborted RequestTimeoutSeconds after it was
    // sent, whatever has arrived, and as soon as its body passes maxBodyBytes (an abort ends it as a
    // failure, dropping what was read).
    static void limit(QNetworkReply* reply, qint64 maxBodyBytes);

private:
    enum class Verb { Get, Post };
    static void send(QObject* context, Verb verb, const QString& url, const Params& params, const QByteArray& cookie,
        qint64 maxBodyBytes, Success success, Failure failure);
    static QNetworkAccessManager* manager();
    static void finish(QNetworkReply* reply, const Success& success, const Failure& failure);
};
