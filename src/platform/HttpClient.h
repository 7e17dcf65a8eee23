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

// What the server answered: the status and the header fields.
class HttpResponse
{
public:
    HttpResponse() = default;
    HttpResponse(int status, QList<QPair<QByteArray, QByteArray>> headers);

    int statusCode() const { return m_status; }
    // The field's value (name compared without case); repeated fields and folded lines are joined
    // with ", " and carriage returns and line feeds are dropped. Empty when absent.
    QString header(const QString& name) const;

private:
    int m_status = 0;
    QList<QPair<QByteArray, QByteArray>> m_headers;
};

class HttpClient
{
public:
    using Params = QMap<QString, QString>;
    // Called for a status from 200 to 299, whatever the content type.
    using Success = std::function<void(const HttpResponse& response, const QByteArray& body)>;
    // Any other status (response given), a time-out or a failed connection (no response).
    using Failure = std::function<void(const std::optional<HttpResponse>& response, const QString& error)>;

    // cookie: sent unchanged as the "Cookie" header when not empty.
    static void httpGet(
        const QString& url, const Params& params, const QString& cookie, Success success, Failure failure);
    static void httpPost(
        const QString& url, const Params& params, const QString& cookie, Success success, Failure failure);

    // Percent-encodes every byte of the UTF-8 form but A-Z a-z 0-9 - . _ ~, pairs in ascending key order.
    static QByteArray formEncode(const Params& params);

    static int transferTimeoutMs();
    // 20 s unless a test shortens it.
    static void setTransferTimeoutMs(int milliseconds);

private:
    enum class Verb { Get, Post };
    static void send(
        Verb verb, const QString& url, const Params& params, const QString& cookie, Success success, Failure failure);
    static QNetworkAccessManager* manager();
    static void finish(QNetworkReply* reply, const Success& success, const Failure& failure);
};
