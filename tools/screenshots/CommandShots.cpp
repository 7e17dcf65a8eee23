// The command screens: the server's command list with and without the password prompt, the command
// screen before and after a send, the test-mode wizard, the safety setting of both kinds and the
// command history.

#include "DemoSession.h"
#include "ScreenshotRegistry.h"

#include "commands/InstructionViewController.h"
#include "commands/NoticeListViewController.h"
#include "commands/ParameterViewController.h"
#include "commands/SafeSettingController.h"
#include "commands/TestModeViewController.h"
#include "platform/ManualScheduler.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "server/TrackServer.h"
#include "store/CarListManager.h"
#include "store/DataBaseTool.h"
#include "store/SettingService.h"
#include "store/StorageKeys.h"

#include <QAbstractButton>
#include <QApplication>

#include <memory>

namespace {

// An account of the demo world that has sent no command.
const QString quietAccount = QStringLiteral("13700137000");

// An account missing from the demo world is created with the demo password first, so the quiet
// account can log in like the demo one. The vehicle commands and the history both start from here.
void logIn(const QString& account = DemoWorld::demoAccount)
{
    if (!DemoSession::server()->world().accountByLogin(account))
        DemoSession::server()->world().createAccount(account, DemoWorld::demoPassword);
    DemoSession::logIn(account);
    SecureStore::sharedInstance()->setText(QStringLiteral("password"), DemoWorld::demoPassword);
    // The database is opened after the login, and the history builder adds its records only after
    // this call.
    DataBaseTool::initDatabase();
}

// A window whose stack holds a plain root with the screen pushed on it, as the screens are opened.
Window* pushed(ViewController* screen)
{
    // The plain root is there to give the screen something beneath it, so it appears as a pushed
    // screen and not as the bottom of the stack.
    auto* window = new Window;
    auto* stack = new NavigationController(new ViewController, window);
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    stack->pushViewController(screen, false);
    ScreenshotRegistry::settle();
    return window;
}

// Copies only the IMEI, plate and icon; the other fields of CarData keep their defaults. The demo
// world must contain otherImei, as the result of the lookup is dereferenced directly.
CarData otherVehicle()
{
    const DemoVehicle& demo = *DemoSession::server()->world().vehicle(DemoWorld::otherImei);
    CarData car;
    car.imei = demo.imei;
    car.plateNum = demo.plateNum;
    car.vehicleIcon = demo.vehicleIcon;
    return car;
}

// The car is set before the view is loaded, because the list of commands is requested for that
// vehicle. The caller takes over the screen: it is pushed on a stack, or held by a unique_ptr in
// listed.
InstructionViewController* commandList()
{
    auto* list = new InstructionViewController;
    list->setCar(otherVehicle());
    return list;
}

QWidget* list(bool prompt)
{
    logIn();
    InstructionViewController* screen = commandList();
    Window* window = pushed(screen);
    // The commands arrive from the server after the screen has opened, so the prompt and the shot
    // wait until there is at least one row.
    DemoSession::waitFor([screen] { return !screen->dataArray().isEmpty(); });
    if (prompt)
        screen->inputPassword();
    ScreenshotRegistry::settle();
    return window;
}

// The server does not give the vehicle's commands: the list's tip says so.
QWidget* listFailure()
{
    logIn();
    // The error code is set before the screen is pushed, so the list's own request meets it. No
    // wait for rows follows, since none will come; two settles give the failure time to show.
    DemoSession::server()->forceCode(QStringLiteral("getCommanList"), 4011);
    Window* window = pushed(commandList());
    ScreenshotRegistry::settle();
    ScreenshotRegistry::settle();
    return window;
}

// Fetches a command as the server describes it, using a list screen that is never put in a window.
// The command is returned by value and so outlives that screen. A code the list does not hold
// gives a default-constructed CommanListData.
CommanListData listed(const QString& code)
{
    const std::unique_ptr<InstructionViewController> screen(commandList());
    // Asking for the view is what loads it and starts the request; without this call the wait
    // below would have nothing to wait for.
    screen->view();
    DemoSession::waitFor([&screen] { return !screen->dataArray().isEmpty(); });
    for (const CommanListData& command : screen->dataArray()) {
        if (command.code == code)
            return command;
    }
    return {};
}

// The command screen over the command list it was opened from.
QWidget* parameter(const QString& code, bool send)
{
    // The visible list is filled before the command screen covers it. The command itself comes
    // from listed, which loads a second, temporary list of its own.
    logIn();
    InstructionViewController* list = commandList();
    Window* window = pushed(list);
    DemoSession::waitFor([list] { return !list->dataArray().isEmpty(); });
    auto* screen = new ParameterViewController;
    // The command and the car are both set before the push, so the screen can lay itself out for
    // them when it loads.
    screen->setComman(listed(code));
    screen->setCar(otherVehicle());
    list->navigationController()->pushViewController(screen, false);
    ScreenshotRegistry::settle();
    if (send) {
        // The count is taken before the click, so the wait below is for a request made by this
        // send and not for one the list made earlier.
        const qsizetype before = DemoSession::server()->requests().size();
        if (auto* item = qobject_cast<QAbstractButton*>(screen->navigationItem()->rightItem()))
            item->click();
        DemoSession::waitFor([before] { return DemoSession::server()->requests().size() > before; });
        // The request reaching the server is not yet the answer on the screen, so more time is let
        // pass for the reply to be shown.
        ScreenshotRegistry::settle(2);
    }
    return window;
}

// Presses the next button forward times: 0 leaves the wizard on its first page, and 15 brings it
// to the last. No login is needed, only the vehicle's IMEI.
QWidget* wizard(int forward)
{
    auto* screen = new TestModeViewController;
    screen->setImei(DemoWorld::carImei);
    Window* window = pushed(screen);
    for (int i = 0; i < forward; ++i)
        screen->nextBtn()->click();
    ScreenshotRegistry::settle();
    return window;
}

QWidget* safety(bool car)
{
    logIn();
    CarListManager::sharedInstance()->setIsCar(car);
    // Both callbacks set the flag, so the shot goes on whether the settings were fetched or not.
    bool ended = false;
    SettingService::sharedInstance()->refreshSettingSuccess(
        qApp, [&] { ended = true; }, [&] { ended = true; });
    DemoSession::waitFor([&] { return ended; });
    // Written only after the refresh has ended, so nothing it stores can replace these values, and
    // before the screen is created to read them.
    if (!car) {
        UserDefaults::sharedInstance()->setText(StorageKeys::fortified, QStringLiteral("1"));
        UserDefaults::sharedInstance()->setText(StorageKeys::trunk, QStringLiteral("0"));
    }
    return pushed(new SafeSettingController);
}

// The account's history, unless its database has one already (a state shown before in the process).
void addRecords()
{
    // A single existing record is enough to skip the filling, so taking the shot again in the same
    // process does not double the history.
    if (!DataBaseTool::getAllCmd().isEmpty())
        return;
    const QString plate = DemoSession::server()->world().vehicle(DemoWorld::otherImei)->plateNum;
    // Sample rows covering different outcomes, with and without a result text. The third names its
    // vehicle by IMEI where the others use the plate.
    const struct
    {
        const char* cmd;
        const char* msg;
        const char* why;
        const char* results;
        QString car;
    } records[] = {
        { "位置查询", "0", "0", "Lat:N22.543096,Lon:E114.057865,Speed:0km/h,DateTime:2024-06-12 19:58:00", plate },
        { "上传间隔", "2", "226", "", plate },
        { "重启设备", "2", "238", "", DemoWorld::otherImei },
        { "寻车", "0", "0", "寻车成功！", plate },
        { "设防", "1", "1", "", plate },
    };
    ManualScheduler* clock = ScreenshotRegistry::clock();
    for (const auto& r : records) {
        SendCmdData data;
        data.cmd = QString::fromUtf8(r.cmd);
        // The key is made from the shot's clock, so the clock is advanced by 37 after each record.
        // The five records are stamped at 0, 37, 74, 111 and 148 from the start, and no two share
        // a time.
        data.temp = DataBaseTool::sendTimeKey(clock->now());
        data.msg = QString::fromUtf8(r.msg);
        data.car = r.car;
        data.why = QString::fromUtf8(r.why);
        data.results = QString::fromUtf8(r.results);
        DataBaseTool::insertpushData(data);
        clock->advance(37);
    }
}

QWidget* history(bool empty)
{
    // The empty state relies on an account without commands instead of deleting records, so the
    // demo account's history is left as it is.
    logIn(empty ? quietAccount : DemoWorld::demoAccount);
    if (!empty)
        addRecords();
    auto* window = new Window;
    auto* stack = new NavigationController(new NoticeListViewController, window);
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    ScreenshotRegistry::settle();
    return window;
}

const ScreenshotGroup group([](ScreenshotRegistry& r) {
    r.add(QStringLiteral("commands_list"), [] { return list(false); });
    r.add(QStringLiteral("commands_list_password"), [] { return list(true); });
    r.add(QStringLiteral("commands_list_failure"), [] { return listFailure(); });
    // The code has to equal the server's text exactly, placeholder included, because listed
    // compares whole strings.
    r.add(QStringLiteral("commands_parameter"), [] { return parameter(QStringLiteral("TIMER,%S#"), false); });
    r.add(QStringLiteral("commands_parameter_fixed"), [] { return parameter(QStringLiteral("WHERE#"), false); });
    r.add(QStringLiteral("commands_parameter_answer"), [] { return parameter(QStringLiteral("WHERE#"), true); });
    r.add(QStringLiteral("commands_testmode_first"), [] { return wizard(0); });
    r.add(QStringLiteral("commands_testmode_last"), [] { return wizard(15); });
    r.add(QStringLiteral("commands_safety_car"), [] { return safety(true); });
    r.add(QStringLiteral("commands_safety_other"), [] { return safety(false); });
    r.add(QStringLiteral("commands_history"), [] { return history(false); });
    r.add(QStringLiteral("commands_history_empty"), [] { return history(true); });
});

} // namespace
