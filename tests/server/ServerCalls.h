#pragma once
// The client's own requests against the in-process tracking server, each waited for until answered.

#include "support/TestSupport.h"

#include "net/ApiRequest.h"
#include "server/DemoWorld.h"

#include <QCoreApplication>
#include <QGeoCoordinate>

#include <optional>

// The package of a success; none for a failure or no answer within the wait. send(success, failure)
// makes the request.
template <typename Package, typename Send> std::optional<Package> answerTo(Send send)
{
    std::optional<Package> answer;
    bool ended = false;
    send([&](const Package& reply) { answer = reply, ended = true; }, [&](const ApiFailure&) { ended = true; });
    if (!waitUntil([&] { return ended; }))
        return std::nullopt;
    return answer;
}

inline bool logInToDemoAccount()
{
    return answerTo<LoginPackage>([](auto success, auto failure) {
        ApiRequest::doLogin(qApp, DemoWorld::demoAccount, DemoWorld::demoPassword, success, failure);
    }).has_value();
}

inline CarLocationData locationOf(const QString& imei)
{
    const std::optional<CarLocationPackage> reply = answerTo<CarLocationPackage>([&](auto success, auto failure) {
        ApiRequest::doGetLocationUserId(qApp, DemoWorld::demoUserId, imei, success, failure);
    });
    return reply && reply->data ? *reply->data : CarLocationData();
}

// The demo car's fence as getGeozoneInfo gives it: the centre as sent, in the map's system.
inline std::optional<GeomData> carFence()
{
    const std::optional<FencePackage> reply = answerTo<FencePackage>([](auto success, auto failure) {
        ApiRequest::doGeoZoneInfo(qApp, DemoWorld::demoUserId, DemoWorld::carImei, success, failure);
    });
    if (!reply || !reply->data || reply->data->geom.point.isEmpty())
        return std::nullopt;
    return reply->data->geom;
}

inline QGeoCoordinate centreOf(const GeomData& geom)
{
    return QGeoCoordinate(geom.point.first().lat.toDouble(), geom.point.first().lng.toDouble());
}

// Saves the demo car's fence with geom as the editor writes it: "(lat,lng)" in the map's system.
inline bool saveCarFenceGeom(const QString& geom, const QString& radius)
{
    return answerTo<BasePackage>([&](auto success, auto failure) {
        ApiRequest::doSaveGeoZone(qApp, DemoWorld::demoUserId, DemoWorld::carImei, radius, geom, success, failure);
    }).has_value();
}

inline bool saveCarFence(const QGeoCoordinate& centreOnMap, const QString& radius)
{
    return saveCarFenceGeom(QString::asprintf("(%f,%f)", centreOnMap.latitude(), centreOnMap.longitude()), radius);
}
