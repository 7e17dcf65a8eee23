/*
 * Serves notification settings, alert switches per vehicle, and the paged alert and message lists
 * from the shared DemoWorld. Each handler limits itself to the session's user, either by looking
 * up that user's settings or vehicle, or by filtering records through recordsOf(). The lists are
 * filtered first, then paged, then copied without their owner by withoutOwner(). Changes go
 * straight into the world, so a switch set by alertgetSetting() shows in the next getChild(), and
 * listing messages lowers the next unread count.
 */
#include "AlertApi.h"

#include "DemoWorld.h"
#include "JsonRows.h"
#include "Paging.h"
#include "ResultCode.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

// The only settings a caller may change; "id" is left out, so editConfigure() can match on it but
// never overwrite it.
const QStringList settingKeys { u"message"_s, u"dayall"_s, u"sound"_s, u"shock"_s, u"startTime"_s, u"endTime"_s,
    u"trunk"_s, u"fortified"_s };

// Works on copies: the stored records keep their "userId", which recordsOf() needs to find them
// again.
QList<QJsonObject> withoutOwner(const QList<QJsonObject*>& records)
{
    QList<QJsonObject> rows;
    for (const QJsonObject* record : records) {
        QJsonObject row = *record;
        row.remove(u"userId"_s);
        rows.append(row);
    }
    return rows;
}

} // namespace

AlertApi::AlertApi(DemoWorld& world)
    : m_world(world)
{
}

// All of these go on the base path, since every handler relies on the call's session user.
void AlertApi::install(ApiRouter& router)
{
    using Path = ApiRouter::Path;
    router.add(Path::Base, u"getConfigure"_s, this, &AlertApi::getConfigure);
    router.add(Path::Base, u"editConfigure"_s, this, &AlertApi::editConfigure);
    router.add(Path::Base, u"getOneLevelType"_s, this, &AlertApi::getOneLevelType);
    router.add(Path::Base, u"getChild"_s, this, &AlertApi::getChild);
    router.add(Path::Base, u"alertgetSetting"_s, this, &AlertApi::alertgetSetting);
    router.add(Path::Base, u"getAlertInfo"_s, this, &AlertApi::getAlertInfo);
    router.add(Path::Base, u"getMsgUnReadCount"_s, this, &AlertApi::getMsgUnReadCount);
    router.add(Path::Base, u"getMessageInfo"_s, this, &AlertApi::getMessageInfo);
}

ApiReply AlertApi::getConfigure(const ApiCall& call)
{
    const auto settings = m_world.settings().constFind(call.sessionUserId);
    if (settings == m_world.settings().constEnd())
        return ApiReply::failure(ResultCode::ConfigurationFailed);
    return ApiReply::success(*settings);
}

// The "id" sent must equal the one stored for this user, otherwise nothing changes. Settings that
// are not sent keep their values.
ApiReply AlertApi::editConfigure(const ApiCall& call)
{
    const auto settings = m_world.settings().find(call.sessionUserId);
    if (settings == m_world.settings().end() || settings->value(u"id"_s).toString() != call.value(u"id"_s))
        return ApiReply::failure(ResultCode::ConfigurationFailed);
    for (const QString& key : settingKeys) {
        if (call.has(key))
            settings->insert(key, call.value(key));
    }
    return ApiReply::success(u"1"_s);
}

// The vehicle serves only as an ownership check; the kinds come from the catalog and do not depend
// on it.
ApiReply AlertApi::getOneLevelType(const ApiCall& call)
{
    if (!m_world.ownedVehicle(call.sessionUserId, call.value(u"imei"_s)))
        return ApiReply::failure(ResultCode::AlertTypeFailed);
    return ApiReply::success(m_world.catalog().alertKinds());
}

ApiReply AlertApi::getChild(const ApiCall& call)
{
    const DemoVehicle* vehicle = m_world.ownedVehicle(call.sessionUserId, call.value(u"imei"_s));
    const QString kind = call.value(u"alarmType"_s);
    if (!vehicle || !m_world.catalog().containsAlertKind(kind))
        return ApiReply::failure(ResultCode::AlertTypeFailed);
    QJsonArray subKinds;
    // Each sub-kind is taken by value, so adding "isCheck" does not touch the catalog.
    for (QJsonObject subKind : m_world.catalog().alertSubKinds(kind)) {
        const bool on = vehicle->alertsOn.contains(subKind.value(u"id"_s).toString());
        subKind.insert(u"isCheck"_s, on ? u"1"_s : u"0"_s);
        subKinds.append(subKind);
    }
    return ApiReply::success(subKinds);
}

ApiReply AlertApi::alertgetSetting(const ApiCall& call)
{
    DemoVehicle* vehicle = m_world.ownedVehicle(call.sessionUserId, call.value(u"imei"_s));
    const QString kind = call.value(u"type"_s);
    if (!vehicle || !m_world.catalog().containsAlertKind(kind))
        return ApiReply::failure(ResultCode::AlertSettingFailed);
    QSet<QString> subKindIds;
    for (const QJsonObject& subKind : m_world.catalog().alertSubKinds(kind))
        subKindIds.insert(subKind.value(u"id"_s).toString());
    // "val" lists the switched-on sub-kinds of this kind; the others go off.
    const QStringList on = call.value(u"val"_s).split(u',', Qt::SkipEmptyParts);
    const QSet<QString> switchedOn(on.cbegin(), on.cend());
    // A subset test: one id that does not belong to this kind refuses the whole call before
    // anything is changed. An empty "val" passes and switches the entire kind off.
    if (!subKindIds.contains(switchedOn))
        return ApiReply::failure(ResultCode::AlertSettingFailed);
    // Clearing the kind first leaves other kinds alone. With sub-kinds a, b, c, switches {a, b, x}
    // and "val" of "b,c", this leaves {x} and the next line gives {x, b, c}.
    vehicle->alertsOn.subtract(subKindIds);
    vehicle->alertsOn.unite(switchedOn);
    return ApiReply::success();
}

// Returns pointers into the given list, in its order, so callers can change the stored records.
// They hold only while the list itself is not added to, removed from or copied over.
QList<QJsonObject*> AlertApi::recordsOf(QList<QJsonObject>& records, const ApiCall& call)
{
    const QString imei = call.value(u"imei"_s);
    QList<QJsonObject*> matching;
    for (QJsonObject& record : records) {
        if (record.value(u"userId"_s).toString() == call.sessionUserId
            && (imei.isEmpty() || record.value(u"imei"_s).toString() == imei))
            matching.append(&record);
    }
    return matching;
}

ApiReply AlertApi::getAlertInfo(const ApiCall& call)
{
    const QString type = call.value(u"type"_s);
    QList<QJsonObject*> alerts = recordsOf(m_world.alerts(), call);
    // Drops pointers from the local list only; the alerts stay in the world. An empty type keeps
    // them all.
    alerts.removeIf(
        [&](const QJsonObject* alert) { return !type.isEmpty() && alert->value(u"alarmType"_s).toString() != type; });
    // The range is worked out from the filtered count, so pages hold matching alerts only; an
    // empty result means the paging parameters were refused.
    const auto page = Paging::range(alerts.size(), call);
    if (!page)
        return ApiReply::failure(ResultCode::InvalidParameters);
    return ApiReply::success(
        QJsonObject { { u"result"_s, JsonRows::toArray(withoutOwner(alerts.mid(page->first, page->count))) } });
}

// Counts records whose "isRead" is the text "0", and sends the count as text too. An "imei"
// narrows it to one vehicle.
ApiReply AlertApi::getMsgUnReadCount(const ApiCall& call)
{
    const QList<QJsonObject*> messages = recordsOf(m_world.messages(), call);
    const auto unread = std::count_if(messages.cbegin(), messages.cend(),
        [](const QJsonObject* message) { return message->value(u"isRead"_s).toString() == u"0"_s; });
    return ApiReply::success(QString::number(unread));
}

ApiReply AlertApi::getMessageInfo(const ApiCall& call)
{
    const QList<QJsonObject*> messages = recordsOf(m_world.messages(), call);
    const auto page = Paging::range(messages.size(), call);
    if (!page)
        return ApiReply::failure(ResultCode::InvalidParameters);
    const QList<QJsonObject*> listed = messages.mid(page->first, page->count);
    // The rows are copied before the marking below, so a new message goes out with "isRead" still
    // "0" and shows "1" from the next listing on. With five unread and three of them listed, two
    // remain unread.
    const QJsonArray result = JsonRows::toArray(withoutOwner(listed));
    // A message counts as read once it has been listed.
    for (QJsonObject* message : listed)
        message->insert(u"isRead"_s, u"1"_s);
    return ApiReply::success(QJsonObject { { u"result"_s, result } });
}
