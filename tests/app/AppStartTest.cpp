// Start-up, guide, login screen, silent login and session expiry, end to end against the local
// tracking server.

#include "AppShellFixture.h"

#include "app/LaunchViewController.h"
#include "app/LeadViewController.h"
#include "app/LeftMenuViewController.h"
#include "app/LoginViewController.h"
#include "lock/CoreArchive.h"
#include "lock/QXLockVC.h"
#include "net/ApiTransport.h"
#include "net/MsgWithCodeBase.h"
#include "platform/NotificationCenter.h"
#include "platform/PushClient.h"
#include "platform/map/MapManager.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TextField.h"
#include "store/SessionService.h"
#include "store/StorageKeys.h"
#include "store/TSystemConfig.h"
#include "vehicle/HomeViewController.h"
#include "vehicle/NoDeviceView.h"
#include "vehicle/VehicleStatePoller.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUuid>

namespace {

const QString kAccount = DemoWorld::demoAccount;

// A store that counts the reads the main thread waits for; reads handed over later are not counted.
class CountingSecureStore final : public SecureStore
{
public:
    void setText(const QString& name, const QString& value) override { m_items.setText(name, value); }
    std::optional<QString> text(const QString& name) override
    {
        ++waitedReads;
        return m_items.text(name);
    }
    void remove(const QString& name) override { m_items.remove(name); }
    void readText(const QString& name, QObject* context, TextHandler done) override
    {
        m_items.readText(name, context, std::move(done));
    }

    int waitedReads = 0;

private:
    MemorySecureStore m_items;
};
const QString kPassword = QStringLiteral("123456");

} // namespace

class AppStartTest : public AppShellFixture
{
protected:
    // The no-device panel on the window, while it shows.
    NoDeviceView* noDeviceView() const
    {
        for (NoDeviceView* panel : m_delegate->window()->overlayLayer()->findChildren<NoDeviceView*>()) {
            if (!panel->isHidden())
                return panel;
        }
        return nullptr;
    }

    HomeViewController* home() const
    {
        return qobject_cast<HomeViewController*>(m_delegate->HomeNavViewController()->viewControllers().value(0));
    }

    int polls() const
    {
        return requestCount(QStringLiteral("getCarDeviceState")) + requestCount(QStringLiteral("getHeartbeat"));
    }

    static QXLockVC* presentedLock(DrawerController* container)
    {
        auto* stack = container ? qobject_cast<NavigationController*>(container->presentedViewController()) : nullptr;
        return stack ? qobject_cast<QXLockVC*>(stack->topViewController()) : nullptr;
    }
};

// What is written to the log while run runs.
QStringList logOf(const std::function<void()>& run)
{
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { messages << m; });
    run();
    qInstallMessageHandler(previous);
    return messages;
}

TEST_F(AppStartTest, StartUpStartsTheMapManagerWithTheKeyAndTheMapServicesOfTheSettings)
{
    BuiltInSettings::setValue(BuiltInSettings::MapKey, QStringLiteral("Zx81Yw72Vu63Ts54Rq45Po36"));
    BuiltInSettings::setValue(BuiltInSettings::MapTilesOff, QStringLiteral("yes"));
    // The manager starts once the first frame is out.
    const QStringList log = logOf([this] {
        launch();
        EXPECT_TRUE(waitUntil([this] { return m_delegate->mapManager() != nullptr; }));
    });

    MapManager* manager = MapManager::sharedInstance();
    EXPECT_EQ(m_delegate->mapManager(), manager);
    EXPECT_TRUE(manager->isStarted());
    EXPECT_EQ(manager->key(), QStringLiteral("Zx81Yw72Vu63Ts54Rq45Po36"));
    EXPECT_EQ(manager->settings().tileUrl, BuiltInSettings::value(BuiltInSettings::MapTileUrl));
    EXPECT_TRUE(manager->settings().tilesOff);
    EXPECT_EQ(manager->settings().geocodingUrl, BuiltInSettings::value(BuiltInSettings::GeocodingUrl));
    EXPECT_EQ(manager->settings().routingUrl, BuiltInSettings::value(BuiltInSettings::RoutingUrl));
    EXPECT_TRUE(log.filter(QStringLiteral("manager start failed!")).isEmpty()) << log.join('\n').toStdString();
}

TEST_F(AppStartTest, ARefusedMapKeyIsLoggedAndStartUpGoesOn)
{
    BuiltInSettings::setValue(BuiltInSettings::MapKey, QStringLiteral("not a key!"));
    const QStringList log = logOf([this] {
        launch();
        EXPECT_TRUE(waitUntil([this] { return m_delegate->mapManager() != nullptr; }));
    });

    EXPECT_FALSE(MapManager::sharedInstance()->isStarted());
    EXPECT_EQ(log.filter(QStringLiteral("manager start failed!")).size(), 1) << log.join('\n').toStdString();
    EXPECT_NE(rootAs<LeadViewController>(), nullptr);
}

TEST_F(AppStartTest, FirstLaunchShowsTheGuideEvenWithStoredCredentials)
{
    storeCredentials(kAccount, kPassword);
    launch();

    EXPECT_NE(rootAs<LeadViewController>(), nullptr);
    EXPECT_TRUE(m_delegate->window()->isVisible());
    EXPECT_EQ(requestCount(QStringLiteral("login")), 0);
}

TEST_F(AppStartTest, GuidePagesMoveTheIndicatorAndExperienceShowsTheLoginScreen)
{
    launch();
    auto* guide = rootAs<LeadViewController>();
    ASSERT_NE(guide, nullptr);
    QScrollBar* scroll = guide->imageScrollView()->horizontalScrollBar();
    const int pageWidth = guide->imageScrollView()->viewport()->width();

    scroll->setValue(pageWidth);
    EXPECT_TRUE(guide->pageControl()->isVisible());
    EXPECT_EQ(guide->pageControl()->currentPage(), 1);
    scroll->setValue(3 * pageWidth);
    EXPECT_FALSE(guide->pageControl()->isVisible());
    scroll->setValue(2 * pageWidth);
    EXPECT_TRUE(guide->pageControl()->isVisible());
    EXPECT_EQ(guide->pageControl()->currentPage(), 2);

    scroll->setValue(3 * pageWidth);
    QTest::mouseClick(guide->experienceButton(), Qt::LeftButton);
    waitForIdle();

    EXPECT_NE(loginScreen(), nullptr);
    EXPECT_TRUE(rootAs<NavigationController>()->isNavigationBarHidden());
    EXPECT_TRUE(UserDefaults::sharedInstance()->boolValue(QStringLiteral("Tracker")));
}

TEST_F(AppStartTest, LaterLaunchWithoutStoredPasswordShowsTheLoginScreenWithTheAccount)
{
    setGuideSeen();
    storeCredentials(kAccount, std::nullopt);
    launch();

    ASSERT_NE(loginScreen(), nullptr);
    EXPECT_EQ(loginScreen()->userNameField()->text(), kAccount);
    EXPECT_TRUE(loginScreen()->passwordField()->text().isEmpty());
    EXPECT_EQ(requestCount(QStringLiteral("login")), 0);
}

// The first screen follows the note that a password is stored; when the secure store has lost it,
// the splash's login finds none and the login screen follows without a request.
TEST_F(AppStartTest, APasswordNotedButLostByTheSecureStoreEndsOnTheLoginScreen)
{
    setGuideSeen();
    storeCredentials(kAccount, std::nullopt);
    UserDefaults::sharedInstance()->setBool(QStringLiteral("passwordStored"), true);
    launch();

    ASSERT_TRUE(waitUntil([this] { return loginScreen() != nullptr; }));
    EXPECT_EQ(loginScreen()->userNameField()->text(), kAccount);
    EXPECT_EQ(requestCount(QStringLiteral("login")), 0);
}

TEST_F(AppStartTest, AnEmptyFieldGivesTheTwoSecondToastAndSendsNothing)
{
    setGuideSeen();
    launch();
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    QTest::keyClicks(login->userNameField(), kAccount);

    QTest::mouseClick(login->loginBtn(), Qt::LeftButton);
    waitForIdle();

    EXPECT_EQ(toastText(), L(QStringLiteral("Password and usename can not be null")));
    manualClock()->advance(1.9);
    EXPECT_FALSE(toastText().isEmpty());
    manualClock()->advance(0.6); // the end of the time and the fade
    waitForIdle();
    EXPECT_TRUE(toastText().isEmpty());
    EXPECT_EQ(requestCount(QStringLiteral("login")), 0);
}

TEST_F(AppStartTest, AGoodLoginStoresTheCredentialsAndShowsHomeAfterTheResult)
{
    setGuideSeen();
    launch();
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    QTest::keyClicks(login->userNameField(), kAccount);
    QTest::keyClicks(login->passwordField(), kPassword);

    QTest::keyClick(login->passwordField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return resultText() == L(QStringLiteral("Logon success")); }));

    EXPECT_EQ(UserDefaults::sharedInstance()->text(QStringLiteral("userName")), kAccount);
    EXPECT_EQ(SecureStore::sharedInstance()->text(QStringLiteral("password")), kPassword);
    EXPECT_TRUE(UserDefaults::sharedInstance()->boolValue(QStringLiteral("show or not")));
    ASSERT_TRUE(TSystemConfig::sharedInstance()->user().has_value());
    EXPECT_EQ(requestCount(QStringLiteral("getCarList")), 1);

    manualClock()->advance(1.4);
    EXPECT_NE(loginScreen(), nullptr);
    manualClock()->advance(0.2);
    waitForIdle();
    auto* container = rootAs<DrawerController>();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->contentViewController(), m_delegate->HomeNavViewController());
    EXPECT_NE(qobject_cast<HomeViewController*>(m_delegate->HomeNavViewController()->topViewController()), nullptr);
}

TEST_F(AppStartTest, AWrongLoginShowsTheFailureAndStays)
{
    setGuideSeen();
    launch();
    LoginViewController* login = loginScreen();
    QTest::keyClicks(login->userNameField(), kAccount);
    QTest::keyClicks(login->passwordField(), QStringLiteral("wrong1"));

    QTest::mouseClick(login->loginBtn(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] {
        return resultText() == L(QStringLiteral("Incorrect password"))
            || resultText() == L(QStringLiteral("Incorrect username or password"));
    }));
    manualClock()->advance(3);
    waitForIdle();

    EXPECT_EQ(loginScreen(), login);
    EXPECT_FALSE(SecureStore::sharedInstance()->text(QStringLiteral("password")).has_value());
}

TEST_F(AppStartTest, ARestartWithStoredCredentialsLogsInSilentlyAndAsksForThePattern)
{
    setGuideSeen();
    storeCredentials(kAccount, kPassword);
    UserDefaults::sharedInstance()->setBool(QStringLiteral("show or not"), true);
    CoreArchive::setStr(QStringLiteral("0-1-2-5-8"), kAccount);
    startApp();
    auto* splash = rootAs<LaunchViewController>();
    ASSERT_NE(splash, nullptr);
    // The splash picture covers the whole screen, not the size the view had when it was built.
    auto* picture = splash->view()->findChild<QLabel*>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->geometry(), m_delegate->window()->rect());
    EXPECT_EQ(picture->pixmap().deviceIndependentSize().toSize(), m_delegate->window()->size());

    ASSERT_TRUE(waitUntil([this] { return rootAs<DrawerController>() != nullptr; }));
    EXPECT_FALSE(UserDefaults::sharedInstance()->boolValue(QStringLiteral("show or not")));
    EXPECT_TRUE(TSystemConfig::sharedInstance()->user().has_value());
    auto* lockStack = qobject_cast<NavigationController*>(rootAs<DrawerController>()->presentedViewController());
    ASSERT_NE(lockStack, nullptr);
    EXPECT_NE(qobject_cast<QXLockVC*>(lockStack->topViewController()), nullptr);

    // Coming back to the foreground with the lock still up presents no second one.
    m_delegate->applicationDidEnterBackground();
    m_delegate->applicationWillEnterForeground();
    waitForIdle();
    EXPECT_EQ(rootAs<DrawerController>()->presentedViewController(), lockStack);
}

// Whether a pattern is stored is known without waiting for the secure store, as whether a password
// is: the way from the splash to the lock over home reads nothing the main thread waits for.
TEST_F(AppStartTest, TheSilentLoginAndTheLockWaitForNoSecureStoreRead)
{
    SecureStore::setSharedInstance(std::make_unique<CountingSecureStore>());
    auto* store = static_cast<CountingSecureStore*>(SecureStore::sharedInstance());
    setGuideSeen();
    storeCredentials(kAccount, kPassword);
    UserDefaults::sharedInstance()->setBool(StorageKeys::passwordStored, true);
    CoreArchive::setStr(QStringLiteral("0-1-2-5-8"), kAccount);
    store->waitedReads = 0;

    startApp();
    ASSERT_TRUE(waitUntil([this] { return rootAs<DrawerController>() != nullptr; }));
    waitForIdle();
    EXPECT_NE(presentedLock(rootAs<DrawerController>()), nullptr);
    EXPECT_EQ(store->waitedReads, 0);

    // Without the note (data from before it was kept) the store is asked once, and then known.
    UserDefaults::sharedInstance()->remove(StorageKeys::patternStored(kAccount));
    EXPECT_TRUE(QXLockVC::hasPwd());
    EXPECT_TRUE(QXLockVC::hasPwd());
    EXPECT_EQ(store->waitedReads, 1);
    CoreArchive::removeStrForKey(kAccount);
    EXPECT_FALSE(QXLockVC::hasPwd());
    EXPECT_EQ(store->waitedReads, 1);
}

// With data from before the notes were kept (an upgrade), the first start asks the store on the
// main thread only whether a password is stored, before its first frame; the silent login reads the
// password and the pattern as reads handed over, and notes both, so that the lock over home and
// every later start ask nothing.
TEST_F(AppStartTest, AStartWithDataFromBeforeTheNotesWaitsOnceAndNotesWhatItFound)
{
    SecureStore::setSharedInstance(std::make_unique<CountingSecureStore>());
    auto* store = static_cast<CountingSecureStore*>(SecureStore::sharedInstance());
    UserDefaults* defaults = UserDefaults::sharedInstance();
    setGuideSeen();
    storeCredentials(kAccount, kPassword);
    store->setText(kAccount, QStringLiteral("0-1-2-5-8"));
    ASSERT_FALSE(defaults->contains(StorageKeys::passwordStored));
    ASSERT_FALSE(defaults->contains(StorageKeys::patternStored(kAccount)));

    startApp();
    ASSERT_TRUE(waitUntil([this] { return rootAs<DrawerController>() != nullptr; }));
    waitForIdle();
    EXPECT_NE(presentedLock(rootAs<DrawerController>()), nullptr);
    EXPECT_EQ(store->waitedReads, 1);
    EXPECT_TRUE(defaults->contains(StorageKeys::passwordStored));
    EXPECT_TRUE(defaults->boolValue(StorageKeys::passwordStored));
    EXPECT_TRUE(defaults->contains(StorageKeys::patternStored(kAccount)));
    EXPECT_TRUE(defaults->boolValue(StorageKeys::patternStored(kAccount)));

    // What a later start and the lock ask is known.
    EXPECT_TRUE(SessionService::sharedInstance()->hasStoredCredentials());
    EXPECT_TRUE(QXLockVC::hasPwd());
    EXPECT_EQ(store->waitedReads, 1);
}

// "show or not" spares the lock only right after a login from the login screen, not on the way back.
TEST_F(AppStartTest, ReturningToTheForegroundAsksForThePatternEvenAfterALoginFromTheLoginScreen)
{
    setGuideSeen();
    launch();
    CoreArchive::setStr(QStringLiteral("0-1-2-5-8"), kAccount);
    logInAndShowHome(); // the login sets "show or not"

    auto* container = rootAs<DrawerController>();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->presentedViewController(), nullptr);

    m_delegate->applicationDidEnterBackground();
    m_delegate->applicationWillEnterForeground();
    waitForIdle();
    auto* lockStack = qobject_cast<NavigationController*>(container->presentedViewController());
    ASSERT_NE(lockStack, nullptr);
    EXPECT_NE(qobject_cast<QXLockVC*>(lockStack->topViewController()), nullptr);
}

TEST_F(AppStartTest, AWrongStoredPasswordEndsOnTheLoginScreenWithTheFieldsFilled)
{
    setGuideSeen();
    storeCredentials(kAccount, QStringLiteral("stale-password"));
    launch();

    ASSERT_TRUE(waitUntil([this] { return loginScreen() != nullptr; }));
    EXPECT_EQ(loginScreen()->userNameField()->text(), kAccount);
    EXPECT_EQ(loginScreen()->passwordField()->text(), QStringLiteral("stale-password"));
    EXPECT_EQ(requestCount(QStringLiteral("login")), 1);
}

TEST_F(AppStartTest, ASilentLoginWithoutStoredCredentialsShowsTheLoginScreenWithoutARequest)
{
    setGuideSeen();
    launch();
    storeCredentials(kAccount, std::nullopt);
    bool finished = false;

    LaunchViewController().login([&finished] { finished = true; });

    EXPECT_TRUE(finished);
    EXPECT_NE(loginScreen(), nullptr);
    EXPECT_EQ(requestCount(QStringLiteral("login")), 0);
}

TEST_F(AppStartTest, SessionExpiryTearsDownOnceIn30Seconds)
{
    launchIntoContainer(kAccount, kPassword);
    QPointer<DrawerController> firstContainer = rootAs<DrawerController>();
    QPointer<ViewController> firstHome = m_delegate->HomeNavViewController()->topViewController();
    QPointer<LeftMenuViewController> menu = m_delegate->leftDrawerViewController();

    manualClock()->advance(5);
    ASSERT_TRUE(waitUntil([&] { return polls() > 0; }));

    NotificationCenter::sharedInstance()->post(QStringLiteral("zuvosessionOut"));
    waitForIdle();
    EXPECT_NE(loginScreen(), nullptr);
    EXPECT_TRUE(firstContainer.isNull());
    EXPECT_TRUE(firstHome.isNull());
    EXPECT_EQ(m_delegate->leftDrawerViewController(), menu.data());
    // The released home screen polls no more.
    m_server->clearRequests();
    manualClock()->advance(12);
    waitForIdle();
    EXPECT_EQ(polls(), 0);

    m_delegate->showController(0);
    manualClock()->advance(10);
    NotificationCenter::sharedInstance()->post(QStringLiteral("zuvosessionOut"));
    waitForIdle();
    EXPECT_NE(rootAs<DrawerController>(), nullptr);

    manualClock()->advance(21);
    NotificationCenter::sharedInstance()->post(QStringLiteral("zuvosessionOut"));
    waitForIdle();
    EXPECT_NE(loginScreen(), nullptr);
}

TEST_F(AppStartTest, TheSessionExpiryTextStartsOneSilentLoginAtATime)
{
    launchIntoContainer(kAccount, kPassword);
    m_delegate->showController(1);
    m_server->clearRequests();

    MsgWithCodeBase::StringWithCode(405);
    MsgWithCodeBase::StringWithCode(405);
    ASSERT_TRUE(waitUntil([this] { return rootAs<DrawerController>() != nullptr; }));

    EXPECT_EQ(requestCount(QStringLiteral("login")), 1);
    EXPECT_FALSE(MsgWithCodeBase::silentLoginRunning());
}

TEST_F(AppStartTest, AnUnknownIndexKeepsTheRoot)
{
    setGuideSeen();
    launch();
    ViewController* before = root();

    m_delegate->showController(5);

    EXPECT_EQ(root(), before);
    EXPECT_TRUE(m_delegate->window()->isVisible());
}

TEST_F(AppStartTest, DeallocNavBuildsEverythingAnew)
{
    launchIntoContainer(kAccount, kPassword);
    QPointer<DrawerController> container = rootAs<DrawerController>();
    QPointer<LeftMenuViewController> menu = m_delegate->leftDrawerViewController();
    QPointer<NavigationController> home = m_delegate->HomeNavViewController();

    m_delegate->deallocNav();
    m_delegate->showController(1);
    waitForIdle();
    EXPECT_TRUE(container.isNull());
    EXPECT_TRUE(menu.isNull());
    EXPECT_TRUE(home.isNull());

    m_delegate->showController(0);
    EXPECT_NE(rootAs<DrawerController>(), nullptr);
    EXPECT_NE(m_delegate->leftDrawerViewController(), nullptr);
}

// Home's log-out (no device: the panel's button, confirmed) forgets the password, empties the
// push tags and lands on the login screen with the account filled and the password empty.
TEST_F(AppStartTest, LoggingOutOfHomeLandsOnTheLoginScreenWithThePasswordForgotten)
{
    setGuideSeen();
    launch();
    m_server->forceBody(QStringLiteral("getCarList"), R"({"code":0,"msg":"ok","data":[]})");
    logInFromTheLoginScreen(kAccount, kPassword);
    ASSERT_NE(home(), nullptr);
    ASSERT_TRUE(waitUntil([this] { return noDeviceView() != nullptr; }));
    PushClient::sharedInstance()->setTags({ DemoWorld::carImei });
    QPointer<HomeViewController> loggedOutHome = home();

    QTest::mouseClick(noDeviceView()->logoutButton(), Qt::LeftButton);
    ASSERT_NE(AlertView::current(), nullptr);
    AlertView::current()->clickButtonAtIndex(1);
    waitForIdle();

    ASSERT_NE(loginScreen(), nullptr);
    EXPECT_EQ(loginScreen()->userNameField()->text(), kAccount);
    EXPECT_TRUE(loginScreen()->passwordField()->text().isEmpty());
    EXPECT_FALSE(SecureStore::sharedInstance()->text(QStringLiteral("password")).has_value());
    EXPECT_EQ(PushClient::sharedInstance()->tags(), QSet<QString>());
    EXPECT_TRUE(loggedOutHome.isNull());
}

// The vehicle list failing right after a login does not keep the user from home, whether the
// login came from the login screen or was a silent one.
TEST_F(AppStartTest, AFailedVehicleListAfterALoginStillGoesHome)
{
    setGuideSeen();
    launch();
    m_server->forceHttpStatus(QStringLiteral("getCarList"), 500);
    logInFromTheLoginScreen(kAccount, kPassword);
    EXPECT_EQ(requestCount(QStringLiteral("getCarList")), 1);

    m_delegate->showController(1);
    m_server->forceCode(QStringLiteral("getCarList"), 2006);
    bool finished = false;
    LaunchViewController::login([&finished] { finished = true; });
    waitForIdle();
    EXPECT_TRUE(finished);
    EXPECT_EQ(requestCount(QStringLiteral("getCarList")), 2);
    EXPECT_NE(rootAs<DrawerController>(), nullptr);
}

// A status poll answered with 405 logs in silently; back on home the gesture lock is asked for
// when a pattern is stored.
TEST_F(AppStartTest, AnExpiredPollLogsInSilentlyAndAsksForThePattern)
{
    setGuideSeen();
    launch();
    logInFromTheLoginScreen(kAccount, kPassword);
    EXPECT_EQ(presentedLock(rootAs<DrawerController>()), nullptr); // a login from the login screen spares it
    CoreArchive::setStr(QStringLiteral("0-1-2-5-8"), kAccount);

    m_server->forceCode(QStringLiteral("getCarDeviceState"), 405);
    m_server->forceCode(QStringLiteral("getHeartbeat"), 405);
    manualClock()->advance(VehicleStatePoller::kPollSeconds);
    waitForIdle();

    EXPECT_EQ(requestCount(QStringLiteral("login")), 2);
    EXPECT_FALSE(UserDefaults::sharedInstance()->boolValue(QStringLiteral("show or not")));
    EXPECT_NE(presentedLock(rootAs<DrawerController>()), nullptr);
}

// A server that refuses every session right after granting it: each expired poll logs in again,
// but after three silent logins in a row with no successful request between them the client stops
// polling and shows the login screen, as a failed silent login does.
TEST_F(AppStartTest, SilentLoginsStopAfterThreeInARowAndTheLoginScreenShows)
{
    launchIntoContainer(kAccount, kPassword);
    manualClock()->advance(0); // the first poll, answered
    waitForIdle();
    ASSERT_EQ(polls(), 1);

    for (int round = 0; round < 6 && !loginScreen(); ++round) {
        ApiTransport::setSessionCookie("JSESSIONID=forgotten-by-the-server");
        manualClock()->advance(VehicleStatePoller::kPollSeconds);
        waitForIdle();
    }
    ASSERT_NE(loginScreen(), nullptr);
    EXPECT_EQ(requestCount(QStringLiteral("login")), 1 + SessionService::MaxSilentLoginsInARow);
    EXPECT_EQ(loginScreen()->userNameField()->text(), kAccount);
    EXPECT_EQ(loginScreen()->passwordField()->text(), kPassword);

    m_server->clearRequests();
    manualClock()->advance(60);
    waitForIdle();
    EXPECT_TRUE(m_server->requests().isEmpty());
}

// The whole start on the real secret service: the credentials and the pattern read from it, the
// session cookie written through to it, and no event loop turned inside any call on the way.
TEST_F(AppStartTest, StartingOnTheRealKeychainTurnsNoNestedEventLoop)
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "needs a D-Bus session with an unlocked gnome-keyring (run under dbus-run-session)";
    const QString service = QStringLiteral("autowatch-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    {
        KeychainSecureStore earlierRun(service);
        earlierRun.setText(QStringLiteral("password"), kPassword);
        earlierRun.setText(kAccount, QStringLiteral("0-1-2-5-8"));
    }
    SecureStore::setSharedInstance(std::make_unique<KeychainSecureStore>(service));
    auto* keychain = static_cast<KeychainSecureStore*>(SecureStore::sharedInstance());
    setGuideSeen();
    UserDefaults::sharedInstance()->setText(QStringLiteral("userName"), kAccount);
    NestingProbe probe;

    launch();
    ASSERT_TRUE(waitUntil([this] { return rootAs<DrawerController>() != nullptr; }));
    EXPECT_NE(presentedLock(rootAs<DrawerController>()), nullptr);
    ASSERT_FALSE(keychain->usingMemoryFallback()) << "the secret service did not answer";

    keychain->flush();
    EXPECT_EQ(KeychainSecureStore(service).text(QStringLiteral("gkecisto")),
        QString::fromLatin1(ApiTransport::sessionCookie()));
    EXPECT_FALSE(ApiTransport::sessionCookie().isEmpty());
    EXPECT_EQ(probe.deepestLevel(), 0);
    for (const QString& name : { QStringLiteral("password"), kAccount, QStringLiteral("gkecisto") })
        keychain->remove(name);
}

// The server may refuse the login, or the vehicle-list load after it, as expired: neither runs a
// handler of the login screen, and still "Logging in..." goes with the call instead of standing over
// the screen for good.
class LoginRefusedAsExpired : public AppStartTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(LoginRefusedAsExpired, LoggingInGoesWithItsCall)
{
    const QString method = QString::fromLatin1(GetParam());
    setGuideSeen();
    launch();
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    login->userNameField()->setText(kAccount);
    login->passwordField()->setText(kPassword);
    m_server->forceCode(method, 405);
    m_server->forceHold(method);
    QTest::mouseClick(login->loginBtn(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return requestCount(method) == 1; }));
    manualClock()->advance(0.5);
    HVProgressHUD* spinning = JRHUDManager::sharedInstance()->progressHUD();
    ASSERT_NE(spinning, nullptr);
    EXPECT_EQ(spinning->labelText(), L(QStringLiteral("Loging in")));

    EXPECT_EQ(m_server->releaseHeld(method), 1);
    waitForIdle();
    manualClock()->advance(3);
    waitForIdle();
    HVProgressHUD* left = JRHUDManager::sharedInstance()->progressHUD();
    EXPECT_TRUE(!left || left->mode() != HVProgressHUD::Indeterminate) << "still logging in";
}

INSTANTIATE_TEST_SUITE_P(Calls, LoginRefusedAsExpired, ::testing::Values("login", "getCarList"));
