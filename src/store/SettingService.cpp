#include "store/SettingService.h"

#include "net/ApiRequest.h"
#include "platform/ContextBound.h"
#include "platform/ProcessWide.h"
#include "platform/UserDefaults.h"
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
    for (const Member& member : s_members)
        (this->*member.value).reset();
    saveSetting();
}

void SettingService::saveSetting()
{
    UserDefaults* defaults = UserDefaults::sharedInstance();
    for (const Member& member : s_members) {
        const std::optional<QString>& value = this->*member.value;
        if (value)
            defaults->setText(member.key, *value);
        else
            defaults->remove(member.key);
    }
    defaults->synchronize();
}

void SettingService::refreshSettingSuccess(QObject* context, Handler success, Handler failure)
{
    success = ContextBound::handler(context, std::move(success));
    failure = ContextBound::handler(context, std::move(failure));
    ApiRequest::doGetConfigure(
        SessionService::sharedInstance()->sessionContext(), TSystemConfig::sharedInstance()->userId(),
        [this, success, savesBefore = m_savesTaken](const SetPackage& reply) {
            // A reply without data leaves every setting absent.
            if (m_savesTaken == savesBefore) {
                for (const Member& member : s_members)
                    this->*member.value = reply.data ? std::optional((*reply.data).*member.source) : std::nullopt;
                saveSetting();
            }
            if (success)
                success();
        },
        [this, failure](const ApiFailure& reason) {
            emit refreshFailed(reason);
            if (failure)
                failure();
        });
}

void SettingService::takeNotificationSettings(const QString& message, const QString& dayall, const QString& sound,
    const QString& startTime, const QString& endTime)
{
    m_message = message;
    m_dayall = dayall;
    m_sound = sound;
    m_startTime = startTime;
    m_endTime = endTime;
    takeSaved();
}

void SettingService::takeSafetySettings(const QString& fortified, const QString& trunk)
{
    m_fortified = fortified;
    m_trunk = trunk;
    takeSaved();
}

void SettingService::takeSaved()
{
    ++m_savesTaken;
    saveSetting();
}
