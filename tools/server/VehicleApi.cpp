/*
 * Answers the account's vehicle calls out of the demo world. install binds each method name to a
 * handler, which takes its parameters from the call, finds the vehicle by its IMEI and replies
 * with JSON or a ResultCode. Most handlers go through ownedVehicle, while validateDevice,
 * addDeviceToUser and setCarModel look up a device whoever holds it, since they also serve devices
 * not yet bound. Changes are written straight into the world's own vehicle record, so later calls
 * see them. setServerRoot has to come before replies that carry brand logo addresses.
 */
#include "VehicleApi.h"

#include "BrandLogoApi.h"
#include "DemoWorld.h"
#include "ResultCode.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

// carModels as the vehicle form shows it: the model's name, not its ids.
QJsonObject carData(const DemoVehicle& vehicle, const QString& modelTitle)
{
    // Flags go out as strings, not as JSON booleans or numbers. expirationStr runs opposite to
    // inArrears: a vehicle in arrears gets "false".
    return { { u"chipId"_s, QString() }, { u"deviceName"_s, vehicle.deviceName }, { u"imei"_s, vehicle.imei },
        { u"type"_s, vehicle.type }, { u"plateNum"_s, vehicle.plateNum },
        { u"status"_s, vehicle.isOnline() ? u"1"_s : u"0"_s }, { u"carModels"_s, modelTitle },
        { u"createTime"_s, vehicle.createTime }, { u"url"_s, QString() }, { u"vechleNumber"_s, QString() },
        { u"vehicleIcon"_s, vehicle.vehicleIcon }, { u"expirationStr"_s, vehicle.inArrears ? u"false"_s : u"true"_s } };
}

// Total distance of the recorded trips, in kilometres.
QString odometer(const DemoVehicle& vehicle)
{
    double metres = 0;
    for (const QJsonObject& trip : vehicle.trips)
        metres += trip.value(u"distance"_s).toDouble();
    return QString::number(metres / 1000, 'f', 1);
}

} // namespace

// Only a reference is kept, so the world must outlive this object.
VehicleApi::VehicleApi(DemoWorld& world)
    : m_world(world)
{
}

void VehicleApi::install(ApiRouter& router)
{
    using Path = ApiRouter::Path;
    // The router is given this object's address along with each handler, so the object must stay
    // in place while calls are routed.
    router.add(Path::Base, u"validateDevice"_s, this, &VehicleApi::validateDevice);
    router.add(Path::Base, u"addDeviceToUser"_s, this, &VehicleApi::addDeviceToUser);
    router.add(Path::Base, u"getCarList"_s, this, &VehicleApi::getCarList);
    router.add(Path::Base, u"setCarEdit"_s, this, &VehicleApi::setCarEdit);
    router.add(Path::Base, u"deleteCar"_s, this, &VehicleApi::deleteCar);
    router.add(Path::Base, u"getDeviceDetail"_s, this, &VehicleApi::getDeviceDetail);
    // Both names lead to one handler: a heartbeat is answered with the full state.
    router.add(Path::Base, u"getCarDeviceState"_s, this, &VehicleApi::getState);
    router.add(Path::Base, u"getHeartbeat"_s, this, &VehicleApi::getState);
    router.add(Path::Base, u"getLocation"_s, this, &VehicleApi::getLocation);
    router.add(Path::Base, u"setCarModel"_s, this, &VehicleApi::setCarModel);
    router.add(Path::Base, u"getCarBrand"_s, this, &VehicleApi::getCarBrand);
}

// Callers must test the result for null before use. The calls that change a vehicle then answer
// NoBinding, those that read one NoImeiInformation.
DemoVehicle* VehicleApi::ownedVehicle(const ApiCall& call)
{
    return m_world.ownedVehicle(call.sessionUserId, call.value(u"imei"_s));
}

ApiReply VehicleApi::validateDevice(const ApiCall& call)
{
    const DemoVehicle* vehicle = m_world.vehicle(call.value(u"imei"_s));
    if (!vehicle)
        return ApiReply::failure(ResultCode::DeviceUnknown);
    // A device the caller already holds counts as bound too, because only an empty owner passes.
    if (!vehicle->ownerId.isEmpty())
        return ApiReply::failure(ResultCode::DeviceBound);
    return ApiReply::success(QJsonObject { { u"vehicleIcon"_s, vehicle->vehicleIcon } });
}

ApiReply VehicleApi::addDeviceToUser(const ApiCall& call)
{
    // The checks of validateDevice are repeated, since that is a separate call and the device may
    // have been bound in between, or never validated.
    DemoVehicle* vehicle = m_world.vehicle(call.value(u"imei"_s));
    if (!vehicle)
        return ApiReply::failure(ResultCode::DeviceUnknown);
    if (!vehicle->ownerId.isEmpty())
        return ApiReply::failure(ResultCode::DeviceBound);
    // Setting the owner is the binding itself: from here on both this method and validateDevice
    // refuse the device until deleteCar clears it.
    vehicle->ownerId = call.sessionUserId;
    vehicle->plateNum = call.value(u"plateNum"_s);
    vehicle->deviceName = call.value(u"deviceName"_s);
    // Written only when sent, so that a model already chosen through setCarModel survives the
    // binding.
    if (call.has(u"carModels"_s))
        vehicle->carModels = call.value(u"carModels"_s);
    return ApiReply::success();
}

ApiReply VehicleApi::getCarList(const ApiCall& call)
{
    QJsonArray cars;
    for (const DemoVehicle* vehicle : m_world.vehiclesOf(call.sessionUserId))
        cars.append(carData(*vehicle, m_world.catalog().modelTitle(vehicle->carModels)));
    return ApiReply::success(cars);
}

ApiReply VehicleApi::setCarEdit(const ApiCall& call)
{
    DemoVehicle* vehicle = ownedVehicle(call);
    if (!vehicle)
        return ApiReply::failure(ResultCode::NoBinding);
    // Pairs each parameter name with the member it fills. A call that has only plateNum changes
    // the plate and leaves the name and model as they were.
    for (auto [key, field] :
        { std::pair { u"plateNum"_s, &DemoVehicle::plateNum }, std::pair { u"deviceName"_s, &DemoVehicle::deviceName },
            std::pair { u"carModels"_s, &DemoVehicle::carModels } }) {
        if (call.has(key))
            vehicle->*field = call.value(key);
    }
    return ApiReply::success();
}

ApiReply VehicleApi::deleteCar(const ApiCall& call)
{
    DemoVehicle* vehicle = ownedVehicle(call);
    if (!vehicle)
        return ApiReply::failure(ResultCode::NoBinding);
    // The device stays in the world, free to be added again.
    vehicle->ownerId.clear();
    return ApiReply::success();
}

ApiReply VehicleApi::getDeviceDetail(const ApiCall& call)
{
    const DemoVehicle* vehicle = ownedVehicle(call);
    if (!vehicle)
        return ApiReply::failure(ResultCode::NoImeiInformation);
    // Cars and other vehicles keep their armed flag under different keys of the state; a missing
    // key gives an empty string.
    const QString armed = vehicle->state.value(vehicle->isCar() ? u"burglar"_s : u"fortifyStatus"_s).toString();
    // The id is the last four characters of the IMEI. carModels carries the stored ids here,
    // whereas getCarList sends the model's title.
    return ApiReply::success(QJsonObject { { u"id"_s, vehicle->imei.right(4) }, { u"imei"_s, vehicle->imei },
        { u"type"_s, vehicle->type }, { u"deviceName"_s, vehicle->deviceName }, { u"simPhone"_s, vehicle->simPhone },
        { u"carBrand"_s, brandName(*vehicle) }, { u"brandIcon"_s, brandIcon(*vehicle) },
        { u"carModels"_s, vehicle->carModels }, { u"plateNum"_s, vehicle->plateNum }, { u"engineNum"_s, QString() },
        { u"distance"_s, odometer(*vehicle) }, { u"fortification"_s, armed }, { u"expireTime"_s, vehicle->expireTime },
        { u"createTime"_s, vehicle->createTime } });
}

QString VehicleApi::brandName(const DemoVehicle& vehicle) const
{
    // The brand id is the first of the comma-separated ids: "3,17,204" gives "3". An empty
    // carModels gives an empty id.
    return m_world.catalog().brandName(vehicle.carModels.section(u',', 0, 0));
}

QString VehicleApi::brandIcon(const DemoVehicle& vehicle) const
{
    // Without a brand name there is no logo address either, so the client is not sent to a logo
    // for an unknown brand.
    if (brandName(vehicle).isEmpty())
        return {};
    return BrandLogoApi::logoAddress(m_serverRoot, vehicle.carModels.section(u',', 0, 0));
}

ApiReply VehicleApi::getState(const ApiCall& call)
{
    const DemoVehicle* vehicle = ownedVehicle(call);
    if (!vehicle)
        return ApiReply::failure(ResultCode::NoImeiInformation);
    // The state goes out whole, including the accStatus and engine values that WorldAlerts writes
    // into it.
    return ApiReply::success(vehicle->state);
}

ApiReply VehicleApi::getLocation(const ApiCall& call)
{
    const DemoVehicle* vehicle = ownedVehicle(call);
    if (!vehicle)
        return ApiReply::failure(ResultCode::NoImeiInformation);
    // A copy, so the fields added for the reply don't end up in the stored position.
    QJsonObject location = vehicle->position;
    location.insert(u"plateNum"_s, vehicle->plateNum);
    location.insert(u"status"_s, vehicle->isOnline() ? u"1"_s : u"0"_s);
    location.insert(u"imei"_s, vehicle->imei);
    return ApiReply::success(location);
}

// The model is chosen before the device is added to the account, so a device that no account
// holds yet takes one too.
ApiReply VehicleApi::setCarModel(const ApiCall& call)
{
    DemoVehicle* vehicle = m_world.vehicle(call.value(u"imei"_s));
    // Another account's device gets the same answer as an unknown one.
    if (!vehicle || (!vehicle->ownerId.isEmpty() && vehicle->ownerId != call.sessionUserId))
        return ApiReply::failure(ResultCode::NoImeiInformation);
    // split keeps empty parts, so "3,17" gives two ids and "3,17,204," four; both are refused. The
    // size test must come first, as at() may not be called past the end. A refusal is a successful
    // reply with "0", and the stored model stays unchanged.
    const QStringList ids = call.value(u"val"_s).split(u',');
    if (ids.size() != 3 || !m_world.catalog().containsModel(ids.at(0), ids.at(1), ids.at(2)))
        return ApiReply::success(u"0"_s);
    vehicle->carModels = call.value(u"val"_s);
    // The device answers 255 once it has taken the model.
    return ApiReply::success(u"255"_s);
}

ApiReply VehicleApi::getCarBrand(const ApiCall& call)
{
    // type picks the level of the catalogue: 1 lists the brands and ignores fid, while 2 and 3
    // list the series or models under the parent id in fid.
    const QString type = call.value(u"type"_s);
    const QString parentId = call.value(u"fid"_s);
    if (type == u"1"_s)
        return ApiReply::success(m_world.catalog().brands(m_serverRoot));
    if (type == u"2"_s)
        return ApiReply::success(m_world.catalog().series(parentId));
    if (type == u"3"_s)
        return ApiReply::success(m_world.catalog().models(parentId));
    return ApiReply::failure(ResultCode::InvalidParameters);
}
