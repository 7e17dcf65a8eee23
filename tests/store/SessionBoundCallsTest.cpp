// What a session starts ends with it: a reload of the store still out when the session ends (a
// log-out, an expiry) never reaches the next account's session. And what a confirmed save sent is
// what the store holds, whatever a reload that may not know the save answers.

#include "support/TestSupport.h"

#include "net/ApiRequest.h"
#include "net/ApiTransport.h"
#include "net/NotificationNames.h"
#include "platform/HttpClient.h"
#include "platform/NotificationCenter.h"
#include "platform/PushClient.h"
#include "platform/UserDefaults.h"
#include "server/TrackServer.h"
#include "store/CarListManager.h"
#include "store/SessionService.h"
#include "store/SettingService.h"
#include "store/StorageKeys.h"
#include "store/TSystemConfig.h"

#include <gtest/gtest.h>

#include <QJsonObject>

namespace {

const QString secondAccount = QStringLiteral("13900139000");
const QString secondPassword = QStringLiteral("654321");
const QString getConfigure = QStringLiteral("getConfigure");
const QString getCarList = QStringLiteral("getCarList");

enum class SessionEnd { LogOut, Expiry };

// A reload of the store and what the second account's own values of it are.
struct Reload
{
    const char* name;
    QString method;
    std::function<void(QObject* context, std::function<void()> ended)> start;
    // The store's values of this reload, and those of the second account.
    std::function<QStringList()> held;
    QStringList second;
    // Saves what this reload loads and waits for the answer; the store's values a save changes,
    // and what they are after this one.
    std::function<void()> save;
    std::function<QStringList()> savable;
    QStringList saved;
};

QStringList settingValues()
{
    const SettingService* s = SettingService::sharedInstance();
    return { s->id().value_or("<none>"), s->sound().value_or("<none>"), s->fortified().value_or("<none>"),
        s->trunk().value_or("<none>") };
}

QStringList vehicleValues()
{
    QStringList values;
    for (const CarData& car : CarListManager::sharedInstance()->carArray())
        values.append(car.imei.value_or("<none>"));
    values.append(QStringLiteral("tags:"));
    const QSet<QString> tags = PushClient::sharedInstance()->tags().value_or(QSet<QString>());
    QStringList sorted(tags.cbegin(), tags.cend());
    sorted.sort();
    return values + sorted;
}

void PrintTo(const Reload& r, std::ostream* out)
{
    *out << r.name;
}

QStringList carNames()
{
    QStringList names;
    for (const CarData& car : CarListManager::sharedInstance()->carArray()) {
        if (car.imei == DemoWorld::carImei)
            names.append(car.plateNum.value_or("<none>"));
        names.append(car.deviceName.value_or("<none>"));
    }
    return names;
}

const Reload reloads[] = {
    { "Settings", getConfigure,
        [](QObject* context, std::function<void()> ended) {
            SettingService::sharedInstance()->refreshSettingSuccess(context, ended, ended);
        },
        settingValues, { "77", "0", "0", "0" },
        [] {
            bool answered = false;
            SettingService::sharedInstance()->saveSafetySettings(
                qApp, "0", "0", [&](const StringPackage&) { answered = true; }, [&](const ApiFailure&) {});
            ASSERT_TRUE(waitUntil([&] { return answered; }));
        },
        settingValues, { "21", "1", "0", "0" } },
    { "VehicleList", getCarList,
        [](QObject* context, std::function<void()> ended) {
            CarListManager::sharedInstance()->refreshCarListSuccess(context, ended, ended);
        },
        vehicleValues, { DemoWorld::spareCarImei, "tags:", DemoWorld::spareCarImei },
        [] {
            bool answered = false;
            CarListManager::sharedInstance()->saveCarEdit(qApp, { DemoWorld::carImei, "plate", "Renamed car", {} },
                [&](const BasePackage&) { answered = true; }, [&](const ApiFailure&) {});
            ASSERT_TRUE(waitUntil([&] { return answered; }));
        },
        carNames, { "plate", "Renamed car", QString::fromUtf8("电动车") } },
};

class SessionBoundCallsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_server = startTrackServer();
        NotificationCenter::sharedInstance()->observe(
            NotificationNames::sessionOut, &m_observer, [this](const QVariant&) { ++m_expiries; });
        // The second account: its own settings and its own vehicle.
        DemoWorld& world = m_server->world();
        const QString id = world.createAccount(secondAccount, secondPassword).id;
        world.settings()[id] = QJsonObject { { "id", "77" }, { "sound", "0" }, { "fortified", "0" }, { "trunk", "0" },
            { "message", "1" }, { "dayall", "1" }, { "startTime", "00:00" }, { "endTime", "00:00" } };
        world.vehicle(DemoWorld::spareCarImei)->ownerId = id;
    }

    // Logs in through the session, vehicle list included; false when it did not succeed in time.
    static bool logIn(const QString& account, const QString& password)
    {
        bool succeeded = false;
        SessionService::sharedInstance()->login(
            qApp, account, password, [&] { succeeded = true; }, [](const ApiFailure&) {});
        return waitUntil([&] { return succeeded; });
    }

    static bool reload(const Reload& r)
    {
        bool ended = false;
        r.start(qApp, [&] { ended = true; });
        return waitUntil([&] { return ended; });
    }

    // Another call of the session meets the expiry.
    void expireElsewhere()
    {
        const int before = m_expiries;
        m_server->forceCode(QStringLiteral("getMsgUnReadCount"), 405);
        ApiRequest::doGetMsgUnReadCount(qApp, DemoWorld::demoUserId, {}, {});
        ASSERT_TRUE(waitUntil([&] { return m_expiries > before; }));
    }

    void endSession(SessionEnd end)
    {
        if (end == SessionEnd::LogOut)
            SessionService::sharedInstance()->logOut();
        else
            expireElsewhere();
    }

    TrackServer* m_server = nullptr;
    QObject m_observer;
    int m_expiries = 0;
};

struct HeldCase
{
    Reload reload;
    SessionEnd end;
};

void PrintTo(const HeldCase& c, std::ostream* out)
{
    *out << c.reload.name << (c.end == SessionEnd::LogOut ? " past a log-out" : " past an expiry");
}

std::vector<HeldCase> heldCases()
{
    std::vector<HeldCase> cases;
    for (const Reload& r : reloads) {
        for (SessionEnd end : { SessionEnd::LogOut, SessionEnd::Expiry })
            cases.push_back({ r, end });
    }
    return cases;
}

} // namespace

class ReloadHeldPastTheSession : public SessionBoundCallsTest, public ::testing::WithParamInterface<HeldCase>
{
};

// The first account's reload is answered only once the second account has logged in and loaded its
// own values.
TEST_P(ReloadHeldPastTheSession, NeverReachesTheNextAccount)
{
    const auto& [r, end] = GetParam();
    ASSERT_TRUE(logIn(DemoWorld::demoAccount, DemoWorld::demoPassword));
    m_server->forceHold(r.method);
    r.start(qApp, {});
    ASSERT_TRUE(waitUntil([&] { return m_server->heldCount() == 1; }));

    endSession(end);
    ASSERT_TRUE(logIn(secondAccount, secondPassword));
    ASSERT_TRUE(reload(r));
    const QStringList own = r.held();

    ASSERT_EQ(own, r.second);

    m_server->releaseHeld();
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(r.held(), own);
}

INSTANTIATE_TEST_SUITE_P(Store, ReloadHeldPastTheSession, ::testing::ValuesIn(heldCases()),
    [](const ::testing::TestParamInfo<HeldCase>& info) {
        return std::string(info.param.reload.name) + (info.param.end == SessionEnd::LogOut ? "_LogOut" : "_Expiry");
    });

// The login's own vehicle list is the new session's first call: an expiry that a call of the session
// before meets meanwhile is that session's, and leaves the login to finish.
TEST_F(SessionBoundCallsTest, AnExpiryOfTheSessionBeforeLeavesTheNextLoginToFinish)
{
    ASSERT_TRUE(logIn(DemoWorld::demoAccount, DemoWorld::demoPassword));
    SessionService::sharedInstance()->logOut();
    m_server->forceHold(getCarList);
    bool succeeded = false;
    SessionService::sharedInstance()->login(
        qApp, secondAccount, secondPassword, [&] { succeeded = true; }, [](const ApiFailure&) {});
    ASSERT_TRUE(waitUntil([&] { return m_server->heldCount() == 1; }));

    NotificationCenter::sharedInstance()->post(NotificationNames::sessionOut);
    m_server->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return succeeded; }));
    EXPECT_EQ(vehicleValues(), QStringList({ DemoWorld::spareCarImei, "tags:", DemoWorld::spareCarImei }));
}

class SaveTakenWhileAReloadIsOut : public SessionBoundCallsTest, public ::testing::WithParamInterface<Reload>
{
};

// A reload sent before the save may not know it: its answer leaves what the save sent. The next
// reload is taken again.
TEST_P(SaveTakenWhileAReloadIsOut, KeepsWhatTheSaveSent)
{
    const Reload& r = GetParam();
    ASSERT_TRUE(logIn(DemoWorld::demoAccount, DemoWorld::demoPassword));
    ASSERT_TRUE(reload(r));
    const QStringList before = r.savable();
    const DemoWorld unsaved = m_server->world();
    m_server->forceHold(r.method);
    r.start(qApp, {});
    ASSERT_TRUE(waitUntil([&] { return m_server->heldCount() == 1; }));

    r.save();
    EXPECT_EQ(r.savable(), r.saved) << "taken at once";
    m_server->releaseHeld();
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(r.savable(), r.saved) << "not undone by the reload sent before the save";

    m_server->world() = unsaved; // changed behind the client's back
    ASSERT_TRUE(reload(r));
    EXPECT_EQ(r.savable(), before);
}

INSTANTIATE_TEST_SUITE_P(Store, SaveTakenWhileAReloadIsOut, ::testing::ValuesIn(reloads),
    [](const ::testing::TestParamInfo<Reload>& info) { return std::string(info.param.name); });

class NextAccountsOwnLoadFails : public SessionBoundCallsTest, public ::testing::WithParamInterface<HeldCase>
{
};

// The second account's own load fails: it holds nothing, not what the first account had loaded.
TEST_P(NextAccountsOwnLoadFails, ItHoldsNothingOfTheFirst)
{
    const auto& [r, end] = GetParam();
    ASSERT_TRUE(logIn(DemoWorld::demoAccount, DemoWorld::demoPassword));
    ASSERT_TRUE(reload(r));
    const QStringList first = r.held();

    endSession(end);
    m_server->forceCode(r.method, 2006); // the login's own list is a reload of the vehicle list
    ASSERT_TRUE(logIn(secondAccount, secondPassword));
    if (r.method != getCarList) {
        m_server->forceCode(r.method, 2006);
        ASSERT_TRUE(reload(r));
    }

    const QStringList held = r.held();
    for (const QString& value : first) {
        if (value != QStringLiteral("tags:")) {
            EXPECT_FALSE(held.contains(value)) << qPrintable(value) << " of the first account is held";
        }
    }
    EXPECT_NE(CarListManager::sharedInstance()->currentImei(), DemoWorld::carImei) << "the first account's device is chosen";
}

INSTANTIATE_TEST_SUITE_P(Store, NextAccountsOwnLoadFails, ::testing::ValuesIn(heldCases()),
    [](const ::testing::TestParamInfo<HeldCase>& info) {
        return std::string(info.param.reload.name)
            + (info.param.end == SessionEnd::LogOut ? "_PastALogOut" : "_PastAnExpiry");
    });

// A save still out when its session ends applies nothing, even when its answer is already in
// before the save has gone.
TEST_F(SessionBoundCallsTest, ASaveAnsweredAfterItsSessionEndedAppliesNothing)
{
    ASSERT_TRUE(logIn(DemoWorld::demoAccount, DemoWorld::demoPassword));
    ASSERT_TRUE(reload(reloads[0]));
    const QStringList before = settingValues();
    m_server->forceHold(QStringLiteral("editConfigure"));
    bool shown = false;
    SettingService::sharedInstance()->saveSafetySettings(
        qApp, "0", "0", [&](const StringPackage&) { shown = true; }, [&](const ApiFailure&) { shown = true; });
    ASSERT_TRUE(waitUntil([&] { return m_server->heldCount() == 1; }));
    ASSERT_NE(before, QStringList({ "21", "1", "0", "0" })) << "the save must change something";

    m_server->releaseHeld();
    SessionService::sharedInstance()->logOut();
    // The answer is handled before the loop gets round to deleting what the log-out ended.
    QDeadlineTimer limit(5000);
    while (HttpClient::pendingCount() > 0 && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    ASSERT_EQ(HttpClient::pendingCount(), 0);
    EXPECT_EQ(settingValues(), before);
    EXPECT_FALSE(shown);
}

namespace {

// What an earlier run of the client left in the store: whose it was, as this build notes it or as
// an older one left it (the stored user name only), and whether the account logging in now is that one.
struct EarlierRun
{
    const char* name;
    bool ownerNoted;
    bool sameAccount;
};

void PrintTo(const EarlierRun& c, std::ostream* out)
{
    *out << c.name;
}

} // namespace

class AfterARestart : public SessionBoundCallsTest, public ::testing::WithParamInterface<EarlierRun>
{
};

// The process starts over the first account's settings and chosen device; the account that logs in
// then has its settings reload fail. Another account holds nothing of the first; the same keeps it.
TEST_P(AfterARestart, OnlyTheSameAccountFindsItsData)
{
    const EarlierRun& c = GetParam();
    // A start: nothing asked of the server yet, no user known, the settings read from the store
    // when first used.
    if (TSystemConfig::sharedInstance()->user() || ApiTransport::successfulReplies() > 0)
        GTEST_SKIP() << "runs only where the process's objects are fresh";
    UserDefaults* defaults = UserDefaults::sharedInstance();
    const QStringList first = { "21", "1", "1", "1" };
    for (const auto& [key, value] : { std::pair { "id", "21" }, { "sound", "1" }, { "fortified", "1" }, { "trunk", "1" } })
        defaults->setText(key, value);
    defaults->setText(StorageKeys::currentImei, DemoWorld::carImei);
    if (c.ownerNoted)
        defaults->setText(StorageKeys::dataOwner, DemoWorld::demoUserId);
    else
        defaults->setText(StorageKeys::userName, DemoWorld::demoAccount);
    ASSERT_EQ(settingValues(), first) << "read from the store when first used";

    m_server->forceCode(getConfigure, 2006);
    ASSERT_TRUE(c.sameAccount ? logIn(DemoWorld::demoAccount, DemoWorld::demoPassword)
                              : logIn(secondAccount, secondPassword));
    bool ended = false;
    SettingService::sharedInstance()->refreshSettingSuccess(qApp, [&] { ended = true; }, [&] { ended = true; });
    ASSERT_TRUE(waitUntil([&] { return ended; }));

    if (c.sameAccount) {
        EXPECT_EQ(settingValues(), first);
        EXPECT_EQ(defaults->text(StorageKeys::currentImei), DemoWorld::carImei);
        return;
    }
    EXPECT_EQ(settingValues(), QStringList({ "<none>", "<none>", "<none>", "<none>" }));
    EXPECT_NE(CarListManager::sharedInstance()->currentImei(), DemoWorld::carImei);
    EXPECT_FALSE(defaults->text(StorageKeys::currentImei).has_value());
}

INSTANTIATE_TEST_SUITE_P(Store, AfterARestart,
    ::testing::Values(EarlierRun { "AnotherAccount", true, false }, EarlierRun { "SameAccount", true, true },
        EarlierRun { "AnotherAccountOverAnOlderBuildsData", false, false },
        EarlierRun { "SameAccountOverAnOlderBuildsData", false, true }),
    [](const ::testing::TestParamInfo<EarlierRun>& info) { return std::string(info.param.name); });
