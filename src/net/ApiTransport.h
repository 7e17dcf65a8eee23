#pragma once
// The one road every server call takes: parameters with "ver" and "method", the address, the stored
// session cookie, the reply mapped onto the call's reply type, and one outcome per call.

#include "net/JsonMapper.h"
#include "net/MsgWithCodeBase.h"
#include "platform/HttpClient.h"

#include <QMap>
#include <QString>

#include <functional>
#include <optional>

class ApiTransport
{
public:
    enum class Verb { Get, Post };
    enum class Path { Base, Registration };

    struct Call
    {
        QString method;
        Verb verb = Verb::Get;
        Path path = Path::Base;
        QMap<QString, QString> params; // the call's own keys; "ver" and "method" are added
    };

    using Failure = std::function<void(const std::optional<QString>& text, int code)>;

    // Code 405 posts "zuvosessionOut" and calls neither handler. accept, when given, may refuse a
    // reply that mapped but cannot be used, which then counts as one that does not fit.
    template <typename Package>
    static void send(const Call& call, std::function<void(const Package&)> success, Failure failure,
        std::function<bool(const Package&)> accept = {});
    // The status poll: every code but 0 goes to the failure handler with the reply.
    template <typename Package>
    static void sendPoll(const Call& call, std::function<void(const Package&)> success,
        std::function<void(const std::optional<QString>&, int, const Package*)> failure);

    static QString address(Path path);
    static QString sessionCookie();
    static void setSessionCookie(const QString& cookie);

    static constexpr int TransportFailureCode = -1;
    static constexpr int ParsingFailureCode = 1;
    static constexpr int SessionExpiredCode = 405;
    static QString parsingFailureText();
    // "Abnormal server" while the network is reachable, else "Abnormal network".
    static QString transportFailureText();

private:
    using BodyHandler = std::function<void(const HttpResponse& response, const QByteArray& body)>;
    static void request(const Call& call, BodyHandler onBody, std::function<void()> onTransportFailure);
    // Valid UTF-8 only (the mapper checks it while parsing); anything else is a reply that does not fit.
    template <typename Package> static std::optional<Package> decode(const QByteArray& body);
    static void storeCookie(const HttpResponse& response);
    static void postSessionOut();
};

template <typename Package> std::optional<Package> ApiTransport::decode(const QByteArray& body)
{
    return JsonMapper::map<Package>(body);
}

template <typename Package>
void ApiTransport::send(const Call& call, std::function<void(const Package&)> success, Failure failure,
    std::function<bool(const Package&)> accept)
{
    request(
        call,
        [success, failure, accept](const HttpResponse& response, const QByteArray& body) {
            const std::optional<Package> reply = decode<Package>(body);
            if (!reply || (reply->code == 0 && accept && !accept(*reply))) {
                failure(parsingFailureText(), ParsingFailureCode);
            } else if (reply->code == SessionExpiredCode) {
                postSessionOut();
            } else if (reply->code != 0) {
                failure(MsgWithCodeBase::StringWithCode(reply->code), reply->code);
            } else {
                storeCookie(response);
                success(*reply);
            }
        },
        [failure] { failure(transportFailureText(), TransportFailureCode); });
}

template <typename Package>
void ApiTransport::sendPoll(const Call& call, std::function<void(const Package&)> success,
    std::function<void(const std::optional<QString>&, int, const Package*)> failure)
{
    request(
        call,
        [success, failure](const HttpResponse& response, const QByteArray& body) {
            const std::optional<Package> reply = decode<Package>(body);
            if (!reply) {
                failure(parsingFailureText(), ParsingFailureCode, nullptr);
            } else if (reply->code != 0) {
                failure(MsgWithCodeBase::StringWithCode(reply->code), reply->code, &*reply);
            } else {
                storeCookie(response);
                success(*reply);
            }
        },
        [failure] { failure(transportFailureText(), TransportFailureCode, nullptr); });
}
