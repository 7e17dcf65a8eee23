// The home screen: a car closed, open and running, offline; the other vehicle armed and disarmed;
// the no-device panel. Each shot logs in to an in-process tracking server and draws its first poll.
// Further states: a failed poll, the running marquee, the password prompts of both kinds, a command
// being sent, sent and refused, the no-device log-out question and a chosen background.

#include "DemoSession.h"
#include "ScreenshotRegistry.h"

#include "account/BackgroundImages.h"
#include "platform/DeviceEnv.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "server/TrackServer.h"
#include "store/CarListManager.h"
#include "store/StorageKeys.h"
#include "vehicle/HomeViewController.h"
#include "widgets/AlertCell.h"

#include <QAbstractButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

namespace {

void logIn(const QString& account, const QString& imei)
{
    DemoSession::server();
    DemoSession::logIn(account);
    if (!imei.isEmpty())
        CarListManager::sharedInstance()->setCurrentImei(imei);
}

QWidget* home(const QString& account, const QString& imei, HomeViewController** screen = nullptr)
{
    logIn(account, imei);
    auto* window = new Window;
    auto* homeScreen = new HomeViewController;
    if (screen)
        *screen = homeScreen;
    auto* stack = new NavigationController(homeScreen, window);
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    ScreenshotRegistry::settle();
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
    DemoSession::server()->world().vehicle(DemoWorld::carImei)->state = carState(changes);
    return home(DemoWorld::demoAccount, DemoWorld::carImei);
}

QWidget* other(const char* fortify, const char* oilEle)
{
    QJsonObject& state = DemoSession::server()->world().vehicle(DemoWorld::otherImei)->state;
    state.insert("onlineStatus", "1");
    state.insert("fortifyStatus", fortify);
    state.insert("oilEleStatus", oilEle);
    return home(DemoWorld::demoAccount, DemoWorld::otherImei);
}

int requestCount()
{
    return int(DemoSession::server()->requests().size());
}

// The home screen of imei after a quick command's button: the prompt, the toast or the answer's
// indicator it brings up.
QWidget* afterCommand(const QString& imei, QuickCommand command)
{
    HomeViewController* screen = nullptr;
    QWidget* window = home(DemoWorld::demoAccount, imei, &screen);
    screen->controlClick(command);
    ScreenshotRegistry::settle(0.4);
    return window;
}

// Password prompts: the safety settings ask for it (the car's on the server, the other's on the phone).
QWidget* prompt(const QString& imei, QuickCommand command)
{
    DemoSession::server()->world().settings()[DemoWorld::demoUserId].insert("fortified", "1");
    UserDefaults* defaults = UserDefaults::sharedInstance();
    defaults->setText(StorageKeys::fortified, QStringLiteral("1"));
    defaults->setText(StorageKeys::trunk, QStringLiteral("1"));
    QJsonObject& state = DemoSession::server()->world().vehicle(imei)->state;
    if (imei == DemoWorld::carImei)
        state = carState({});
    state.insert("onlineStatus", "1");
    state.insert("fortifyStatus", "1");
    state.insert("burglar", "1");
    return afterCommand(imei, command);
}

// The busy indicator while the reply is held back.
QWidget* sending()
{
    DemoSession::server()->world().vehicle(DemoWorld::carImei)->state = carState({});
    DemoSession::holdReply(QStringLiteral("sendDictate"));
    HomeViewController* screen = nullptr;
    QWidget* window = home(DemoWorld::demoAccount, DemoWorld::carImei, &screen);
    const int before = requestCount();
    screen->controlClick(QuickCommand::Find);
    DemoSession::waitFor([&] { return requestCount() > before; });
    ScreenshotRegistry::settle(0.4);
    return window;
}

// The car's state set to changes, then a quick command's button: the toast it is refused with.
QWidget* refusedAtOnce(const QJsonObject& changes, QuickCommand command)
{
    DemoSession::server()->world().vehicle(DemoWorld::carImei)->state = carState(changes);
    return afterCommand(DemoWorld::carImei, command);
}

// A wrong password typed into the disarm prompt.
QWidget* wrongPassword()
{
    QWidget* window = prompt(DemoWorld::carImei, QuickCommand::Unlock);
    auto* panel = window->findChild<AlertCell*>();
    if (panel) {
        panel->nameText()->setText(QStringLiteral("wrong"));
        panel->yesBtn()->click();
    }
    ScreenshotRegistry::settle(0.4);
    return window;
}

// The device refuses to disarm: it arms by itself.
QWidget* refusal()
{
    QJsonObject& state = DemoSession::server()->world().vehicle(DemoWorld::otherImei)->state;
    state.insert("onlineStatus", "1");
    state.insert("fortifyStatus", "0");
    state.insert("autodefence", "1");
    return afterCommand(DemoWorld::otherImei, QuickCommand::Unlock);
}

// The first poll answers with a failure that carries an online state: the strip shows the failure.
QWidget* pollFailure()
{
    const QJsonObject state = carState({});
    DemoSession::server()->world().vehicle(DemoWorld::carImei)->state = state;
    const QJsonObject reply { { "code", 4011 }, { "msg", "x" }, { "data", state } };
    DemoSession::server()->forceBody(QStringLiteral("getCarDeviceState"), QJsonDocument(reply).toJson(QJsonDocument::Compact));
    return home(DemoWorld::demoAccount, DemoWorld::carImei);
}

// A status wider than the strip runs across it (held with its text at the strip's start, see MovingParts).
QWidget* marquee()
{
    DemoSession::server()->world().vehicle(DemoWorld::carImei)->state
        = carState({ { "engine", "1" }, { "leftfd", "1" }, { "rightfd", "1" }, { "leftrd", "1" }, { "rightrd", "1" },
            { "trunk", "1" }, { "burglar", "0" } });
    return home(DemoWorld::demoAccount, DemoWorld::carImei);
}

QWidget* noDeviceLogOut()
{
    HomeViewController* screen = nullptr;
    QWidget* window = home(DemoSession::emptyAccount(), QString(), &screen);
    screen->loginOut();
    ScreenshotRegistry::settle();
    return window;
}

// A picture chosen from the presets stands behind the car.
QWidget* customBackground()
{
    const QSize size = DeviceEnv::sharedInstance()->mainScreenSize().toSize();
    BackgroundImages::store(BackgroundImages::pngData(Images::named(QStringLiteral("星空"), size).toImage()));
    DemoSession::server()->world().vehicle(DemoWorld::carImei)->state = carState({});
    return home(DemoWorld::demoAccount, DemoWorld::carImei);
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
    r.add(QStringLiteral("home_no_device"), [] { return home(DemoSession::emptyAccount(), QString()); });
    r.add(QStringLiteral("home_poll_failure"), [] { return pollFailure(); });
    r.add(QStringLiteral("home_marquee"), [] { return marquee(); });
    r.add(QStringLiteral("home_car_prompt"), [] { return prompt(DemoWorld::carImei, QuickCommand::Unlock); });
    r.add(QStringLiteral("home_other_prompt_unlock"), [] { return prompt(DemoWorld::otherImei, QuickCommand::Unlock); });
    r.add(QStringLiteral("home_other_prompt_relay"), [] { return prompt(DemoWorld::otherImei, QuickCommand::OpenTrunk); });
    r.add(QStringLiteral("home_command_sending"), [] { return sending(); });
    r.add(QStringLiteral("home_command_sent"), [] {
        DemoSession::server()->world().vehicle(DemoWorld::carImei)->state = carState({});
        return afterCommand(DemoWorld::carImei, QuickCommand::Find);
    });
    r.add(QStringLiteral("home_command_refused"), [] { return refusal(); });
    r.add(QStringLiteral("home_toast_offline"), [] { return refusedAtOnce({ { "onlineStatus", "0" } }, QuickCommand::Find); });
    r.add(QStringLiteral("home_toast_arming_open"), [] { return refusedAtOnce({ { "leftfd", "1" } }, QuickCommand::Lock); });
    r.add(QStringLiteral("home_toast_wrong_password"), [] { return wrongPassword(); });
    r.add(QStringLiteral("home_no_device_log_out"), [] { return noDeviceLogOut(); });
    r.add(QStringLiteral("home_custom_background"), [] { return customBackground(); });
    r.add(QStringLiteral("home_background_sheet"), [] {
        HomeViewController* screen = nullptr;
        QWidget* window = home(DemoWorld::demoAccount, DemoWorld::carImei, &screen);
        screen->startClick();
        ScreenshotRegistry::settle();
        return window;
    });
});

} // namespace
