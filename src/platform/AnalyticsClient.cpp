/*
 * Keeps the analytics settings and the page log in memory on one shared object, and asks a
 * configurable address whether an update exists. An answer reaches the handler in one of two
 * shapes: "NO" alone, or "YES" together with a path.
 */
#include "platform/AnalyticsClient.h"

#include "platform/HttpClient.h"
#include "platform/ProcessWide.h"
#include "platform/Scheduler.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcAnalytics, "autowatch.analytics")

QVariantMap noUpdate()
{
    return {{QStringLiteral("update"), QStringLiteral("NO")}};
}

// Anything but an exact "YES" counts as no update: a body that is not a JSON object parses to an
// empty one, whose missing key reads as an empty text. With "YES" but no path, the path is empty.
QVariantMap updateInfo(const QByteArray& body)
{
    const QJsonObject reply = QJsonDocument::fromJson(body).object();
    if (reply.value(QStringLiteral("update")).toString() != QLatin1String("YES"))
        return noUpdate();
    return {{QStringLiteral("update"), QStringLiteral("YES")},
            {QStringLiteral("path"), reply.value(QStringLiteral("path")).toString()}};
}

} // namespace

AnalyticsClient* AnalyticsClient::sharedInstance()
{
    // The constructor is private, so the object is made by a lambda written inside this member
    // function, which has access to it.
    static ProcessWide<AnalyticsClient> instance([] { return new AnalyticsClient; });
    return instance.get();
}

void AnalyticsClient::startWithAppkey(const QString& key, int policy, const QString& channel)
{
    m_appKey = key;
    m_policy = policy;
    m_channel = channel;
}

void AnalyticsClient::setEncryptEnabled(bool enabled)
{
    m_encryptEnabled = enabled;
}

void AnalyticsClient::beginLogPageView(const QString& name)
{
    m_pageLog.append(QStringLiteral("begin:") + name);
    qCDebug(lcAnalytics) << "page begins" << name;
}

void AnalyticsClient::endLogPageView(const QString& name)
{
    m_pageLog.append(QStringLiteral("end:") + name);
    qCDebug(lcAnalytics) << "page ends" << name;
}

void AnalyticsClient::checkUpdate(QObject* context, const QString& buildVersion, UpdateHandler handler)
{
    if (m_updateUrl.isEmpty()) {
        // Posted rather than called directly, so the handler does not run before checkUpdate has
        // returned.
        Scheduler::sharedInstance()->post([handler = std::move(handler)] { handler(noUpdate()); }, context);
        return;
    }
    // The key is the one startWithAppkey stored; a query made before that call sends an empty key.
    const HttpClient::Params params{{QStringLiteral("appkey"), m_appKey}, {QStringLiteral("version"), buildVersion}};
    HttpClient::httpGet(
        context, m_updateUrl, params, QByteArray(),
        [handler](const HttpResponse&, const QByteArray& body) { handler(updateInfo(body)); },
        // The query has no failure path: without an answer nothing is shown.
        [](const std::optional<HttpResponse>&, const QString&) {});
}
