/*
 * Sorts incoming alarm pushes into three kinds, keeps an unseen flag for each in the user defaults
 * and informs the screens by notifications. A push becomes one shared item; its kind's flag is
 * raised first, then the item is posted under that kind's receive notice. Clearing a kind lowers
 * its flag, and the common remove notice follows only when no kind has a flag left.
 */
#include "store/SOSMessageService.h"

#include "net/NotificationNames.h"
#include "net/TextLimits.h"

#include "platform/Localizer.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "store/StorageKeys.h"

namespace {

struct Kind
{
    // Serves twice: as the user-defaults key of the unseen flag and, for the first two kinds, as
    // the type text a push must carry. Changing it affects both.
    QString key;
    QString addNotice;
    QString removeNotice;
    QString receiveNotice;
};

const Kind kObd { StorageKeys::unseenObd, QStringLiteral("AddSOSMessageNotice_OBDType"),
    QStringLiteral("RemoveSOSMessageNotice_OBDType"), NotificationNames::receiveObdAlert };
const Kind kFence { StorageKeys::unseenGeozone, QStringLiteral("AddSOSMessageNotice_FenceType"),
    QStringLiteral("RemoveSOSMessageNotice_FenceType"), NotificationNames::receiveFenceAlert };
const Kind kOther { StorageKeys::unseenOther, QStringLiteral("AddSOSMessageNotice_OtherType"),
    QStringLiteral("RemoveSOSMessageNotice_OtherType"), NotificationNames::receiveOtherAlert };

// Matched exactly: "OBD" in capitals is another kind.
const Kind& kindOf(const std::optional<QString>& type)
{
    if (type == kObd.key)
        return kObd;
    if (type == kFence.key)
        return kFence;
    // A missing or unknown type ends here as well, so such a push is still flagged and posted.
    return kOther;
}

// Texts, numbers and booleans become text; a missing, null or structured value stays absent.
std::optional<QString> payloadText(const QVariantMap& payload, const QString& key)
{
    const QVariant value = payload.value(key);
    if (value.isNull() || !value.canConvert<QString>())
        return std::nullopt;
    return value.toString();
}

// Reads the other fields of item, so they must be filled before the call. All values go into one
// arg() call, which replaces the places in a single pass: a device named "%4" is shown as it is
// and not filled with the status.
QString composedContent(const AlarmItemData& item)
{
    // The IMEI stands in for a missing name, shown as long as a name may be.
    const QString device = item.devName && !item.devName->isEmpty()
        ? *item.devName
        : TextLimits::cut(item.imei.value_or(QString()), TextLimits::name);
    // An absent value reads as empty text.
    return QStringLiteral("%1: %2\n%3: %4\n%5: %6")
        .arg(L(QStringLiteral("Device")), device, L(QStringLiteral("status")), item.statusName.value_or(QString()),
            L(QStringLiteral("Time")), item.pushTime.value_or(QString()));
}

// A text that screens only show, cut as the alert list's own are.
std::optional<QString> shownPayloadText(const QVariantMap& payload, const QString& key, qsizetype longest)
{
    std::optional<QString> text = payloadText(payload, key);
    // An absent text stays absent instead of becoming empty.
    if (text)
        text = TextLimits::cut(*text, longest);
    return text;
}

// The content is composed when the push brings none.
AlarmItem alarmItemFromPayload(const QVariantMap& payload)
{
    auto item = std::make_shared<AlarmItemData>();
    // Left uncut because kindOf() compares the whole text; a shortened type would fall under the
    // last kind.
    item->alarmType = payloadText(payload, QStringLiteral("type"));
    item->content = shownPayloadText(payload, QStringLiteral("content"), TextLimits::message);
    item->imei = payloadText(payload, QStringLiteral("imei"));
    item->pushTime = shownPayloadText(payload, QStringLiteral("pushTime"), TextLimits::label);
    item->status = payloadText(payload, QStringLiteral("status"));
    item->statusName = shownPayloadText(payload, QStringLiteral("statusName"), TextLimits::name);
    item->devName = shownPayloadText(payload, QStringLiteral("devName"), TextLimits::name);
    // Comes last because the composed text uses the IMEI, time, status name and device name set
    // above. Empty content counts as none.
    if (!item->content || item->content->isEmpty())
        item->content = composedContent(*item);
    return item;
}

} // namespace

void SOSMessageService::receiveSOSMessageWithDetailInfo(const QVariantMap& payload)
{
    const AlarmItem item = alarmItemFromPayload(payload);
    // The flag is raised before the item is posted, so a listener that clears it on receiving the
    // item is not overruled afterwards.
    addSOSNoticeWithType(item->alarmType);
    const Kind& kind = kindOf(item->alarmType);
    NotificationCenter* center = NotificationCenter::sharedInstance();
    center->post(kind.receiveNotice, QVariant::fromValue(item));
    // Comparing addresses works because kindOf() returns a reference to one of the three
    // constants; a copy in kind would never match.
    if (&kind == &kObd)
        center->post(NotificationNames::updateCarStatusObd, QVariant::fromValue(item));
}

void SOSMessageService::receiveSOSMessageWithDetailInfo(const QJsonObject& payload)
{
    receiveSOSMessageWithDetailInfo(payload.toVariantMap());
}

void SOSMessageService::addSOSNoticeWithType(const std::optional<QString>& type)
{
    const Kind& kind = kindOf(type);
    NotificationCenter* center = NotificationCenter::sharedInstance();
    UserDefaults* defaults = UserDefaults::sharedInstance();
    center->post(kind.addNotice);
    defaults->setBool(kind.key, true);
    // Posted after the flag is set, so a listener that asks isHaveNewAlarm() finds this alarm.
    center->post(NotificationNames::addAlarmNotice);
    defaults->synchronize();
}

void SOSMessageService::removeSOSNoticeWithType(const std::optional<QString>& type)
{
    const Kind& kind = kindOf(type);
    UserDefaults* defaults = UserDefaults::sharedInstance();
    NotificationCenter::sharedInstance()->post(kind.removeNotice);
    defaults->setBool(kind.key, false);
    defaults->synchronize();
    // The flag must be down before this test, or the kind would count itself. With the OBD and
    // fence flags up, removing OBD posts no common notice; removing the fence kind next does.
    if (!isHaveNewAlarm())
        NotificationCenter::sharedInstance()->post(NotificationNames::removeAlarmNotice);
}

bool SOSMessageService::isHaveNewAlarm()
{
    // Nothing is cached: the flags are read from the store on each call, so a change made just
    // before counts at once.
    return isHaveNewOBDAlarm() || isHaveNewFenceAlarm() || isHaveNewOtherAlarm();
}

bool SOSMessageService::isHaveNewOBDAlarm()
{
    return UserDefaults::sharedInstance()->boolValue(kObd.key);
}

bool SOSMessageService::isHaveNewFenceAlarm()
{
    return UserDefaults::sharedInstance()->boolValue(kFence.key);
}

bool SOSMessageService::isHaveNewOtherAlarm()
{
    return UserDefaults::sharedInstance()->boolValue(kOther.key);
}
