#pragma once
// The rules of the alert and message screens that need no widget: the text shown for an entry the
// server sent without one, the bubble's icon, the settings table's shape and the values saved.

#include "net/Models.h"
#include "store/SettingService.h"

#include <QList>
#include <QString>

namespace AlertRules {

// "Device: …\nstatus: …\nTime: …"; the device is its name, or its IMEI when the name is empty.
QString composedContent(const OptionalText& devName, const OptionalText& imei, const OptionalText& statusName,
    const OptionalText& time);
// Gives every entry without text the composed one; entries with text keep it.
void fillContents(QList<AlarmItemData>& alerts);
void fillContents(QList<MessageItemData>& messages);

// The tip laid over an empty list.
QString noDataTip();

// The bubble icon of an alert kind.
QString alertIcon(const QString& alarmType);

// The rows of the notification settings, by section.
enum class SettingRow { Receive, Sound, Type, AllDay, StartTime, EndTime };
QList<QList<SettingRow>> settingShape(bool receive, bool allDay);
QString settingRowTitleKey(SettingRow row);

// The values "editConfigure" sends for the switches and the times the table shows.
using NotificationSettings = SettingService::NotificationValues;
// A time row that is not on the table (receive off, or all day on) is sent as "00:00".
NotificationSettings settingsToSave(bool receive, bool sound, bool allDay, const std::optional<QString>& shownStart,
    const std::optional<QString>& shownEnd);

// The ids of the sub-kinds switched on (isCheck exactly "1"), in list order, joined by ",".
QString switchedOnIds(const QList<AlarmSecondTypeData>& subKinds);
// A switch shows on for any non-zero number.
bool isCheckedOn(const QString& isCheck);

} // namespace AlertRules
