#pragma once
// Stand-in for the usage-analytics service: start-up settings, page begin and end (kept in a list and
// logged at debug level) and the update query against a configurable address.

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QObject;

class AnalyticsClient
{
public:
    using UpdateHandler = std::function<void(const QVariantMap& info)>;

    static AnalyticsClient* sharedInstance();

    void startWithAppkey(const QString& key, int policy, const QString& channel);
    void setEncryptEnabled(bool enabled);
    void beginLogPageView(const QString& name);
    void endLogPageView(const QString& name);

    // Where checkUpdate asks (a GET answering {"update", "path"}); platform code cannot read the
    // built-in settings, so the application hands the address over at start-up.
    void setUpdateUrl(const QString& url) { m_updateUrl = url; }
    QString updateUrl() const { return m_updateUrl; }
    // Answers {"update": "YES"/"NO", "path": ...}; without an address, or when the query fails,
    // {"update": "NO"} on a later turn. The handler runs only while context lives.
    void checkUpdate(QObject* context, const QString& buildVersion, UpdateHandler handler);

    QString appKey() const { return m_appKey; }
    int policy() const { return m_policy; }
    QString channel() const { return m_channel; }
    bool isEncryptEnabled() const { return m_encryptEnabled; }
    // "begin:<name>" and "end:<name>", in order.
    QStringList pageLog() const { return m_pageLog; }

private:
    AnalyticsClient() = default;

    QString m_appKey;
    int m_policy = 0;
    QString m_channel;
    bool m_encryptEnabled = false;
    QString m_updateUrl;
    QStringList m_pageLog;
};
