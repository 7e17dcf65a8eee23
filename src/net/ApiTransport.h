#pragma once
// The one road every server call takes: parameters with "ver" and "method", the address, the stored
// session cookie, the reply mapped onto the call's reply type, and one outcome per call.

#include "net/ApiFailure.h"
#include "net/JsonMapper.h"
#include "net/MsgWithCodeBase.h"
#include "platform/HttpClient.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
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

    using Failure = std::function<void(const ApiFailure&)>;

    // The call belongs to context: destroyed while the call is in flight, it aborts the exchange,
    // and then no handler runs and no reply is read (no cookie stored, no session expiry posted).
    // Code 405 posts "zuvosessionOut" and calls neither handler.
    // accept, when given, may refuse a reply that mapped but cannot be used, which then counts as
    // one that does not fit.
    template <typename Package>
    static void send(QObject* context, const Call& call, std::function<void(const Package&)> success, Failure failure,
        std::function<bool(const Package&)> accept = {});
    // The status poll: every code but 0 goes to the failure handler with the reply.
    template <typename Package>
    static void sendPoll(QObject* context, const Call& call, std::function<void(const Package&)> success,
        std::function<void(const ApiFailure&, const Package*)> failure);

    static QString address(Path path);
    // Held in memory for the process: read from the secure store once, on first use (the start-up
    // empties it before any request, so no request waits for the store); a change is written through
    // without waiting. Kept as the bytes received.
    static QByteArray sessionCookie();
    static void setSessionCookie(const QByteArray& cookie);
    // Log-out: no later request carries the cookie, and the secure store no longer holds it.
    static void forgetSessionCookie();
    // The replies with code 0 handled so far in this process.
    static quint64 successfulReplies();

    // Marks the requests sent while it lives as one caller's: when the server refuses one of them
    // with 405, onExpired runs before the notification is posted. The silent login learns so that
    // its own request, not some other, met the expiry.
    class ExpiryWatch
    {
    public:
        explicit ExpiryWatch(std::shared_ptr<const std::function<void()>> onExpired);
        ~ExpiryWatch();
        ExpiryWatch(const ExpiryWatch&) = delete;
        ExpiryWatch& operator=(const ExpiryWatch&) = delete;

    private:
        std::shared_ptr<const std::function<void()>> m_previous;
    };

    static constexpr int SessionExpiredCode = 405;
    static ApiFailure parsingFailure();
    // "Abnormal server" while the network is reachable, else "Abnormal network".
    static ApiFailure transportFailure();
    static ApiFailure serverFailure(int code);

private:
    // False when the reply was too large to map, which counts as a transport failure.
    using BodyHandler = std::function<bool(const HttpResponse& response, const QByteArray& body)>;
    using ExpiryHandler = std::shared_ptr<const std::function<void()>>;
    static void request(
        QObject* context, const Call& call, BodyHandler onBody, std::function<void()> onTransportFailure);
    // Valid UTF-8 only (the mapper checks it while parsing); anything else is a reply that does not
    // fit. A reply past the bounds of the settings sets tooLarge.
    template <typename Package> static std::optional<Package> decode(const QByteArray& body, bool& tooLarge);
    static ReplyBounds replyBounds();
    // A code-0 reply: its cookie is stored before the success handler runs, and it is counted.
    static void acceptSuccess(const HttpResponse& response);
    static ExpiryHandler currentExpiryWatch();
    static void postSessionOut(const ExpiryHandler& watch);
};

// A reply type whose list has a natural size bounds its records below the setting.
template <typename Package> std::optional<Package> ApiTransport::decode(const QByteArray& body, bool& tooLarge)
{
    ReplyBounds bounds = replyBounds();
    if constexpr (requires { Package::maxRecords; })
        bounds.records = std::min(bounds.records, Package::maxRecords);
    return JsonMapper::map<Package>(body, bounds, &tooLarge);
}

template <typename Package>
void ApiTransport::send(QObject* context, const Call& call, std::function<void(const Package&)> success,
    Failure failure, std::function<bool(const Package&)> accept)
{
    request(
        context, call,
        [success, failure, accept, watch = currentExpiryWatch()](const HttpResponse& response, const QByteArray& body) {
            bool tooLarge = false;
            const std::optional<Package> reply = decode<Package>(body, tooLarge);
            if (tooLarge)
                return false;
            if (reply && reply->code == SessionExpiredCode) {
                postSessionOut(watch);
                return true;
            }
            const bool usable = reply && (reply->code != 0 || !accept || accept(*reply));
            if (usable && reply->code == 0)
                acceptSuccess(response);
            if (!usable)
                failure(parsingFailure());
            else if (reply->code != 0)
                failure(serverFailure(reply->code));
            else
                success(*reply);
            return true;
        },
        [failure] { failure(transportFailure()); });
}

template <typename Package>
void ApiTransport::sendPoll(QObject* context, const Call& call, std::function<void(const Package&)> success,
    std::function<void(const ApiFailure&, const Package*)> failure)
{
    request(
        context, call,
        [success, failure](const HttpResponse& response, const QByteArray& body) {
            bool tooLarge = false;
            const std::optional<Package> reply = decode<Package>(body, tooLarge);
            if (tooLarge)
                return false;
            if (reply && reply->code == 0)
                acceptSuccess(response);
            if (!reply)
                failure(parsingFailure(), nullptr);
            else if (reply->code != 0)
                failure(serverFailure(reply->code), &*reply);
            else
                success(*reply);
            return true;
        },
        [failure] { failure(transportFailure(), nullptr); });
}
