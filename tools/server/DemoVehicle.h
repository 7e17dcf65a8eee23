#pragma once
// A tracked vehicle of the demo world with the state that commands change.

#include "DemoFence.h"

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

struct DemoVehicle
{
    QString imei;
    QString ownerId; // empty: not bound to any account
    QString vehicleIcon; // "mtc": not a car
    QString type;
    QString plateNum;
    QString deviceName;
    QString carModels; // brand, series and model ids joined by commas
    QString simPhone;
    QString createTime;
    QString expireTime;
    QJsonObject state; // CarStateData keys
    QJsonObject position; // CarLocationData keys of the last fix
    std::optional<DemoFence> fence;
    bool fenceAlarm = false;
    bool testMode = false;
    bool inArrears = false; // the service fee is unpaid
    QSet<QString> alertsOn; // ids of the switched-on alert sub-kinds
    QList<QJsonObject> trips; // SegmentByTimeData, newest first
    QList<QJsonObject> track; // TrackByTime, oldest first

    bool isCar() const { return vehicleIcon != QLatin1String("mtc"); }
    bool isOnline() const { return state.value(QLatin1String("onlineStatus")).toString() == QLatin1String("1"); }
};
