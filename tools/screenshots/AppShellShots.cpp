// The application shell: the four guide pages, the login screen, and the side-menu container with
// the menu closed and open, logged in to an in-process tracking server.

#include "DemoSession.h"
#include "ScreenshotRegistry.h"

#include "app/AppDelegate.h"
#include "app/LeadViewController.h"
#include "app/LoginViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "server/TrackServer.h"

#include <QCoreApplication>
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

QWidget* login()
{
    UserDefaults::sharedInstance()->setText(QStringLiteral("userName"), DemoWorld::demoAccount);
    auto* window = new Window;
    auto* stack = new NavigationController(new LoginViewController, window);
    stack->setNavigationBarHidden(true, false);
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    ScreenshotRegistry::settle();
    return window;
}

// The delegate builds the container as the running client does; the shot's window shows it.
QWidget* container(bool menuOpen)
{
    // Owned by the application, so it goes before the widgets' platform does.
    auto* delegate = new AppDelegate(QCoreApplication::instance());
    DemoSession::logIn(DemoWorld::demoAccount);
    auto* window = new Window;
    window->setRootViewController(delegate->drawerViewController());
    window->makeKeyAndVisible();
    NotificationCenter::sharedInstance()->post(QStringLiteral("AddAlarmNotice"));
    ScreenshotRegistry::settle();
    DemoSession::runEvents(300);
    if (menuOpen)
        delegate->toggleLeftDrawer(nullptr, false);
    ScreenshotRegistry::settle();
    DemoSession::runEvents(200);
    ScreenshotRegistry::settle();
    return window;
}

const ScreenshotGroup group([](ScreenshotRegistry& r) {
    for (int page = 0; page < LeadViewController::kPageCount; ++page)
        r.add(QStringLiteral("guide_page%1").arg(page + 1), [page] { return guidePage(page); });
    r.add(QStringLiteral("login"), [] { return login(); });
    r.add(QStringLiteral("container_home"), [] { return container(false); });
    r.add(QStringLiteral("container_side_menu"), [] { return container(true); });
});

} // namespace
