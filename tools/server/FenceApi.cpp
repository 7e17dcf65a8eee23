/*
 * Keeps one circular fence per vehicle and, separately, its alarm switch. Each handler looks the
 * imei up among the session user's vehicles and stops with NoImeiInformation if that finds none.
 * Centres are converted in both directions: geozoneSave() turns map coordinates into WGS-84 for
 * storage and getGeozoneInfo() turns them back. The fence is stored as text, so fenceFrom() checks
 * everything before it is kept.
 */
#include "FenceApi.h"

#include "DemoWorld.h"
#include "MapCoordinates.h"
#include "ResultCode.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// "nan" and "inf" read as numbers too; no fence is drawn from them.
bool isNumber(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

// The radii the client's fence editor can set, in metres, written as it writes them ("%f"): a
// plain decimal. Anything else (an exponent, a sign, a denormal, a radius of a continent) no fence
// has; stored, it would be read back by every client.
constexpr double kSmallestRadius = 200;
constexpr double kLargestRadius = 5000;

bool isFenceRadius(const QString& text)
{
    // "200" and "350.500000" match; "2e2", "+300" and "300." do not.
    static const QRegularExpression decimal(u"^\\d{1,9}(\\.\\d{1,9})?$"_s);
    if (!decimal.match(text).hasMatch())
        return false;
    const double metres = text.toDouble();
    // Both limits count as valid: "200" and "5000.000000" pass, "199.999999" and "5000.000001" do
    // not.
    return metres >= kSmallestRadius && metres <= kLargestRadius;
}

QString text(double coordinate)
{
    // Gives six decimals, so 22.5 becomes "22.500000".
    return QString::asprintf("%f", coordinate);
}

// The centre as the client writes it, "(lat,lng)" in the map's system, kept in WGS-84.
std::optional<DemoFence> fenceFrom(const QString& geom, const QString& radius)
{
    const QString trimmed = geom.trimmed();
    if (!trimmed.startsWith(u'(') || !trimmed.endsWith(u')'))
        return std::nullopt;
    // Drops the two brackets before splitting: "(22.5,114.0)" becomes "22.5" and "114.0". A third
    // number or a missing one fails the size test below, which also guards the at() calls.
    const QStringList parts = trimmed.mid(1, trimmed.size() - 2).split(u',');
    if (parts.size() != 2 || !isNumber(parts.at(0)) || !isNumber(parts.at(1)) || !isFenceRadius(radius.trimmed()))
        return std::nullopt;
    // The conversion can yield nothing even for two finite numbers; the fence is then refused like
    // a malformed one.
    const std::optional<DemoRoads::Position> centre
        = MapCoordinates::fromMap(parts.at(0).toDouble(), parts.at(1).toDouble());
    if (!centre)
        return std::nullopt;
    return DemoFence { text(centre->lat), text(centre->lng), radius.trimmed() };
}

} // namespace

FenceApi::FenceApi(DemoWorld& world)
    : m_world(world)
{
}

// The router is given this object along with the handlers, so it has to live as long as the router
// may call them.
void FenceApi::install(ApiRouter& router)
{
    using Path = ApiRouter::Path;
    router.add(Path::Base, u"geozoneSave"_s, this, &FenceApi::geozoneSave);
    router.add(Path::Base, u"getGeozoneInfo"_s, this, &FenceApi::getGeozoneInfo);
    router.add(Path::Base, u"enabledGeozone"_s, this, &FenceApi::enabledGeozone);
    router.add(Path::Base, u"getGeozoneAlarmStatus"_s, this, &FenceApi::getGeozoneAlarmStatus);
}

ApiReply FenceApi::geozoneSave(const ApiCall& call)
{
    DemoVehicle* vehicle = m_world.ownedVehicle(call.sessionUserId, call.value(u"imei"_s));
    if (!vehicle)
        return ApiReply::failure(ResultCode::NoImeiInformation);
    const std::optional<DemoFence> fence = fenceFrom(call.value(u"geom"_s), call.value(u"radius"_s));
    if (!fence)
        return ApiReply::failure(ResultCode::FenceParametersEmpty);
    // Replaces an earlier fence and leaves fenceAlarm as it was; a refused request has returned by
    // now, so the old fence survives it.
    vehicle->fence = fence;
    return ApiReply::success();
}

ApiReply FenceApi::getGeozoneInfo(const ApiCall& call)
{
    const DemoVehicle* vehicle = m_world.ownedVehicle(call.sessionUserId, call.value(u"imei"_s));
    if (!vehicle)
        return ApiReply::failure(ResultCode::NoImeiInformation);
    if (!vehicle->fence)
        return ApiReply::failure(ResultCode::FenceMissing);
    // The stored strings are parsed without a check, so whoever sets a fence must write plain
    // numbers, as fenceFrom() does.
    const QGeoCoordinate drawn
        = MapCoordinates::toMap({ vehicle->fence->lat.toDouble(), vehicle->fence->lng.toDouble() });
    // The reply carries the centre as a one-element "point" array, not in the "(lat,lng)" form
    // that geozoneSave() accepts.
    const QJsonObject centre { { u"lat"_s, text(drawn.latitude()) }, { u"lng"_s, text(drawn.longitude()) } };
    const QJsonObject geom { { u"point"_s, QJsonArray { centre } }, { u"radius"_s, vehicle->fence->radius } };
    return ApiReply::success(QJsonObject { { u"geom"_s, geom } });
}

ApiReply FenceApi::enabledGeozone(const ApiCall& call)
{
    DemoVehicle* vehicle = m_world.ownedVehicle(call.sessionUserId, call.value(u"imei"_s));
    if (!vehicle)
        return ApiReply::failure(ResultCode::NoImeiInformation);
    const QString enable = call.value(u"enable"_s);
    // Just "0" and "1" are accepted; an empty value or "true" leaves the switch unchanged.
    if (enable != u"0"_s && enable != u"1"_s)
        return ApiReply::failure(ResultCode::InvalidParameters);
    // Does not ask for a fence, so the switch can be on while the vehicle has none.
    vehicle->fenceAlarm = enable == u"1"_s;
    return ApiReply::success(enable);
}

ApiReply FenceApi::getGeozoneAlarmStatus(const ApiCall& call)
{
    const DemoVehicle* vehicle = m_world.ownedVehicle(call.sessionUserId, call.value(u"imei"_s));
    if (!vehicle)
        return ApiReply::failure(ResultCode::NoImeiInformation);
    return ApiReply::success(vehicle->fenceAlarm ? u"1"_s : u"0"_s);
}
