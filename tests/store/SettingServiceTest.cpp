// The settings against the tracking server: a refresh mirrors the eight settings in the store, a
// reply without data removes them, a failure leaves them alone.

#include "LoggedInSession.h"

#include "net/MsgWithCodeBase.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "store/SettingService.h"

#include <QJsonObject>

namespace {

// One list of names serves as store keys, as members of the server's settings object and as map
// keys in members(), so the three maps compare equal only when the names match everywhere.
const QStringList kKeys = { "id", "dayall", "endTime", "fortified", "message", "sound", "startTime", "trunk" };

QMap<QString, std::optional<QString>> members()
{
    const SettingService* s = SettingService::sharedInstance();
    return { { "id", s->id() }, { "dayall", s->dayall() }, { "endTime", s->endTime() }, { "fortified", s->fortified() },
        { "message", s->message() }, { "sound", s->sound() }, { "startTime", s->startTime() },
        { "trunk", s->trunk() } };
}

QMap<QString, std::optional<QString>> stored()
{
    // An absent key is kept as an entry holding nullopt, so a removed setting differs from one
    // with an empty text when maps are compared.
    QMap<QString, std::optional<QString>> values;
    for (const QString& key : kKeys)
        values.insert(key, UserDefaults::sharedInstance()->text(key));
    return values;
}

// Settings left by an earlier run, read when the service is created: stored before its first use.
QMap<QString, std::optional<QString>> storeEarlierSettings()
{
    QMap<QString, std::optional<QString>> values;
    for (const QString& key : kKeys) {
        // The value contains its key, such as "earlier sound" for "sound", so two settings read or
        // written under each other's names make the comparison fail.
        UserDefaults::sharedInstance()->setText(key, "earlier " + key);
        values.insert(key, "earlier " + key);
    }
    return values;
}

} // namespace

// Each test starts as a fresh install.
using SettingServiceTest = LoggedInSession;

TEST_F(SettingServiceTest, FreshInstallHasNoSettings)
{
    for (const auto& value : members())
        EXPECT_EQ(value, std::nullopt);
}

TEST_F(SettingServiceTest, RefreshWithoutHandlersMirrorsTheServerSettingsInTheStore)
{
    const QJsonObject server = m_server->world().settings().value(DemoWorld::demoUserId);
    SettingService::sharedInstance()->refreshSettingSuccess(qApp, {}, {});
    // With no handlers to report the end, a key appearing in the store is the signal; the
    // comparisons below expect the other seven to be there by then.
    ASSERT_TRUE(waitUntil([] { return UserDefaults::sharedInstance()->contains("trunk"); }));

    QMap<QString, std::optional<QString>> expected;
    // The expected values are texts, so a JSON number 1 is expected as "1". A member the server
    // lacks would be expected as an empty text, not as nullopt.
    for (const QString& key : kKeys)
        expected.insert(key, server.value(key).toVariant().toString());
    EXPECT_EQ(members(), expected);
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(m_server->lastRequest("getConfigure")->params.value("userId"), DemoWorld::demoUserId);
}

TEST_F(SettingServiceTest, ReplyWithoutDataRemovesTheEightKeys)
{
    const auto earlier = storeEarlierSettings();
    // Proves that the service had loaded the stored values, so the empty members at the end are
    // the work of the refresh and not of a service that never read anything.
    ASSERT_EQ(members(), earlier);

    // The code is 0, so a reply without data still counts as a success and its handler is awaited.
    m_server->forceBody("getConfigure", R"({"code":0,"msg":"ok"})");
    bool succeeded = false;
    SettingService::sharedInstance()->refreshSettingSuccess(qApp, [&] { succeeded = true; }, {});
    ASSERT_TRUE(waitUntil([&] { return succeeded; }));

    for (const QString& key : kKeys) {
        EXPECT_EQ(members().value(key), std::nullopt) << qPrintable(key);
        EXPECT_FALSE(UserDefaults::sharedInstance()->contains(key)) << qPrintable(key);
    }
}

TEST_F(SettingServiceTest, FailureReportsItsTextAndKeepsTheSettings)
{
    const auto earlier = storeEarlierSettings();
    // Watching begins before the request goes out, so the failure text cannot pass unseen.
    watchSettingFailures();

    m_server->forceCode("getConfigure", 8002);
    bool failed = false;
    SettingService::sharedInstance()->refreshSettingSuccess(qApp, {}, [&] { failed = true; });
    ASSERT_TRUE(waitUntil([&] { return failed; }));

    // The expected text is derived from the forced code 8002, so the test does not depend on its
    // wording.
    EXPECT_EQ(reportedFailure(), MsgWithCodeBase::StringWithCode(8002));
    EXPECT_EQ(members(), earlier);
    EXPECT_EQ(stored(), earlier);
}

TEST_F(SettingServiceTest, ExpiredSessionRunsNoHandlerAndShowsNothing)
{
    const auto earlier = storeEarlierSettings();
    watchSettingFailures();
    QObject observer;
    bool expired = false;
    NotificationCenter::sharedInstance()->observe(
        "zuvosessionOut", &observer, [&](const QVariant&) { expired = true; });

    // Code 405 ends in the session notification instead of the failure handler, unlike 8002 in the
    // test above.
    m_server->forceCode("getConfigure", 405);
    bool handled = false;
    // Both handlers set the same flag, so a run of either one fails the test.
    SettingService::sharedInstance()->refreshSettingSuccess(
        qApp, [&] { handled = true; }, [&] { handled = true; });
    // Waiting for the notification shows that the reply was handled; without it the checks below
    // would pass merely because nothing had happened yet.
    ASSERT_TRUE(waitUntil([&] { return expired; }));

    EXPECT_FALSE(handled);
    EXPECT_EQ(reportedFailure(), std::nullopt);
    EXPECT_EQ(stored(), earlier);
}
