/*
 * Holds the account's settings in memory, with a copy in the user defaults, and brings both in
 * line with the server. One member table ties a storage key to a field here and a field of the
 * reply, so loading, storing, forgetting and reloading are loops over it. A save goes out as a
 * ServerChange; its confirmed values are taken into the fields and stored, then a reload fetches
 * the server's view. Two counters and a per-key record settle the order when replies to saves and
 * reloads cross.
 */
#include "store/SettingService.h"

#include "net/ApiRequest.h"
#include "platform/ContextBound.h"
#include "platform/ProcessWide.h"
#include "platform/UserDefaults.h"
#include "store/ServerChange.h"
#include "store/SessionService.h"
#include "store/StorageKeys.h"
#include "store/TSystemConfig.h"

// In the order in which they are saved.
const SettingService::Member SettingService::s_members[] = {
    { QStringLiteral("id"), &SettingService::m_id, &SetData::id },
    { QStringLiteral("dayall"), &SettingService::m_dayall, &SetData::dayall },
    { QStringLiteral("endTime"), &SettingService::m_endTime, &SetData::endTime },
    { StorageKeys::fortified, &SettingService::m_fortified, &SetData::fortified },
    { QStringLiteral("message"), &SettingService::m_message, &SetData::message },
    { QStringLiteral("sound"), &SettingService::m_sound, &SetData::sound },
    { QStringLiteral("startTime"), &SettingService::m_startTime, &SetData::startTime },
    { StorageKeys::trunk, &SettingService::m_trunk, &SetData::trunk },
};

SettingService::SettingService()
{
    // The stored copy fills the fields first, so the getters have the last known values before any
    // reload answers.
    readStore();
}

void SettingService::readStore()
{
    const UserDefaults* defaults = UserDefaults::sharedInstance();
    for (const Member& member : s_members)
        this->*member.value = defaults->text(member.key);
}

SettingService* SettingService::sharedInstance()
{
    static ProcessWide<SettingService> instance([] { return new SettingService; });
    return instance.get();
}

void SettingService::forgetSettings()
{
    // The save counters and m_takenFrom stay as they are: save numbers only rise, so the next
    // account's first save still outranks any number recorded here.
    for (const Member& member : s_members)
        (this->*member.value).reset();
    saveSetting();
}

void SettingService::saveSetting()
{
    UserDefaults* defaults = UserDefaults::sharedInstance();
    for (const Member& member : s_members) {
        const std::optional<QString>& value = this->*member.value;
        // A key left behind for an absent setting would bring the old value back through readStore
        // at the next start.
        if (value)
            defaults->setText(member.key, *value);
        else
            defaults->remove(member.key);
    }
    defaults->synchronize();
}

void SettingService::refreshSettingSuccess(QObject* context, Handler success, Handler failure)
{
    failure = ContextBound::handler(context, std::move(failure));
    // The signal is emitted outside the context-bound handler, so a failure is reported even when
    // the asking context has gone.
    reload(ContextBound::handler(context, std::move(success)), [this, failure](const ApiFailure& reason) {
        emit refreshFailed(reason);
        if (failure)
            failure();
    });
}

void SettingService::reload(Handler success, ApiRequest::Failure failure)
{
    // savesBefore is fixed at sending. If m_savesTaken was 4 then and is 5 when the reply comes,
    // the reply is not applied, yet success still runs.
    ApiRequest::doGetConfigure(
        SessionService::sharedInstance()->sessionContext(), TSystemConfig::sharedInstance()->userId(),
        [this, success = std::move(success), savesBefore = m_savesTaken](const SetPackage& reply) {
            // A reply without data leaves every setting absent.
            if (m_savesTaken == savesBefore) {
                for (const Member& member : s_members)
                    this->*member.value = reply.data ? std::optional((*reply.data).*member.source) : std::nullopt;
                saveSetting();
            }
            if (success)
                success();
        },
        [failure = std::move(failure)](const ApiFailure& reason) {
            if (failure)
                failure(reason);
        });
}

bool SettingService::confirmed(const StringPackage& reply)
{
    // Absent data or text that is no number converts to 0 and so counts as not confirmed.
    return reply.data.value_or(QString()).toInt() == 1;
}

void SettingService::saveNotificationSettings(QObject* screen, const NotificationValues& values,
    ApiRequest::Success<StringPackage> shown, ApiRequest::Failure failed)
{
    save(
        screen,
        [userId = TSystemConfig::sharedInstance()->userId(), id = m_id, values](
            QObject* change, auto success, auto failure) {
            ApiRequest::doEditConfigure(change, userId, id, values.message, values.dayall, values.sound, values.shock,
                values.startTime, values.endTime, success, failure);
        },
        { { QStringLiteral("message"), values.message }, { QStringLiteral("dayall"), values.dayall },
            { QStringLiteral("sound"), values.sound }, { QStringLiteral("startTime"), values.startTime },
            { QStringLiteral("endTime"), values.endTime } },
        std::move(shown), std::move(failed));
}

void SettingService::saveSafetySettings(QObject* screen, const QString& fortified, const QString& trunk,
    ApiRequest::Success<StringPackage> shown, ApiRequest::Failure failed)
{
    save(
        screen,
        [userId = TSystemConfig::sharedInstance()->userId(), id = m_id, fortified, trunk](
            QObject* change, auto success, auto failure) {
            ApiRequest::doEditSafe(change, userId, id, trunk, fortified, success, failure);
        },
        { { StorageKeys::fortified, fortified }, { StorageKeys::trunk, trunk } }, std::move(shown), std::move(failed));
}

void SettingService::save(QObject* screen, Send send, const Values& values, ApiRequest::Success<StringPackage> shown,
    ApiRequest::Failure failed)
{
    // The number is drawn when the save is asked for, so it follows the order of the user's saves,
    // not of the replies. shown also runs for a reply that is not confirmed, so the screen has to
    // check that itself.
    ServerChange::start<StringPackage>(
        screen, std::move(send),
        [this, sent = ++m_savesSent, values](const StringPackage& reply) {
            if (!confirmed(reply))
                return;
            take(sent, values);
            // This has to come after take: the reload copies m_savesTaken, and one sent earlier
            // would have its reply ignored.
            reload({}, {});
        },
        std::move(shown), std::move(failed));
}

void SettingService::take(quint64 save, const Values& values)
{
    bool took = false;
    for (const auto& [key, value] : values) {
        // A key not seen before starts at 0, below the first save's 1. If saves 1 and 2 both set
        // "trunk" and 2 is answered first, the record holds 2 and save 1 is skipped for that key;
        // its keys that save 2 did not set are still taken.
        quint64& takenFrom = m_takenFrom[key];
        if (takenFrom > save)
            continue;
        takenFrom = save;
        took = true;
        for (const Member& member : s_members) {
            if (member.key == key)
                this->*member.value = value;
        }
    }
    // With nothing taken the counter stays put, so a reload already under way can still apply its
    // reply.
    if (!took)
        return;
    ++m_savesTaken;
    saveSetting();
}
