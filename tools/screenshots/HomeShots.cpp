// The home screen: a car closed, open and running, offline; the other vehicle armed and disarmed;
// the no-device panel. Each shot logs in to an in-process tracking server and draws its first poll.

#include "DemoSession.h"
#include "ScreenshotRegistry.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "server/TrackServer.h"
#include "store/CarListManager.h"
#include "vehicle/HomeViewController.h"

#include <QJsonObject>

namespace {

const QString emptyAccount = QStringLiteral("13900139000");

// The demo world with one more account, which has no device.
TrackServer* server()
{
    TrackServer* server = DemoSession::server();
    if (!server->world().accountByLogin(emptyAccount))
        server->world().createAccount(emptyAccount, DemoWorld::demoPassword);
    return server;
}

void logIn(const QString& account, const QString& imei)
{
    server();
    DemoSession::logIn(account);
    if (!imei.isEmpty())
        CarListManager::sharedInstance()->setCurrentImei(imei);
}

QWidget* home(const QString& account, const QString& imei)
{
    logIn(account, imei);
    auto* window = new Window;
    auto* stack = new NavigationController(new HomeViewController, window);
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    ScreenshotRegistry::settle();
    DemoSession::runEvents(200);
    ScreenshotRegistry::settle();
    return window;
}

QJsonObject carState(const QJsonObject& changes)
{
    QJsonObject state{{"burglar", "1"}, {"onlineStatus", "1"}};
    for (const char* key : {"engine", "leftfd", "leftfw", "leftrd", "leftrw", "rightfd", "rightfw", "rightrd",
                            "rightrw", "trunk", "autodefence"})
        state.insert(QLatin1String(key), "0");
    for (auto it = changes.begin(); it != changes.end(); ++it)
        state.insert(it.key(), it.value());
    return state;
}

QWidget* car(const QJsonObject& changes)
{
    server()->world().vehicle(DemoWorld::carImei)->state = carState(changes);
    return home(DemoWorld::demoAccount, DemoWorld::carImei);
}

QWidget* other(const char* fortify, const char* oilEle)
{
    QJsonObject& state = server()->world().vehicle(DemoWorld::otherImei)->state;
    state.insert("onlineStatus", "1");
    state.insert("fortifyStatus", fortify);
    state.insert("oilEleStatus", oilEle);
    return home(DemoWorld::demoAccount, DemoWorld::otherImei);
}

const ScreenshotGroup group([](ScreenshotRegistry& r) {
    r.add(QStringLiteral("home_car_closed"), [] { return car({}); });
    r.add(QStringLiteral("home_car_open"), [] {
        return car({{"engine", "1"}, {"leftfd", "1"}, {"leftfw", "1"}, {"rightfw", "1"}, {"leftrw", "1"},
                    {"rightrd", "1"}, {"trunk", "1"}, {"burglar", "0"}});
    });
    r.add(QStringLiteral("home_car_offline"), [] { return car({{"onlineStatus", "0"}}); });
    r.add(QStringLiteral("home_other_armed"), [] { return other("1", "1"); });
    r.add(QStringLiteral("home_other_disarmed"), [] { return other("0", "0"); });
    r.add(QStringLiteral("home_no_device"), [] { return home(emptyAccount, QString()); });
});

} // namespace
