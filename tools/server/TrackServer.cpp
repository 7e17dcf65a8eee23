/*
 * Takes HTTP calls on two API paths, answers them through a shared router and lets a test bend the
 * next answer to a method. Each request passes through serve, which records it, takes whatever was
 * forced for its method, works out the answer, and then either sends it or parks it in
 * m_heldAnswers. The constructor connects all handlers, but the URLs are usable only after listen
 * has set the port. The map, panorama and logo handlers attach to the HTTP server directly, so
 * their requests do not pass through serve and are not recorded by it.
 */
#include "TrackServer.h"

#include "AccountApi.h"
#include "AlertApi.h"
#include "BrandLogoApi.h"
#include "CommandApi.h"
#include "FenceApi.h"
#include "FormCodec.h"
#include "MapApi.h"
#include "MovingVehicle.h"
#include "PanoramaApi.h"
#include "ResultCode.h"
#include "TripApi.h"
#include "VehicleApi.h"

#include <QHttpServer>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

TrackServer::TrackServer(QObject* parent)
    : TrackServer(DemoWorld(), parent)
{
}

// Members are built in their declaration order, which puts m_world before the handlers that
// receive a reference to it. Moving it below them in the class would hand out a reference to an
// object not yet constructed.
TrackServer::TrackServer(DemoWorld world, QObject* parent)
    : QObject(parent)
    , m_world(std::move(world))
    , m_accountApi(std::make_unique<AccountApi>(m_world))
    , m_vehicleApi(std::make_unique<VehicleApi>(m_world))
    , m_commandApi(std::make_unique<CommandApi>(m_world))
    , m_alertApi(std::make_unique<AlertApi>(m_world))
    , m_fenceApi(std::make_unique<FenceApi>(m_world))
    , m_tripApi(std::make_unique<TripApi>(m_world))
    , m_mapApi(std::make_unique<MapApi>())
    , m_panoramaApi(std::make_unique<PanoramaApi>())
    , m_brandLogoApi(std::make_unique<BrandLogoApi>(m_world))
    , m_movingVehicle(std::make_unique<MovingVehicle>(m_world))
    , m_http(std::make_unique<QHttpServer>())
{
    m_accountApi->install(m_router);
    m_vehicleApi->install(m_router);
    m_commandApi->install(m_router);
    m_alertApi->install(m_router);
    m_fenceApi->install(m_router);
    m_tripApi->install(m_router);
    m_movingVehicle->install(m_router, *m_vehicleApi);
    route(ApiRouter::Path::Base, u"/api"_s);
    route(ApiRouter::Path::Registration, u"/api/reg"_s);
    m_mapApi->install(*m_http);
    m_panoramaApi->install(*m_http);
    m_brandLogoApi->install(*m_http);
}

// Defined here because the header only forward-declares the handler types, and unique_ptr needs
// them complete to delete them.
TrackServer::~TrackServer() = default;

quint16 TrackServer::listen(quint16 port)
{
    m_port = m_http->listen(QHostAddress::LocalHost, port);
    // With port 0 the system picks a free port, so the root address can be given to the vehicle
    // handler only after listening.
    m_vehicleApi->setServerRoot(u"http://127.0.0.1:%1"_s.arg(m_port));
    return m_port;
}

QString TrackServer::baseUrl() const
{
    return u"http://127.0.0.1:%1/api"_s.arg(m_port);
}

QString TrackServer::mapBaseUrl() const
{
    return u"http://127.0.0.1:%1/map"_s.arg(m_port);
}

std::optional<TrackServer::RecordedRequest> TrackServer::lastRequest(const QString& method) const
{
    // Searches from the newest request backwards; empty when the method was never called.
    for (auto request = m_requests.crbegin(); request != m_requests.crend(); ++request) {
        if (request->method == method)
            return *request;
    }
    return std::nullopt;
}

void TrackServer::forceCode(const QString& method, int code)
{
    // The entry is created on first use and shared by all the force functions, so a code, a delay
    // and a cookie set for one method combine in the same answer. Setting the same thing twice
    // keeps the later value, except for cookies, which add up.
    m_forced[method].code = code;
}

void TrackServer::forceHttpStatus(const QString& method, int status)
{
    m_forced[method].status = status;
}

void TrackServer::forceBody(const QString& method, const QByteArray& body)
{
    m_forced[method].body = body;
}

int TrackServer::heldCount() const
{
    return int(std::count_if(m_heldAnswers.begin(), m_heldAnswers.end(), [](const std::shared_ptr<HeldAnswer>& held) {
        // The pointer clears itself when the socket is destroyed; the state check also leaves out
        // a socket that still exists but has disconnected.
        return held->socket && held->socket->state() == QAbstractSocket::ConnectedState;
    }));
}

void TrackServer::forceDelay(const QString& method, int milliseconds)
{
    m_forced[method].delay = milliseconds;
}

void TrackServer::forceHold(const QString& method)
{
    m_forced[method].hold = true;
}

int TrackServer::releaseHeld(const QString& method)
{
    int released = 0;
    // Walks a copy, because deliverHeld removes entries from m_heldAnswers during the loop. The
    // copy also keeps each held answer alive until it has been sent.
    for (const std::shared_ptr<HeldAnswer>& held : QList(m_heldAnswers)) {
        if (held->method == method) {
            deliverHeld(held);
            ++released;
        }
    }
    return released;
}

int TrackServer::releaseHeld()
{
    const QList<std::shared_ptr<HeldAnswer>> all = m_heldAnswers;
    for (const std::shared_ptr<HeldAnswer>& held : all)
        deliverHeld(held);
    return int(all.size());
}

void TrackServer::forceSetCookie(const QString& method, const QByteArray& value)
{
    m_forced[method].setCookies.append(value);
}

QString TrackServer::loginSession(const QString& account)
{
    const DemoAccount* user = m_world.accountByLogin(account);
    // Sessions are opened by user id, so the login name is looked up first. No password is
    // involved.
    return QString::fromLatin1(m_sessions.open(user ? user->id : QString()));
}

void TrackServer::route(ApiRouter::Path path, const QString& pathText)
{
    // The lambda runs long after this function has returned, so it captures the path and its text
    // by value.
    m_http->route(pathText, QHttpServerRequest::Method::Get | QHttpServerRequest::Method::Post,
        [this, path, pathText](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
            serve(request, std::move(responder), path, pathText);
        });
}

void TrackServer::serve(
    const QHttpServerRequest& request, QHttpServerResponder&& responder, ApiRouter::Path path, const QString& pathText)
{
    const RecordedRequest recorded = record(request, pathText);
    m_requests.append(recorded);
    // Taking the entry removes it, which is what limits a forced answer to one call. A method with
    // nothing forced gets an empty Forced.
    const Forced forced = m_forced.take(recorded.method);
    // The answer is worked out on arrival even when it is sent later, so changes to the world
    // happen now and the body shows the state of this moment.
    const Answer prepared = answer(recorded, path, forced);
    // A hold wins over a delay set for the same method. The delay is tested for being present, not
    // for its size, so a delay of 0 still goes through the timer.
    if (forced.hold)
        deliverLater(std::move(responder), prepared, recorded.method, -1);
    else if (forced.delay)
        deliverLater(std::move(responder), prepared, recorded.method, *forced.delay);
    else
        deliver(responder, prepared);
}

TrackServer::RecordedRequest TrackServer::record(const QHttpServerRequest& request, const QString& pathText) const
{
    RecordedRequest recorded;
    recorded.path = pathText;
    const bool post = request.method() == QHttpServerRequest::Method::Post;
    recorded.verb = post ? u"POST"_s : u"GET"_s;
    // A POST is read from its body alone and its query is ignored. The query is kept encoded, so
    // FormCodec receives raw text in both cases.
    recorded.rawQueryOrBody = post ? request.body() : request.url().query(QUrl::FullyEncoded).toUtf8();
    recorded.params = FormCodec::decode(recorded.rawQueryOrBody);
    recorded.method = recorded.params.value(u"method"_s);
    recorded.cookie = request.value("Cookie");
    recorded.contentType = request.value("Content-Type");
    return recorded;
}

ApiReply TrackServer::reply(const RecordedRequest& request, ApiRouter::Path path)
{
    ApiCall call { request.method, request.params, {} };
    // Only the base path asks for a session; a registration call goes on with an empty
    // sessionUserId. The user id comes from the cookie, so a userId parameter can only confirm it,
    // never choose another user.
    if (path == ApiRouter::Path::Base) {
        const std::optional<QString> user = m_sessions.userFor(request.cookie);
        if (!user)
            return ApiReply::failure(ResultCode::SessionExpired);
        call.sessionUserId = *user;
        if (call.has(u"userId"_s) && call.value(u"userId"_s) != *user)
            return ApiReply::failure(ResultCode::InvalidParameters);
    }
    if (call.value(u"ver"_s) != u"1"_s)
        return ApiReply::failure(ResultCode::InvalidParameters);
    return m_router.dispatch(path, call);
}

TrackServer::Answer TrackServer::answer(const RecordedRequest& request, ApiRouter::Path path, const Forced& forced)
{
    // A forced Success still runs the call and then overwrites its code; any other forced code
    // skips reply altogether.
    const bool replaced = forced.code && *forced.code != ResultCode::Success;
    ApiReply result = replaced ? ApiReply::failure(*forced.code) : reply(request, path);
    if (forced.code)
        result.code = *forced.code;
    Answer delivered;
    delivered.status = forced.status.value_or(200);
    delivered.setCookies = forced.setCookies;
    // A session is opened only when the call succeeded, its result names a user and no cookie was
    // forced. With a forced cookie the table gains no session.
    if (delivered.setCookies.isEmpty() && result.code == ResultCode::Success && !result.sessionUserId.isEmpty())
        delivered.setCookies.append(m_sessions.open(result.sessionUserId));
    delivered.body = forced.body.value_or(result.toJson());
    // Emitted when the answer is ready, not when it is sent, so a held call is reported on
    // arrival. The code is that of the result, even if a forced body says something else.
    emit answered(request.verb, request.path, request.method, result.code);
    return delivered;
}

void TrackServer::deliverLater(
    QHttpServerResponder&& responder, const Answer& answer, const QString& method, int milliseconds)
{
    // The responder outlives this call; the socket may go away meanwhile if the client gives up.
    auto responderKept = std::make_shared<QHttpServerResponder>(std::move(responder));
    // A responder can be moved but not copied; sharing it lets the list and the timer's lambda
    // hold the same one.
    auto held = std::make_shared<HeldAnswer>(HeldAnswer { responderKept, responderKept->socket(), answer, method });
    m_heldAnswers.append(held);
    // With this as context, the timer does not fire once the server is destroyed.
    if (milliseconds >= 0)
        QTimer::singleShot(milliseconds, this, [this, held] { deliverHeld(held); });
}

void TrackServer::deliverHeld(const std::shared_ptr<HeldAnswer>& held)
{
    // The removal is the guard against sending twice: if a test releases the answer before its
    // delay ends, the timer later finds nothing to remove. An answer whose client has gone leaves
    // the list unsent.
    if (m_heldAnswers.removeOne(held) && held->socket)
        deliver(*held->responder, held->answer);
}

void TrackServer::deliver(QHttpServerResponder& responder, const Answer& answer)
{
    // Written header by header so that several Set-Cookie headers keep their order.
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(answer.status));
    responder.writeHeader("Content-Type", "application/json;charset=UTF-8");
    for (const QByteArray& cookie : answer.setCookies)
        responder.writeHeader("Set-Cookie", cookie);
    // The length counts bytes, not characters, and has to be written before the body because it
    // tells the client where the body ends.
    responder.writeHeader("Content-Length", QByteArray::number(answer.body.size()));
    responder.writeBody(answer.body);
}
