/*
 * Holds the logged-in user for the whole process and hands the user's id to the code that builds
 * requests; a change is stored first and announced after, so a listener of userChanged() reads the
 * new value.
 */
#include "store/TSystemConfig.h"

#include "platform/ProcessWide.h"
#include "store/DataBaseTool.h"

TSystemConfig::TSystemConfig()
{
    // The command history belongs to the logged-in account.
    DataBaseTool::setAccountProvider([this]() -> std::optional<QString> {
        // m_user is read at the time of the call, so the provider follows a later login.
        if (!m_user)
            return std::nullopt;
        return m_user->account;
    });
}

TSystemConfig* TSystemConfig::sharedInstance()
{
    static ProcessWide<TSystemConfig> instance([] { return new TSystemConfig; });
    return instance.get();
}

std::optional<QString> TSystemConfig::userId() const
{
    if (!m_user)
        return std::nullopt;
    return m_user->id;
}

void TSystemConfig::setUser(const LoginData& user)
{
    m_user = user;
    emit userChanged();
}

void TSystemConfig::setUserName(const std::optional<QString>& name)
{
    if (!m_user)
        return;
    m_user->name = name;
    emit userChanged();
}
