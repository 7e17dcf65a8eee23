#include "platform/PushClient.h"

PushClient* PushClient::sharedInstance()
{
    static PushClient* instance = new PushClient;
    return instance;
}

void PushClient::setup(const QVariantMap& launchOptions)
{
    m_setUp = true;
    m_launchOptions = launchOptions;
}

void PushClient::handleRemoteNotification(const QVariantMap& payload)
{
    m_handled.append(payload);
}

void PushClient::resetBadge()
{
    ++m_badgeResets;
}

void PushClient::setTags(const QSet<QString>& tags)
{
    m_tags = tags;
}
