/*
 * Compares the whole command template, such as "TIMER,%S#", with fixed strings, while the value
 * travels separately in param. refusal() only reads the vehicle and yields a result code or
 * nothing; execute() may change the vehicle's state and returns the reply text. execute() does not
 * repeat refusal()'s checks, so refusal() has to be asked first: otherwise "TIMER,%S#" with "abc"
 * would be answered "TIMER=0,OK".
 */
#include "DeviceSimulator.h"

#include "DemoVehicle.h"
#include "ResultCode.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

constexpr int shortestInterval = 10;
constexpr int longestInterval = 300;

} // namespace

std::optional<int> DeviceSimulator::refusal(const DemoVehicle& vehicle, const QString& code, const QString& param)
{
    // Tested before the parameters, so a bad interval sent during the test gives DeviceBusy, not
    // ParameterError.
    if (vehicle.testMode)
        return ResultCode::DeviceBusy;
    if (code == u"TIMER,%S#"_s && !isUploadInterval(param))
        return ResultCode::ParameterError;
    if (code == u"SOS,A,%S#"_s && !isPhoneNumber(param))
        return ResultCode::ParameterError;
    // RELAY values are not checked here: relay() tests its own and answers with invalidCommand as
    // text.
    return std::nullopt;
}

QString DeviceSimulator::execute(DemoVehicle& vehicle, const QString& code, const QString& param)
{
    if (code == u"111#"_s || code == u"000#"_s)
        return arm(vehicle, code == u"111#"_s);
    if (code == u"SPKS#"_s)
        return u"寻车成功！"_s;
    if (code == u"RELAY,%S#"_s)
        return relay(vehicle, param);
    if (code == u"WHERE#"_s)
        return position(vehicle);
    if (code == u"TIMER,%S#"_s)
        return u"TIMER=%1,OK"_s.arg(param.toInt());
    if (code == u"SOS,A,%S#"_s)
        return u"SOS=%1,OK"_s.arg(param);
    if (code == u"APN,%S#"_s)
        return u"APN=%1,OK"_s.arg(param.isEmpty() ? u"cmnet"_s : param);
    if (code == u"RESET#"_s)
        return u"RESET OK!"_s;
    return invalidCommand;
}

QString DeviceSimulator::arm(DemoVehicle& vehicle, bool armed)
{
    // Automatic arming blocks disarming as well as arming, and the stored state stays untouched.
    if (vehicle.state.value(u"autodefence"_s).toString() == u"1"_s)
        return autoArmingRefusal;
    // Cars and other vehicles keep this flag under different keys, so readers have to choose the
    // key by isCar() too.
    vehicle.state.insert(vehicle.isCar() ? u"burglar"_s : u"fortifyStatus"_s, armed ? u"1"_s : u"0"_s);
    return armed ? u"设防成功！"_s : u"撤防成功！"_s;
}

QString DeviceSimulator::relay(DemoVehicle& vehicle, const QString& param)
{
    if (param != u"0"_s && param != u"1"_s)
        return invalidCommand;
    vehicle.state.insert(vehicle.isCar() ? u"relay"_s : u"oilEleStatus"_s, param);
    return param == u"1"_s ? u"断油电成功！"_s : u"恢复油电成功！"_s;
}

QString DeviceSimulator::position(const DemoVehicle& vehicle)
{
    return u"Lat:N%1,Lon:E%2,Speed:%3km/h,DateTime:%4"_s.arg(vehicle.position.value(u"lat"_s).toString(),
        vehicle.position.value(u"lng"_s).toString(), vehicle.position.value(u"gpsSpeed"_s).toString(),
        vehicle.position.value(u"time"_s).toString());
}

bool DeviceSimulator::isUploadInterval(const QString& param)
{
    bool isNumber = false;
    const int seconds = param.toInt(&isNumber);
    // Both bounds are allowed: "10" and "300" pass, "9" and "301" do not.
    return isNumber && seconds >= shortestInterval && seconds <= longestInterval;
}

bool DeviceSimulator::isPhoneNumber(const QString& param)
{
    // An optional plus and 3 to 20 digits: "110" passes, "12" and an empty text do not.
    static const QRegularExpression phone(u"^\\+?[0-9]{3,20}$"_s);
    return phone.match(param).hasMatch();
}
