/*
 * Answers questions about language, time zone and links, preferring a value held in the object and
 * otherwise asking the system. Languages and zones are rewritten into the phone platform's
 * notation.
 */
#include "platform/DeviceEnv.h"

#include "platform/ProcessWide.h"
#include "platform/Scheduler.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLocale>

// Name and version are copied here, so the application must have set them before the first call of
// sharedInstance.
DeviceEnv::DeviceEnv()
    : m_appName(QCoreApplication::applicationName())
    , m_appVersion(QCoreApplication::applicationVersion())
{
}

DeviceEnv* DeviceEnv::sharedInstance()
{
    static ProcessWide<DeviceEnv> instance([] { return new DeviceEnv; });
    return instance.get();
}

QStringList DeviceEnv::preferredLanguages() const
{
    if (m_languages)
        return *m_languages;
    QStringList languages;
    for (const QString& name : QLocale::system().uiLanguages())
        languages << platformLanguageName(name);
    return languages;
}

// Chinese carries its script the way the phone platform writes it ("zh-Hans-CN").
QString DeviceEnv::platformLanguageName(const QString& bcp47)
{
    const QLocale locale(bcp47);
    if (locale.language() != QLocale::Chinese)
        return bcp47;
    // Any script other than Traditional counts as Simplified: "zh-TW" becomes "zh-Hant-TW" and
    // "zh-CN" becomes "zh-Hans-CN".
    const QString script = locale.script() == QLocale::TraditionalChineseScript ? QStringLiteral("Hant")
                                                                                 : QStringLiteral("Hans");
    const QString territory = QLocale::territoryToCode(locale.territory());
    return territory.isEmpty() ? QStringLiteral("zh-%1").arg(script) : QStringLiteral("zh-%1-%2").arg(script, territory);
}

QString DeviceEnv::timeZoneAbbreviation() const
{
    // The test asks whether an offset is set, not whether it is zero, so a set offset of 0 still
    // gives "GMT".
    const int offset = m_utcOffset ? *m_utcOffset : Scheduler::sharedInstance()->now().offsetFromUtc();
    return abbreviationForOffset(offset);
}

QString DeviceEnv::abbreviationForOffset(int offsetSeconds)
{
    if (offsetSeconds == 0)
        return QStringLiteral("GMT");
    const QChar sign = offsetSeconds < 0 ? QLatin1Char('-') : QLatin1Char('+');
    // The sign is taken beforehand, so the division works on a positive number: -16200 seconds are
    // 270 minutes, giving "GMT-4:30". Hours stay unpadded, as in the zone list of WQTimezoon,
    // where an unlisted text falls back to the first row.
    const int minutes = qAbs(offsetSeconds) / 60;
    QString text = QStringLiteral("GMT%1%2").arg(sign).arg(minutes / 60);
    if (minutes % 60)
        text += QStringLiteral(":%1").arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return text;
}

bool DeviceEnv::openURL(const QUrl& url) const
{
    // Only web links go out; any other scheme returns false before either opener is asked.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return m_opener ? m_opener(url) : QDesktopServices::openUrl(url);
}
