#pragma once
// The local tracking server: answers every operation of the client on 127.0.0.1 from a DemoWorld,
// issues and checks the session cookie, and records every request. Tests start it in-process and
// can make the next answer to a method fail, arrive late or carry a given cookie.
//
// Calls on "/api" need the Cookie of a session (answered with code 405 otherwise) and, when they
// carry a "userId", it must be the session's user (code 12002 otherwise).

#include "ApiRouter.h"
#include "DemoWorld.h"
#include "SessionTable.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class AccountApi;
class AlertApi;
class BrandLogoApi;
class CommandApi;
class FenceApi;
class MapApi;
class MovingVehicle;
class PanoramaApi;
class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;
class QTcpSocket;
class TripApi;
class VehicleApi;

class TrackServer : public QObject
{
    Q_OBJECT

public:
    struct RecordedRequest
    {
        QString path; // "/api" or "/api/reg"
        QString verb; // "GET" or "POST"
        QString method;
        QMap<QString, QString> params;
        QByteArray cookie; // the raw Cookie header
        QByteArray contentType;
        QByteArray rawQueryOrBody;
    };

    // Serves the fixed-time demo world, or the given one.
    explicit TrackServer(QObject* parent = nullptr);
    explicit TrackServer(DemoWorld world, QObject* parent = nullptr);
    ~TrackServer() override;

    // Listens on 127.0.0.1 only; returns the port, 0 on failure.
    quint16 listen(quint16 port = 0);
    // "http://127.0.0.1:<port>/api"
    QString baseUrl() const;
    // "http://127.0.0.1:<port>/map", where tiles, geocoding and routes are served (see MapApi).
    QString mapBaseUrl() const;
    MapApi& mapApi() { return *m_mapApi; }
    // "/map/panorama", the street-level pictures of the demo roads.
    PanoramaApi& panoramaApi() { return *m_panoramaApi; }
    // The vehicle that drives round the demo roads (none until one is set).
    MovingVehicle& movingVehicle() { return *m_movingVehicle; }
    DemoWorld& world() { return m_world; }

    // Every request, in arrival order.
    QList<RecordedRequest> requests() const { return m_requests; }
    std::optional<RecordedRequest> lastRequest(const QString& method) const;
    void clearRequests() { m_requests.clear(); }

    // Each applies to the next call of that method only. A forced non-zero code replaces the
    // answer (no data, the world untouched); status, body and Set-Cookie only change how the
    // normal answer is delivered.
    void forceCode(const QString& method, int code);
    void forceHttpStatus(const QString& method, int status);
    void forceBody(const QString& method, const QByteArray& body);
    // The answer goes out later; the thread is not blocked meanwhile.
    void forceDelay(const QString& method, int milliseconds);
    // The answer waits until releaseHeld lets it go.
    void forceHold(const QString& method);
    // Sends at once, in the order they came, the answers a forced delay or hold holds back (those of
    // one method, or all): a test holds a reply for as long as it needs, then lets it go. Returns how
    // many went (to clients still waiting or not).
    int releaseHeld(const QString& method);
    int releaseHeld();
    // Answers that a forced delay or hold holds back now from a client still waiting for them (one
    // that gave up, its connection closed, waits for nothing).
    int heldCount() const;
    // Replaces the reply's own Set-Cookie; called twice it gives two Set-Cookie headers.
    void forceSetCookie(const QString& method, const QByteArray& value);

    // Opens a session for the account as a login would; returns the raw Set-Cookie value.
    QString loginSession(const QString& account = DemoWorld::demoAccount);

signals:
    // One per request, for the demo's log; carries neither parameters nor cookies.
    void answered(const QString& verb, const QString& path, const QString& method, int code);

private:
    struct Forced
    {
        std::optional<int> code;
        std::optional<int> status;
        std::optional<QByteArray> body;
        std::optional<int> delay;
        bool hold = false;
        QList<QByteArray> setCookies;
    };

    struct Answer
    {
        int status = 200;
        QList<QByteArray> setCookies;
        QByteArray body;
    };

    struct HeldAnswer
    {
        std::shared_ptr<QHttpServerResponder> responder;
        QPointer<QTcpSocket> socket; // gone when the client gave up
        Answer answer;
        QString method;
    };

    void route(ApiRouter::Path path, const QString& pathText);
    void serve(const QHttpServerRequest& request, QHttpServerResponder&& responder, ApiRouter::Path path,
        const QString& pathText);
    RecordedRequest record(const QHttpServerRequest& request, const QString& pathText) const;
    ApiReply reply(const RecordedRequest& request, ApiRouter::Path path);
    Answer answer(const RecordedRequest& request, ApiRouter::Path path, const Forced& forced);
    // Keeps the answer back until its delay ends or a test releases it; a delay below zero waits
    // for the release alone.
    void deliverLater(QHttpServerResponder&& responder, const Answer& answer, const QString& method, int milliseconds);
    static void deliver(QHttpServerResponder& responder, const Answer& answer);
    // Sends a held answer unless it went already.
    void deliverHeld(const std::shared_ptr<HeldAnswer>& held);

    DemoWorld m_world;
    SessionTable m_sessions;
    ApiRouter m_router;
    std::unique_ptr<AccountApi> m_accountApi;
    std::unique_ptr<VehicleApi> m_vehicleApi;
    std::unique_ptr<CommandApi> m_commandApi;
    std::unique_ptr<AlertApi> m_alertApi;
    std::unique_ptr<FenceApi> m_fenceApi;
    std::unique_ptr<TripApi> m_tripApi;
    std::unique_ptr<MapApi> m_mapApi;
    std::unique_ptr<PanoramaApi> m_panoramaApi;
    std::unique_ptr<BrandLogoApi> m_brandLogoApi;
    std::unique_ptr<MovingVehicle> m_movingVehicle;
    QList<std::shared_ptr<HeldAnswer>> m_heldAnswers;
    std::unique_ptr<QHttpServer> m_http;
    quint16 m_port = 0;
    QList<RecordedRequest> m_requests;
    QHash<QString, Forced> m_forced;
};
