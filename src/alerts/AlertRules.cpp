/*
 * Holds the decisions behind the alert screens as functions without state: which text and icon an
 * alert gets, which setting rows are shown, and how switches become the strings that are saved.
 * The screens pass in values and get values back; only fillContents changes its argument. Flags
 * are written as "1" and "0".
 */
#include "alerts/AlertRules.h"

#include "net/TextLimits.h"
#include "platform/Localizer.h"

namespace AlertRules {

// Builds three lines, for example "Device: Van", "status: Moving" and "Time: 10:00". A missing
// status or time leaves its line with the label alone.
QString composedContent(const OptionalText& devName, const OptionalText& imei, const OptionalText& statusName,
    const OptionalText& time)
{
    // The IMEI stands in for a missing name, shown as long as a name may be.
    const QString device
        = devName && !devName->isEmpty() ? *devName : TextLimits::cut(imei.value_or(QString()), TextLimits::name);
    return QStringLiteral("%1: %2\n%3: %4\n%5: %6")
        .arg(L(QStringLiteral("Device")), device, L(QStringLiteral("status")), statusName.value_or(QString()),
            L(QStringLiteral("Time")), time.value_or(QString()));
}

void fillContents(QList<AlarmItemData>& alerts)
{
    for (AlarmItemData& alert : alerts) {
        // A text that came with the alert is kept; only a missing or empty one is composed, so a
        // second call changes nothing that is already filled.
        if (!alert.content || alert.content->isEmpty())
            alert.content = composedContent(alert.devName, alert.imei, alert.statusName, alert.pushTime);
    }
}

void fillContents(QList<MessageItemData>& messages)
{
    for (MessageItemData& message : messages) {
        if (!message.content || message.content->isEmpty())
            message.content = composedContent(message.devName, message.imei, message.statusName, message.time);
    }
}

QString noDataTip()
{
    return L(QStringLiteral("No message")) + QStringLiteral("\n\n");
}

QString alertIcon(const QString& alarmType)
{
    if (alarmType == QLatin1String("overSpeed"))
        return QStringLiteral("警告消息_其他告警");
    if (alarmType == QLatin1String("geozone"))
        return QStringLiteral("警告消息_围栏告警");
    // Every other type, an empty one included, gets the OBD icon.
    return QStringLiteral("警告消息_obd提醒");
}

// The outer list holds sections, the inner ones rows. With receiving off there is a single row;
// with it on, the sections have 2, 1 and 1 rows for all day, or 2, 1 and 3 when a start and an end
// time are needed.
QList<QList<SettingRow>> settingShape(bool receive, bool allDay)
{
    if (!receive)
        return { { SettingRow::Receive } };
    QList<SettingRow> times { SettingRow::AllDay };
    if (!allDay)
        times << SettingRow::StartTime << SettingRow::EndTime;
    return { { SettingRow::Receive, SettingRow::Sound }, { SettingRow::Type }, times };
}

QString settingRowTitleKey(SettingRow row)
{
    switch (row) {
    case SettingRow::Receive:
        return QStringLiteral("Receive notification");
    case SettingRow::Sound:
        return QStringLiteral("Sound");
    case SettingRow::Type:
        return QStringLiteral("nofitication type");
    case SettingRow::AllDay:
        return QStringLiteral("All day notification");
    case SettingRow::StartTime:
        return QStringLiteral("Start time");
    case SettingRow::EndTime:
        return QStringLiteral("End time");
    }
    // The switch has no default, so the compiler can warn when a new row lacks a title; only a
    // value outside the enumeration gets here.
    return QString();
}

NotificationSettings settingsToSave(bool receive, bool sound, bool allDay, const std::optional<QString>& shownStart,
    const std::optional<QString>& shownEnd)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    const QString midnight = QStringLiteral("00:00");
    // The fields are filled by position, with all day before sound, unlike the parameter order. A
    // time that is not shown is saved as "00:00".
    return { flag(receive), flag(allDay), flag(sound), QStringLiteral("0"), shownStart.value_or(midnight),
        shownEnd.value_or(midnight) };
}

// Keeps the list's order: switched-on ids 3 and 7 give "3,7", and with none switched on the result
// is empty.
QString switchedOnIds(const QList<AlarmSecondTypeData>& subKinds)
{
    QStringList ids;
    for (const AlarmSecondTypeData& subKind : subKinds) {
        if (subKind.isCheck == QLatin1String("1"))
            ids << subKind.id;
    }
    return ids.join(QLatin1Char(','));
}

bool isCheckedOn(const QString& isCheck)
{
    // Text that is empty or no number converts to 0 and so counts as off.
    return isCheck.toInt() != 0;
}

} // namespace AlertRules
