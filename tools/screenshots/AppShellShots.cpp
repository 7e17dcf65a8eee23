// The application shell: the launch splash, the four guide pages, the login screen in its states,
// and the side-menu container with the menu closed and open, logged in to an in-process tracking
// server: with and without dots, with a long user name, without a device.

#include "DemoSession.h"
#include "ScreenshotRegistry.h"

#include "app/AppDelegate.h"
#include "app/LaunchViewController.h"
#include "app/LeadViewController.h"
#include "app/LoginViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "screenbase/AppNavigator.h"
#include "server/TrackServer.h"
#include "store/StorageKeys.h"
#include "store/TSystemConfig.h"
#include "vehicle/NoDeviceView.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace {

QWidget* guidePage(int page)
{
    auto* window = new Window;
    auto* guide = new LeadViewController(window);
    window->setRootViewController(guide);
    window->makeKeyAndVisible();
    ScreenshotRegistry::settle();
    guide->imageScrollView()->horizontalScrollBar()->setValue(page * guide->imageScrollView()->viewport()->width());
    ScreenshotRegistry::settle();
    return window;
}


// Lets the splash shot run without the shell that earlier shots left registered: with no stored
// credentials the launch asks the shell for the login screen at once, and that shell has no window.
struct NavigatorSwap : AppNavigator
{
    static AppNavigator* take()
    {
        AppNavigator* running = AppNavigator::current();
        setCurrent(nullptr);
        return running;
    }
    static void restore(AppNavigator* running) { setCurrent(running); }
};

// The splash as a first start shows it: nothing stored to log in with, so no login runs on after
// the shot.
QWidget* launchSplash()
{
    SecureStore* store = SecureStore::sharedInstance();
    const std::optional<QString> password = store->text(StorageKeys::password);
    store->remove(StorageKeys::password);
    AppNavigator* running = NavigatorSwap::take();
    auto* window = new Window;
    window->setRootViewController(new LaunchViewController(window));
    window->makeKeyAndVisible();
    ScreenshotRegistry::settle();
    NavigatorSwap::restore(running);
    if (password)
        store->setText(StorageKeys::password, *password);
    return window;
}

// The login screen as a first start shows it: nothing stored, both fields empty with their hints.
QWidget* firstLogin(LoginViewController** screen = nullptr)
{
    DemoSession::server();
    auto* window = new Window;
    auto* loginScreen = new LoginViewController;
    if (screen)
        *screen = loginScreen;
    auto* stack = new NavigationController(loginScreen, window);
    stack->setNavigationBarHidden(true, false);
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    ScreenshotRegistry::settle();
    return window;
}

// The login screen with the last account's name in its field.
QWidget* login(LoginViewController** screen = nullptr)
{
    DemoSession::server();
    UserDefaults::sharedInstance()->setText(QStringLiteral("userName"), DemoWorld::demoAccount);
    return firstLogin(screen);
}

QWidget* filledLogin(const QString& password, LoginViewController** screen)
{
    QWidget* window = login(screen);
    (*screen)->userNameField()->setText(DemoWorld::demoAccount);
    (*screen)->passwordField()->setText(password);
    return window;
}

// The login's busy indicator while the server holds the reply back, or the failure it ends in.
QWidget* loggingIn(bool failed)
{
    LoginViewController* screen = nullptr;
    QWidget* window = filledLogin(QStringLiteral("wrong-password"), &screen);
    TrackServer* server = DemoSession::server();
    const int before = int(server->requests().size());
    if (!failed)
        DemoSession::holdReply(QStringLiteral("login"));
    screen->login(screen->loginBtn());
    DemoSession::waitFor([&] { return server->requests().size() > before; }, QStringLiteral("the login request"));
    ScreenshotRegistry::settle(0.4);
    return window;
}

QWidget* emptyFieldLogin()
{
    LoginViewController* screen = nullptr;
    QWidget* window = filledLogin(QString(), &screen);
    screen->login(screen->loginBtn());
    ScreenshotRegistry::settle(0.4);
    return window;
}

struct MenuShot
{
    bool menuOpen = false;
    bool dots = true;
    QString account = DemoWorld::demoAccount;
    QString userName {};
};

MenuShot openMenu(bool dots)
{
    MenuShot shot;
    shot.menuOpen = true;
    shot.dots = dots;
    return shot;
}

// The delegate builds the container as the running client does; the shot's window shows it.
QWidget* container(const MenuShot& shot)
{
    TrackServer* server = DemoSession::server();
    if (!shot.dots)
        server->forceBody(QStringLiteral("getMsgUnReadCount"), R"({"code":0,"msg":"","data":"0"})");
    // Owned by the application, so it goes before the widgets' platform does.
    auto* delegate = new AppDelegate(QCoreApplication::instance());
    DemoSession::logIn(shot.account);
    if (!shot.userName.isEmpty())
        TSystemConfig::sharedInstance()->setUserName(shot.userName);
    auto* window = new Window;
    // It ends with the shot's window too: its timers run on this shot's clock, which the next shot
    // replaces.
    QObject::connect(window, &QObject::destroyed, delegate, [delegate] { delete delegate; });
    window->setRootViewController(delegate->drawerViewController());
    window->makeKeyAndVisible();
    if (shot.dots)
        NotificationCenter::sharedInstance()->post(QStringLiteral("AddAlarmNotice"));
    ScreenshotRegistry::settle();
    // Without a device the panel covers the window; its "Add device" takes it away, and the menu
    // is then reached over the add-device screen.
    if (auto* panel = window->findChild<NoDeviceView*>())
        panel->AddDevice();
    ScreenshotRegistry::settle();
    if (shot.menuOpen)
        delegate->toggleLeftDrawer(nullptr, false);
    ScreenshotRegistry::settle();
    ScreenshotRegistry::settle();
    return window;
}

const ScreenshotGroup group([](ScreenshotRegistry& r) {
    for (int page = 0; page < LeadViewController::kPageCount; ++page)
        r.add(QStringLiteral("guide_page%1").arg(page + 1), [page] { return guidePage(page); });
    r.add(QStringLiteral("launch_splash"), [] { return launchSplash(); });
    r.add(QStringLiteral("login"), [] { return login(); });
    r.add(QStringLiteral("login_nothing_stored"), [] { return firstLogin(); });
    r.add(QStringLiteral("login_filled"), [] {
        LoginViewController* screen = nullptr;
        return filledLogin(DemoWorld::demoPassword, &screen);
    });
    r.add(QStringLiteral("login_empty_field"), [] { return emptyFieldLogin(); });
    r.add(QStringLiteral("login_logging_in"), [] { return loggingIn(false); });
    r.add(QStringLiteral("login_failure"), [] { return loggingIn(true); });
    r.add(QStringLiteral("container_home"), [] { return container({}); });
    r.add(QStringLiteral("container_side_menu"), [] { return container(openMenu(true)); });
    r.add(QStringLiteral("side_menu_no_dots"), [] { return container(openMenu(false)); });
    r.add(QStringLiteral("side_menu_long_name"), [] {
        MenuShot shot = openMenu(false);
        shot.userName = QStringLiteral("Alexandra Konstantinopoulou-Smythe 欧阳长名字测试");
        return container(shot);
    });
    r.add(QStringLiteral("side_menu_no_device"), [] {
        MenuShot shot = openMenu(false);
        shot.account = DemoSession::emptyAccount();
        return container(shot);
    });
});

} // namespace
