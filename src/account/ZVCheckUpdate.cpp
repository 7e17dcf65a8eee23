/*
 * Posts a query to one of two services, reads the reply into an UpdateOffer and lets present
 * decide which alert to show. The Speaks value travels with the request into its callback, so the
 * checks differ in source and in whether they report that nothing is new. The download address is
 * kept in m_openUrl, shared by all checks, and is read only when the user taps the download
 * button. Each request ends with checked(), on success and on failure.
 */
#include "account/ZVCheckUpdate.h"

#include "account/UpdateOffer.h"
#include "net/BuiltInSettings.h"
#include "platform/DeviceEnv.h"
#include "platform/HttpClient.h"
#include "platform/Localizer.h"
#include "platform/ProcessWide.h"
#include "platform/ui/AlertView.h"

#include <QJsonDocument>
#include <QUrl>

namespace {

// Text that fails to parse and valid JSON with an array at the top are both turned down.
std::optional<QJsonObject> jsonObject(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

// The answer comes from outside the application: only a web address is opened.
bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

ZVCheckUpdate* ZVCheckUpdate::sharedInstance()
{
    // The lambda is written inside a member function, which gives it access to the private
    // constructor.
    static ProcessWide<ZVCheckUpdate> instance([] { return new ZVCheckUpdate; });
    return instance.get();
}

QString ZVCheckUpdate::bundleIdentifier()
{
    return QStringLiteral("net.autowatch.client");
}

qint64 ZVCheckUpdate::buildVersion()
{
    return UpdateOffer::integerValue(DeviceEnv::sharedInstance()->appVersion());
}

void ZVCheckUpdate::updateWithAppStore_NoTip()
{
    lookUpStore(Speaks::OnlyWhenNewer);
}

void ZVCheckUpdate::updateWithAppStore_Tips()
{
    lookUpStore(Speaks::Always);
}

void ZVCheckUpdate::updateWithApi_NoTip()
{
    askVersionCheck(DeviceEnv::sharedInstance()->appName(), Speaks::OnlyWhenNewer);
}

// Asks under the built-in application name, while the quiet variant asks under the name the device
// environment reports.
void ZVCheckUpdate::updateWithApi_Tips()
{
    askVersionCheck(BuiltInSettings::value(BuiltInSettings::VersionCheckAppName), Speaks::Always);
}

// A store without this application's entry says nothing, in both variants.
void ZVCheckUpdate::lookUpStore(Speaks speaks)
{
    // The search goes by name and may return other applications too; fromStoreLookup picks the
    // entry with the right bundle identifier.
    const HttpClient::Params params { { QStringLiteral("term"), DeviceEnv::sharedInstance()->appName() },
        { QStringLiteral("entity"), QStringLiteral("software") } };
    HttpClient::httpPost(
        this, BuiltInSettings::value(BuiltInSettings::StoreLookupUrl), params, QByteArray(),
        [this, speaks](const HttpResponse&, const QByteArray& body) {
            const std::optional<QJsonObject> reply = jsonObject(body);
            if (!reply) {
                qWarning("search Appstore failed:%s", "the reply is no JSON object");
            } else if (const std::optional<UpdateOffer> offer
                = UpdateOffer::fromStoreLookup(*reply, bundleIdentifier(), buildVersion())) {
                present(offer, speaks);
            }
            // Emitted after present, so a listener already sees the new openUrl.
            emit checked();
        },
        [this](const std::optional<HttpResponse>&, const QString& error) {
            // A failed request is only logged, even for the check that otherwise always speaks.
            qWarning("search Appstore failed:%s", qPrintable(error));
            emit checked();
        });
}

void ZVCheckUpdate::askVersionCheck(const QString& appName, Speaks speaks)
{
    const HttpClient::Params params { { QStringLiteral("appName"), appName },
        { QStringLiteral("plat"), QStringLiteral("iphone") } };
    HttpClient::httpPost(
        this, BuiltInSettings::value(BuiltInSettings::VersionCheckUrl), params, QByteArray(),
        [this, speaks](const HttpResponse&, const QByteArray& body) {
            const std::optional<QJsonObject> reply = jsonObject(body);
            // Unlike the store lookup, this passes an absent offer on to present, so a reply
            // without a "data" object makes the speaking variant say that there is no new version.
            if (reply)
                present(UpdateOffer::fromVersionCheck(*reply, buildVersion()), speaks);
            else
                qWarning("failure%s", "the reply is no JSON object");
            emit checked();
        },
        [this](const std::optional<HttpResponse>&, const QString& error) {
            qWarning("failure%s", qPrintable(error));
            emit checked();
        });
}

void ZVCheckUpdate::present(const std::optional<UpdateOffer>& offer, Speaks speaks)
{
    // The address is stored even when the offer is not newer; an absent offer leaves the former
    // address in place.
    if (offer)
        m_openUrl = offer->openUrl;
    // An offer that is not newer and an absent one end in the same branch, which stays silent for
    // OnlyWhenNewer.
    if (offer && offer->isNewer) {
        if (offer->fileSize)
            showUpdateAlertWithVersion(offer->version, *offer->fileSize);
        else
            showUpdateAlertWithVersion(offer->version);
    } else if (speaks == Speaks::Always) {
        showNoUpdateAlert();
    }
}

void ZVCheckUpdate::showUpdateAlertWithVersion(const QString& version, const QString& fileSize)
{
    // Gives two lines, such as "Found the new version:2.0.1" and "FileSize:52.4MB". The four texts
    // are filled in by a single arg call, so a percent sign inside one of them is not taken for a
    // placeholder.
    const QString message
        = QStringLiteral("%1:%2\n%3:%4")
              .arg(L(QStringLiteral("Found the new version")), version, L(QStringLiteral("FileSize")), fileSize);
    showUpdateAlert(message);
}

void ZVCheckUpdate::showUpdateAlertWithVersion(const QString& version)
{
    const QString message = QStringLiteral("%1:%2").arg(L(QStringLiteral("Found the new version")), version);
    showUpdateAlert(message);
}

void ZVCheckUpdate::showNoUpdateAlert()
{
    auto* alert
        = new AlertView(QString(), L(QStringLiteral("Not found the new version")), L(QStringLiteral("Confirm")), {});
    alert->show();
}

void ZVCheckUpdate::showUpdateAlert(const QString& message)
{
    auto* alert = new AlertView(L(QStringLiteral("Check for updates")), message, L(QStringLiteral("Ignore")),
        { L(QStringLiteral("Download now")) });
    // alertView ignores an alert without this tag, so it has to be set before the alert can be
    // answered.
    alert->setTag(kUpdateAlertTag);
    connect(alert, &AlertView::buttonClicked, this, [this, alert](int index) { alertView(alert, index); });
    alert->show();
}

void ZVCheckUpdate::alertView(AlertView* alertView, int buttonIndex)
{
    // Index 1 is "Download now"; "Ignore" ends here.
    if (alertView->tag() != kUpdateAlertTag || buttonIndex != 1)
        return;
    // Strict parsing leaves a malformed address invalid instead of repairing it, and isWebAddress
    // then refuses it.
    const QUrl url(m_openUrl, QUrl::StrictMode);
    if (isWebAddress(url))
        DeviceEnv::sharedInstance()->openURL(url);
}
