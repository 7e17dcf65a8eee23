#include "FenceApi.h"

#include "DemoWorld.h"
#include "ResultCode.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

bool isNumber(const QString& text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

// The centre as the client writes it: "(lat,lng)".
std::optional<DemoFence> fenceFrom(const QString& geom, const QString& radius)
{
    const QString trimmed = geom.trimmed();
    if (!trimmed.startsWith(u'(') || !trimmed.endsWith(u')'))
        return std::nullopt;
    const QStringList parts = trimmed.mid(1, trimmed.size() - 2).split(u',');
    if (parts.size() != 2 || !isNumber(parts.at(0)) || !isNumber(parts.at(1)) || !isNumber(radius))
        return std::nullopt;
    return DemoFence { parts.at(0).trimmed(), parts.at(1).trimmed(), radius.trimmed() };
}

} // namespace

FenceApi::FenceApi(DemoWorld& world)
    : m_world(world)
{
}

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
    const QJsonObject centre { { u"lat"_s, vehicle->fence->lat }, { u"lng"_s, vehicle->fence->lng } };
    const QJsonObject geom { { u"point"_s, QJsonArray { centre } }, { u"radius"_s, vehicle->fence->radius } };
    return ApiReply::success(QJsonObject { { u"geom"_s, geom } });
}

ApiReply FenceApi::enabledGeozone(const ApiCall& call)
{
    DemoVehicle* vehicle = m_world.ownedVehicle(call.sessionUserId, call.value(u"imei"_s));
    if (!vehicle)
        return ApiReply::failure(ResultCode::NoImeiInformation);
    const QString enable = call.value(u"enable"_s);
    if (enable != u"0"_s && enable != u"1"_s)
        return ApiReply::failure(ResultCode::InvalidParameters);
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
