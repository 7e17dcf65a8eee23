#pragma once
// Stand-in for the vendor's push-notification client: set-up, device token, hand-over of received
// notifications, badge and tags. It sends nothing anywhere; it records what the program gave it.

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <optional>

class PushClient
{
public:
    static PushClient* sharedInstance();

    void setup(const QVariantMap& launchOptions);
    void handleRemoteNotification(const QVariantMap& payload);
    void resetBadge();
    // Replaces the device's tags; the service gives no answer.
    void setTags(const QSet<QString>& tags);

    const QVariantMap& launchOptions() const { return m_launchOptions; }
    const QByteArray& deviceToken() const { return m_deviceToken; }
    const QList<QVariantMap>& handledNotifications() const { return m_handled; }
    int badgeResetCount() const { return m_badgeResets; }
    // Absent until the tags are first set.
    const std::optional<QSet<QString>>& tags() const { return m_tags; }

private:
    PushClient() = default;

    bool m_setUp = false;
    QVariantMap m_launchOptions;
    QByteArray m_deviceToken;
    QList<QVariantMap> m_handled;
    int m_badgeResets = 0;
    std::optional<QSet<QString>> m_tags;
};
