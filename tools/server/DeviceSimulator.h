#pragma once
// Plays the tracker's side of a text command: changes the vehicle's state the way the device
// would and gives the device's answer.

#include <QString>

#include <optional>

struct DemoVehicle;

class DeviceSimulator
{
public:
    inline static const QString invalidCommand = QStringLiteral("invalid command!");
    inline static const QString autoArmingRefusal = QStringLiteral("终端处于自动设防模式，本指令不执行！");

    // The result code with which the device turns a command down: busy while it runs the vehicle-bus
    // test, a parameter out of range for the upload interval or the SOS number.
    static std::optional<int> refusal(const DemoVehicle& vehicle, const QString& code, const QString& param);
    // The device's answer to a command it took ("RELAY,%S#" style codes take their value from param).
    static QString execute(DemoVehicle& vehicle, const QString& code, const QString& param);

private:
    static QString arm(DemoVehicle& vehicle, bool armed);
    static QString relay(DemoVehicle& vehicle, const QString& param);
    static QString position(const DemoVehicle& vehicle);
    static bool isUploadInterval(const QString& param);
    static bool isPhoneNumber(const QString& param);
};
