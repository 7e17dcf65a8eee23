/*
 * Sends one kind of update request for both modes, which differ only in the member function that
 * receives the answer. The answer is turned into signals and kept, because its address is needed
 * only when the user presses a button later.
 */
#include "store/CheckVersion.h"

#include "net/BuiltInSettings.h"
#include "platform/AnalyticsClient.h"
#include "platform/DeviceEnv.h"
#include "platform/ProcessWide.h"

#include <QUrl>

namespace {

bool hasNewVersion(const QVariantMap& answer)
{
    // The match is exact: a missing key reads as empty text and, like "yes", counts as no newer
    // build.
    return answer.value(QStringLiteral("update")).toString() == QLatin1String("YES");
}

} // namespace

CheckVersion* CheckVersion::sharedInstance()
{
    static ProcessWide<CheckVersion> instance([] { return new CheckVersion; });
    return instance.get();
}

void CheckVersion::checkVersion_NoTip()
{
    askForUpdate(&CheckVersion::callBack2SelectorWithDictionary);
}

void CheckVersion::checkVersion_Tip()
{
    askForUpdate(&CheckVersion::callBack1SelectorWithDictionary);
}

void CheckVersion::askForUpdate(void (CheckVersion::*handler)(const QVariantMap&))
{
    AnalyticsClient* analytics = AnalyticsClient::sharedInstance();
    analytics->setUpdateUrl(BuiltInSettings::value(BuiltInSettings::AnalyticsUpdateUrl));
    analytics->checkUpdate(this, DeviceEnv::sharedInstance()->appVersion(),
        [this, handler](const QVariantMap& answer) { (this->*handler)(answer); });
}

void CheckVersion::callBack1SelectorWithDictionary(const QVariantMap& answer)
{
    // The answer is kept before the signal, so a slot that calls clickedButtonAtIndex() at once
    // finds the right address.
    m_answer = answer;
    if (hasNewVersion(answer))
        emit updateFound();
    else
        emit noUpdate();
}

void CheckVersion::callBack2SelectorWithDictionary(const QVariantMap& answer)
{
    m_answer = answer;
    if (hasNewVersion(answer))
        emit updateFound();
}

void CheckVersion::clickedButtonAtIndex(int buttonIndex)
{
    if (buttonIndex != 1)
        return;
    // Only a web address is opened: the answer comes from outside the application.
    const QUrl url(m_answer.value(QStringLiteral("path")).toString(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        DeviceEnv::sharedInstance()->openURL(url);
}
