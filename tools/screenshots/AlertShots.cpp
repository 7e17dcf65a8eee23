// The alert and message lists (with a long alert bubble and empty), the alert categories with an
// unseen kind, the notification settings and the alert kind choosers.

#include "DemoSession.h"
#include "ScreenshotRegistry.h"

#include "alerts/AlarmMessageViewController.h"
#include "alerts/MessageViewController.h"
#include "alerts/SOSMessageController.h"
#include "alerts/SOSSettingController.h"
#include "alerts/SOSSettingDetailTypeController.h"
#include "alerts/SOSSettingTypeController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "server/TrackServer.h"
#include "store/CarListManager.h"
#include "store/SOSMessageService.h"
#include "store/SettingService.h"
#include "widgets/ToggleView.h"

#include <QApplication>
#include <QJsonObject>

namespace {

// Brings a shot to a logged-in state with a current vehicle and its settings fetched. The builders
// below call it before they create the screen they are to show.
void logIn()
{
    DemoSession::server();
    DemoSession::logIn(DemoWorld::demoAccount);
    CarListManager::sharedInstance()->setCurrentImei(DemoWorld::carImei);
    bool loaded = false;
    // Success and failure set the same flag, so the wait ends with either answer and a failed
    // refresh does not hold up the shot. The callbacks refer to the local flag, which is why the
    // function waits for them here.
    SettingService::sharedInstance()->refreshSettingSuccess(
        qApp, [&] { loaded = true; }, [&] { loaded = true; });
    DemoSession::waitFor([&] { return loaded; });
}

// screen on a stack, below a root when pushed is set (so that it shows "Back").
QWidget* onStack(ViewController* screen, bool pushed = false)
{
    // With pushed set, the alert categories become the root and screen goes on top; otherwise
    // screen is the root itself and has nothing to go back to.
    auto* window = new Window;
    auto* stack = new NavigationController(pushed ? new AlarmMessageViewController : screen, window);
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    if (pushed)
        stack->pushViewController(screen, false);
    ScreenshotRegistry::settle();
    ScreenshotRegistry::settle(1.6);
    return window;
}

// Edits the server's own list through a reference, so the changes must be made before the message
// screen is created and asks for its alerts.
QWidget* alerts(int keep, const QString& first = QString())
{
    logIn();
    QList<QJsonObject>& all = DemoSession::server()->world().alerts();
    // Trims from the end, so the alerts at the front stay. A list no longer than keep is left
    // alone, and a keep of 0 empties it.
    while (all.size() > keep)
        all.removeLast();
    if (!first.isEmpty()) {
        // The extra alert is added after the trimming and so does not count towards keep: with
        // keep at 2 and a text given, up to three alerts remain, the new one first.
        all.prepend(QJsonObject { { "content", first }, { "alarmType", "geozone" }, { "imei", DemoWorld::carImei },
            { "pushTime", "2024-01-15 09:00:00" }, { "userId", DemoWorld::demoUserId } });
    }
    return onStack(new SOSMessageController);
}

// The parent kind is built by hand rather than picked on the kind chooser, and is set before the
// screen is shown, since it decides whose sub-kinds are listed.
QWidget* subKinds()
{
    logIn();
    AlarmFirstTypeData kind;
    kind.id = "1";
    kind.value = "门窗报警";
    auto* detail = new SOSSettingDetailTypeController;
    detail->setParentAlarmData(kind);
    return onStack(detail, true);
}

// A switch of the alert settings moved by the user.
void flip(SOSSettingController* screen, ToggleView* toggle, bool on)
{
    // Moves the switch and then calls the screen's handler for that side, as both the picture and
    // the setting have to change. On is index 1 and the right button; off is index 0 and the left
    // one.
    toggle->setSelectedButton(on ? 1 : 0);
    if (on)
        screen->selectRightButton(toggle);
    else
        screen->selectLeftButton(toggle);
    ScreenshotRegistry::settle();
}

// The alert settings with "Receive" off, or with set hours and the start time's picker open.
QWidget* alertSettings(bool receive)
{
    logIn();
    auto* screen = new SOSSettingController;
    QWidget* window = onStack(screen, true);
    // The screen is already on the stack here, so its switches exist. With receive false this is
    // the last step, and the shot shows the settings switched off.
    flip(screen, screen->receiveSwitch(), receive);
    if (!receive)
        return window;
    // All-day is switched off before the rows are read, because the start time belongs to set
    // hours.
    flip(screen, screen->allDaySwitch(), false);
    const QList<QList<AlertRules::SettingRow>>& rows = screen->dateArray();
    for (int section = 0; section < rows.size(); ++section) {
        // The row is searched for by kind, so the shot does not depend on its position. indexOf
        // gives -1 in a section without a start time, and the loop goes on to the next section.
        const int row = int(rows.at(section).indexOf(AlertRules::SettingRow::StartTime));
        if (row >= 0)
            screen->didSelectRowAtIndexPath(screen->tableView(), IndexPath { section, row });
    }
    ScreenshotRegistry::settle();
    return window;
}

const ScreenshotGroup group([](ScreenshotRegistry& r) {
    r.add(QStringLiteral("alerts_list"), [] { return alerts(15); });
    r.add(QStringLiteral("alerts_long_bubble"), [] {
        return alerts(2,
            "粤B12345 驶出围栏「公司停车场」，当前位置：广东省深圳市南山区科技园科发路8号附近，"
            "速度 42 km/h。Vehicle left the geozone \"Office car park\" and keeps driving "
            "north-west along Keji Road; please check whether the trip is expected.");
    });
    // A device's answer with no space in it: one word wider than the bubble.
    r.add(QStringLiteral("alerts_long_word"), [] {
        return alerts(2,
            "ALM,GEOFENCE,868120145233604,OUT,22.540503N,113.934528E,042KMH,20240115T090000,"
            "ZONE=OFFICE-CAR-PARK,SEQ=000129,CRC=5F3A9B");
    });
    r.add(QStringLiteral("alerts_empty"), [] { return alerts(0); });
    r.add(QStringLiteral("messages_list"), [] {
        logIn();
        return onStack(new MessageViewController);
    });
    r.add(QStringLiteral("messages_empty"), [] {
        logIn();
        // Cleared after the login and before the screen is created, so the list it loads is
        // already empty.
        DemoSession::server()->world().messages().clear();
        return onStack(new MessageViewController);
    });
    r.add(QStringLiteral("alert_categories"), [] {
        logIn();
        // The notice is recorded before the screen is built, so that the geozone kind already
        // counts as unseen when the categories first appear.
        SOSMessageService::addSOSNoticeWithType(QStringLiteral("geozone"));
        return onStack(new AlarmMessageViewController);
    });
    r.add(QStringLiteral("alert_settings"), [] {
        logIn();
        return onStack(new SOSSettingController, true);
    });
    r.add(QStringLiteral("alert_settings_receive_off"), [] { return alertSettings(false); });
    r.add(QStringLiteral("alert_settings_time_picker"), [] { return alertSettings(true); });
    r.add(QStringLiteral("alert_types"), [] {
        logIn();
        return onStack(new SOSSettingTypeController, true);
    });
    // Passed as it stands because subKinds takes no arguments; the builders with parameters are
    // wrapped in lambdas that fix their values.
    r.add(QStringLiteral("alert_subtypes"), subKinds);
});

} // namespace
