// Start-up, guide, login screen, silent login and session expiry, end to end against the local
// tracking server.

#include "AppShellFixture.h"

#include "app/LaunchViewController.h"
#include "app/LeadViewController.h"
#include "app/LeftMenuViewController.h"
#include "app/LoginViewController.h"
#include "lock/QXLockVC.h"
#include "net/MsgWithCodeBase.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TextField.h"
#include "store/TSystemConfig.h"
#include "vehicle/HomeViewController.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

const QString kAccount = DemoWorld::demoAccount;
const QString kPassword = QStringLiteral("123456");

} // namespace

class AppStartTest : public AppShellFixture
{
protected:
    LoginViewController* loginScreen() const
    {
        auto* stack = rootAs<NavigationController>();
        return stack ? qobject_cast<LoginViewController*>(stack->viewControllers().value(0)) : nullptr;
    }

    // Logged in, the container on screen.
    void launchIntoContainer()
    {
        setGuideSeen();
        storeCredentials(kAccount, kPassword);
        launch();
        ASSERT_TRUE(waitUntil([this] { return rootAs<DrawerController>() != nullptr; }));
    }
};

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
    settle();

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

TEST_F(AppStartTest, AnEmptyFieldGivesTheTwoSecondToastAndSendsNothing)
{
    setGuideSeen();
    launch();
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    QTest::keyClicks(login->userNameField(), kAccount);

    QTest::mouseClick(login->loginBtn(), Qt::LeftButton);
    settle();

    EXPECT_EQ(toastText(), L(QStringLiteral("Password and usename can not be null")));
    manualClock()->advance(1.9);
    EXPECT_FALSE(toastText().isEmpty());
    manualClock()->advance(0.6);  // the end of the time and the fade
    settle();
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
    settle();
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
    ASSERT_TRUE(waitUntil([] { return resultText() == L(QStringLiteral("Incorrect password"))
                                  || resultText() == L(QStringLiteral("Incorrect username or password")); }));
    manualClock()->advance(3);
    settle();

    EXPECT_EQ(loginScreen(), login);
    EXPECT_FALSE(SecureStore::sharedInstance()->text(QStringLiteral("password")).has_value());
}

TEST_F(AppStartTest, ARestartWithStoredCredentialsLogsInSilentlyAndAsksForThePattern)
{
    setGuideSeen();
    storeCredentials(kAccount, kPassword);
    UserDefaults::sharedInstance()->setBool(QStringLiteral("show or not"), true);
    SecureStore::sharedInstance()->setText(kAccount, QStringLiteral("0-1-2-5-8"));
    launch();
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
    settle();
    EXPECT_EQ(rootAs<DrawerController>()->presentedViewController(), lockStack);
}

// "show or not" spares the lock only right after a login from the login screen, not on the way back.
TEST_F(AppStartTest, ReturningToTheForegroundAsksForThePatternEvenAfterALoginFromTheLoginScreen)
{
    setGuideSeen();
    launch();
    storeCredentials(kAccount, kPassword);
    SecureStore::sharedInstance()->setText(kAccount, QStringLiteral("0-1-2-5-8"));
    UserDefaults::sharedInstance()->setBool(QStringLiteral("show or not"), true);

    m_delegate->showController(0);
    auto* container = rootAs<DrawerController>();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->presentedViewController(), nullptr);

    m_delegate->applicationDidEnterBackground();
    m_delegate->applicationWillEnterForeground();
    settle();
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
    launchIntoContainer();
    QPointer<DrawerController> firstContainer = rootAs<DrawerController>();
    QPointer<ViewController> firstHome = m_delegate->HomeNavViewController()->topViewController();
    QPointer<LeftMenuViewController> menu = m_delegate->leftDrawerViewController();

    const auto polls = [this] {
        return requestCount(QStringLiteral("getCarDeviceState")) + requestCount(QStringLiteral("getHeartbeat"));
    };
    manualClock()->advance(5);
    ASSERT_TRUE(waitUntil([&] { return polls() > 0; }));

    NotificationCenter::sharedInstance()->post(QStringLiteral("zuvosessionOut"));
    settle();
    EXPECT_NE(loginScreen(), nullptr);
    EXPECT_TRUE(firstContainer.isNull());
    EXPECT_TRUE(firstHome.isNull());
    EXPECT_EQ(m_delegate->leftDrawerViewController(), menu.data());
    // The released home screen polls no more.
    waitUntil([] { return false; }, 200);
    m_server->clearRequests();
    manualClock()->advance(12);
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(polls(), 0);

    m_delegate->showController(0);
    manualClock()->advance(10);
    NotificationCenter::sharedInstance()->post(QStringLiteral("zuvosessionOut"));
    settle();
    EXPECT_NE(rootAs<DrawerController>(), nullptr);

    manualClock()->advance(21);
    NotificationCenter::sharedInstance()->post(QStringLiteral("zuvosessionOut"));
    settle();
    EXPECT_NE(loginScreen(), nullptr);
}

TEST_F(AppStartTest, TheSessionExpiryTextStartsOneSilentLoginAtATime)
{
    launchIntoContainer();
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
    launchIntoContainer();
    QPointer<DrawerController> container = rootAs<DrawerController>();
    QPointer<LeftMenuViewController> menu = m_delegate->leftDrawerViewController();
    QPointer<NavigationController> home = m_delegate->HomeNavViewController();

    m_delegate->deallocNav();
    m_delegate->showController(1);
    settle();
    EXPECT_TRUE(container.isNull());
    EXPECT_TRUE(menu.isNull());
    EXPECT_TRUE(home.isNull());

    m_delegate->showController(0);
    EXPECT_NE(rootAs<DrawerController>(), nullptr);
    EXPECT_NE(m_delegate->leftDrawerViewController(), nullptr);
}

// The login stack shows no bar, but the screens the login screen opens need theirs to go back.
TEST_F(AppStartTest, RegisterAndForgetPasswordShowTheBarAndBackReturnsToTheBarlessLogin)
{
    setGuideSeen();
    launch();
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    NavigationController* stack = login->navigationController();
    EXPECT_TRUE(stack->isNavigationBarHidden());

    for (ImageButton* opener : { login->registerBtn(), login->forgetBtn() }) {
        QTest::mouseClick(opener, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return stack->depth() == 2; }));
        EXPECT_FALSE(stack->isNavigationBarHidden());
        stack->popViewControllerAnimated(false);
        ASSERT_TRUE(waitUntil([&] { return stack->depth() == 1; }));
        EXPECT_TRUE(stack->isNavigationBarHidden());
    }
}
