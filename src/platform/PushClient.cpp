/*
 * Records what it is given in one process-wide object: notifications accumulate in order, while
 * setup and setTags replace the earlier value, so an empty set still counts as set.
 */
#include "platform/PushClient.h"

#include "platform/ProcessWide.h"

PushClient* PushClient::sharedInstance()
{
    static ProcessWide<PushClient> instance([] { return new PushClient; });
    return instance.get();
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
