#pragma once
// Turns an alert push into an alert item, marks its kind ("obd", "geozone", other) as unseen in the
// user-defaults store and posts the notifications that the side menu, alert list and home observe.

#include "net/Models.h"

#include <QJsonObject>
#include <QMetaType>
#include <QVariantMap>

#include <memory>
#include <optional>

// The object of "ReceiveSOSMessage_..." and "UpdateCarStatus_OBDType": one item shared by both.
using AlarmItem = std::shared_ptr<AlarmItemData>;
Q_DECLARE_METATYPE(AlarmItem)

class SOSMessageService
{
public:
    static void receiveSOSMessageWithDetailInfo(const QVariantMap& payload);
    static void receiveSOSMessageWithDetailInfo(const QJsonObject& payload);
    // An absent kind, or any kind but "obd" and "geozone", is "other".
    static void addSOSNoticeWithType(const std::optional<QString>& type);
    static void removeSOSNoticeWithType(const std::optional<QString>& type);

    static bool isHaveNewAlarm();
    static bool isHaveNewOBDAlarm();
    static bool isHaveNewFenceAlarm();
    static bool isHaveNewOtherAlarm();
};
