/*
 * Turns three API calls into work on the demo vehicles. Both command calls first go through
 * reachableVehicle, whose variant holds either the world's own vehicle or the result code to send
 * back. Car orders are then written into the vehicle here, while text commands are left to
 * DeviceSimulator. The command list asks only that the caller owns the vehicle.
 */
#include "CommandApi.h"

#include "DemoWorld.h"
#include "DeviceSimulator.h"
#include "ResultCode.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

CommandApi::CommandApi(DemoWorld& world)
    : m_world(world)
{
}

void CommandApi::install(ApiRouter& router)
{
    using Path = ApiRouter::Path;
    router.add(Path::Base, u"sendDictate"_s, this, &CommandApi::sendDictate);
    router.add(Path::Base, u"sendCmd"_s, this, &CommandApi::sendCmd);
    router.add(Path::Base, u"getCommanList"_s, this, &CommandApi::getCommanList);
}

std::variant<DemoVehicle*, int> CommandApi::reachableVehicle(const ApiCall& call)
{
    // Ownership is tested before the connection, so an unknown imei and another user's vehicle get
    // the same answer, online or not.
    DemoVehicle* vehicle = m_world.ownedVehicle(call.sessionUserId, call.value(u"imei"_s));
    if (!vehicle)
        return ResultCode::NoImeiInformation;
    if (!vehicle->isOnline())
        return ResultCode::DeviceCutOff;
    return vehicle;
}

ApiReply CommandApi::sendDictate(const ApiCall& call)
{
    const auto target = reachableVehicle(call);
    if (const int* refusal = std::get_if<int>(&target))
        return ApiReply::failure(*refusal);
    DemoVehicle& vehicle = *std::get<DemoVehicle*>(target);
    if (!vehicle.isCar())
        return ApiReply::failure(ResultCode::NoInstruction);
    const QString type = call.value(u"type"_s);
    const QString value = call.value(u"val"_s);
    // The value is checked before the type, so even "findcar", which changes nothing here, needs
    // "0" or "1".
    if (value != u"0"_s && value != u"1"_s)
        return ApiReply::failure(ResultCode::InvalidParameters);
    if (type == u"burglarStatus"_s)
        vehicle.state.insert(u"burglar"_s, value);
    else if (type == u"statusTrunk"_s)
        vehicle.state.insert(u"trunk"_s, value);
    else if (type == u"test"_s)
        vehicle.testMode = value == u"0"_s; // "0" enters the vehicle-bus test mode, "1" leaves it
    else if (type != u"findcar"_s)
        return ApiReply::failure(ResultCode::InvalidParameters);
    return ApiReply::success();
}

ApiReply CommandApi::sendCmd(const ApiCall& call)
{
    const auto target = reachableVehicle(call);
    if (const int* refusal = std::get_if<int>(&target))
        return ApiReply::failure(*refusal);
    DemoVehicle& vehicle = *std::get<DemoVehicle*>(target);
    const QString code = call.value(u"code"_s);
    const QString param = call.value(u"param"_s);
    // A refused command ends here and does not reach execute, so the refusal's code is the whole
    // answer.
    if (const std::optional<int> refusal = DeviceSimulator::refusal(vehicle, code, param))
        return ApiReply::failure(*refusal);
    const QString answer = DeviceSimulator::execute(vehicle, code, param);
    QJsonObject data { { u"cmd"_s, answer } };
    // temp goes back to the caller as it came, and only when it was sent.
    if (call.has(u"temp"_s))
        data.insert(u"temp"_s, call.value(u"temp"_s));
    return ApiReply::success(data);
}

ApiReply CommandApi::getCommanList(const ApiCall& call)
{
    // An offline device still gets its list, since reachableVehicle is not used here.
    if (!m_world.ownedVehicle(call.sessionUserId, call.value(u"imei"_s)))
        return ApiReply::failure(ResultCode::NoImeiInformation);
    // Any language other than "zh" gives the English texts.
    return ApiReply::success(m_world.catalog().commands(call.value(u"language"_s) == u"zh"_s));
}
