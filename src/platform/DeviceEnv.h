#pragma once
// Facts about the phone the client runs on: screen, languages, time zone, the application's name
// and version, and opening addresses. Tests replace any of them.

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class DeviceEnv
{
public:
    static DeviceEnv* sharedInstance();

    QSizeF mainScreenSize() const { return m_screenSize; }
    double statusBarHeight() const { return m_statusBarHeight; }
    QString idiom() const { return m_idiom; }
    // In the platform's form: "zh-Hans-CN", "en-US".
    QStringList preferredLanguages() const;
    // "GMT+8", "GMT+5:45", "GMT-3:30", "GMT", built from the local UTC offset.
    QString timeZoneAbbreviation() const;
    QString appName() const { return m_appName; }
    QString appVersion() const { return m_appVersion; }
    // Opens http and https addresses only; anything else is refused.
    bool openURL(const QUrl& url) const;

    void setMainScreenSize(const QSizeF& size) { m_screenSize = size; }
    void setPreferredLanguages(const QStringList& languages) { m_languages = languages; }
    void setUtcOffsetSeconds(std::optional<int> seconds) { m_utcOffset = seconds; }
    void setAppVersion(const QString& version) { m_appVersion = version; }
    // Replaces the system's URL handler (tests record what was opened).
    void setUrlOpener(std::function<bool(const QUrl&)> opener) { m_opener = std::move(opener); }

    static QString abbreviationForOffset(int offsetSeconds);
    static QString platformLanguageName(const QString& bcp47);

private:
    DeviceEnv();

    QSizeF m_screenSize{375, 667};
    double m_statusBarHeight = 20;
    QString m_idiom = QStringLiteral("phone");
    std::optional<QStringList> m_languages;
    std::optional<int> m_utcOffset;
    QString m_appName;
    QString m_appVersion;
    std::function<bool(const QUrl&)> m_opener;
};
