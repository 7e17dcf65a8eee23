#include "platform/HttpClient.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

namespace {

int s_transferTimeoutMs = 20000;

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

QByteArray percentEncode(const QString& text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray encoded;
    encoded.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        if (isUnreserved(c)) {
            encoded.append(c);
        } else {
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
QString HttpResponse::header(const QString& name) const
{
    QStringList values;
    for (const auto& [key, value] : m_headers) {
        if (QString::fromLatin1(key).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray& line : value.split('\n')) {
            QByteArray part = line;
            part.replace('\r', QByteArray());
            if (!part.isEmpty())
                values << QString::fromUtf8(part);
        }
    }
    return values.join(QStringLiteral(", "));
}

void HttpClient::httpGet(
    const QString& url, const Params& params, const QString& cookie, Success success, Failure failure)
{
    send(Verb::Get, url, params, cookie, std::move(success), std::move(failure));
}

void HttpClient::httpPost(
    const QString& url, const Params& params, const QString& cookie, Success success, Failure failure)
{
    send(Verb::Post, url, params, cookie, std::move(success), std::move(failure));
}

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

int HttpClient::transferTimeoutMs()
{
    return s_transferTimeoutMs;
}

void HttpClient::setTransferTimeoutMs(int milliseconds)
{
    s_transferTimeoutMs = milliseconds;
}

QNetworkAccessManager* HttpClient::manager()
{
    static QPointer<QNetworkAccessManager> instance;
    if (!instance)
        instance = new QNetworkAccessManager(QCoreApplication::instance());
    return instance;
}

void HttpClient::send(
    Verb verb, const QString& url, const Params& params, const QString& cookie, Success success, Failure failure)
{
    const QByteArray form = formEncode(params);
    QUrl address(url);
    if (verb == Verb::Get && !form.isEmpty())
        address.setQuery(QString::fromLatin1(form), QUrl::StrictMode);

    QNetworkRequest request(address);
    request.setTransferTimeout(s_transferTimeoutMs);
    // The stored session cookie goes out exactly as given; the jar must not replace it.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    if (!cookie.isEmpty())
        request.setRawHeader("Cookie", cookie.toUtf8());

    QNetworkReply* reply = nullptr;
    if (verb == Verb::Post) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = manager()->post(request, form);
    } else {
        reply = manager()->get(request);
    }
    QObject::connect(
        reply, &QNetworkReply::finished, reply, [reply, success = std::move(success), failure = std::move(failure)] {
            reply->deleteLater();
            finish(reply, success, failure);
        });
}

void HttpClient::finish(QNetworkReply* reply, const Success& success, const Failure& failure)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        failure(std::nullopt, reply->errorString());
        return;
    }
    const HttpResponse response(status.toInt(), reply->rawHeaderPairs());
    if (response.statusCode() >= 200 && response.statusCode() <= 299 && reply->error() == QNetworkReply::NoError)
        success(response, reply->readAll());
    else
        failure(response, reply->errorString());
}
