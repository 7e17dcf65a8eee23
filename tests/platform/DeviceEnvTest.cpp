/*
 * Checks what DeviceEnv tells the app about its surroundings: time zone text, language names,
 * screen size, and which addresses it agrees to open. Two of the functions are static and depend
 * on their argument alone. The rest go through the shared instance, whose settings outlast a
 * single test, so a test that needs a certain value sets it first.
 */
#include "platform/DeviceEnv.h"

#include <gtest/gtest.h>

TEST(DeviceEnv, AbbreviationFromUtcOffset)
{
    // Minutes appear only when they are not zero. The sign applies to the whole offset: -12600
    // seconds is -3:30, whereas rounding the hours down would give -4.
    const std::pair<int, const char*> cases[] = {
        { 8 * 3600, "GMT+8" },
        { 5 * 3600 + 45 * 60, "GMT+5:45" },
        { -(3 * 3600 + 30 * 60), "GMT-3:30" },
        { 0, "GMT" },
        { -5 * 3600, "GMT-5" },
        { 14 * 3600, "GMT+14" },
        { 9 * 3600 + 30 * 60, "GMT+9:30" },
        { -12 * 3600, "GMT-12" },
    };
    for (const auto& [offset, text] : cases)
        EXPECT_EQ(DeviceEnv::abbreviationForOffset(offset), QString::fromLatin1(text)) << offset;
}

TEST(DeviceEnv, TimeZoneAbbreviationUsesTheGivenOffset)
{
    DeviceEnv::sharedInstance()->setUtcOffsetSeconds(8 * 3600);
    EXPECT_EQ(DeviceEnv::sharedInstance()->timeZoneAbbreviation(), QStringLiteral("GMT+8"));
    // Clearing the offset goes back to a zone the test does not control, so only the prefix can be
    // checked.
    DeviceEnv::sharedInstance()->setUtcOffsetSeconds(std::nullopt);
    EXPECT_TRUE(DeviceEnv::sharedInstance()->timeZoneAbbreviation().startsWith(QLatin1String("GMT")));
}

TEST(DeviceEnv, OpensOnlyWebAddresses)
{
    QList<QUrl> opened;
    // The opener records addresses instead of starting a browser, which also shows that a refused
    // one never gets this far.
    DeviceEnv::sharedInstance()->setUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    // QUrl lowercases the scheme, so HTTPS passes like https; a relative path has no scheme and is
    // refused.
    const std::pair<const char*, bool> cases[] = {
        { "http://127.0.0.1:8080/app", true },
        { "https://example.org/download", true },
        { "HTTPS://EXAMPLE.ORG/", true },
        { "file:///etc/passwd", false },
        { "ftp://example.org/a", false },
        { "javascript:alert(1)", false },
        { "tel:10086", false },
        { "itms-services://?action=download", false },
        { "/relative/path", false },
        { "", false },
    };
    for (const auto& [address, allowed] : cases) {
        opened.clear();
        const QUrl url(QString::fromLatin1(address));
        EXPECT_EQ(DeviceEnv::sharedInstance()->openURL(url), allowed) << address;
        EXPECT_EQ(opened, allowed ? QList<QUrl> { url } : QList<QUrl> {}) << address;
    }
}

TEST(DeviceEnv, ChineseLanguagesCarryTheirScript)
{
    // The region picks the script, CN for Hans and TW for Hant; a tag that already names its
    // script stays as it is.
    const std::pair<const char*, const char*> cases[] = { { "zh-CN", "zh-Hans-CN" }, { "zh-TW", "zh-Hant-TW" },
        { "zh-Hans-CN", "zh-Hans-CN" }, { "en-US", "en-US" } };
    for (const auto& [bcp47, platform] : cases)
        EXPECT_EQ(DeviceEnv::platformLanguageName(QString::fromLatin1(bcp47)), QString::fromLatin1(platform)) << bcp47;
}

TEST(DeviceEnv, PhoneSizedScreenByDefault)
{
    EXPECT_EQ(DeviceEnv::sharedInstance()->mainScreenSize(), QSizeF(375, 667));
    DeviceEnv::sharedInstance()->setPreferredLanguages({ QStringLiteral("zh-Hans-CN") });
    EXPECT_EQ(DeviceEnv::sharedInstance()->preferredLanguages(), QStringList({ "zh-Hans-CN" }));
}
