// The trip screens against the in-process tracking server: the list, an empty list, the path with
// its summary on the server's tiles, the playback under way and at its end, and the day chooser.

#include "DemoSession.h"
#include "ScreenshotRegistry.h"

#include "map/MapViewManager.h"
#include "map/ZVBaiduMapView.h"
#include "platform/ManualScheduler.h"
#include "platform/map/MapManager.h"
#include "platform/map/MapSettings.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "server/TrackServer.h"
#include "store/CarListManager.h"
#include "vehicle/CarPathWayController.h"
#include "vehicle/CarPathwayPlaybakController.h"
#include "vehicle/ChooseTimeViewController.h"
#include "vehicle/TrackListViewController.h"

#include <QJsonObject>
#include <QTimeZone>

namespace {

// Returns the world's own list by reference, so clearing it in list() changes what the server has
// to serve. The vehicle is dereferenced without a null test, so the world must hold one under
// DemoWorld::carImei.
QList<QJsonObject>& carTrips()
{
    return DemoSession::server()->world().vehicle(DemoWorld::carImei)->trips;
}

// Common start of every factory here. It runs before a screen is created, so the tile address,
// session and current vehicle are in place when the screen first asks for them.
void logIn()
{
    TrackServer* server = DemoSession::server();
    MapSettings settings;
    // Only the server's base address is filled in here; the names in braces stay in the text as
    // placeholders for the map code.
    settings.tileUrl = server->mapBaseUrl() + QStringLiteral("/tiles/{type}/{z}/{x}/{y}{r}.png");
    MapManager::sharedInstance()->setSettings(settings);
    DemoSession::logIn(DemoWorld::demoAccount);
    CarListManager::sharedInstance()->setCurrentImei(DemoWorld::carImei);
    // Puts the manual clock at the demo world's present, so that code reading this clock agrees
    // with the world's data.
    ScreenshotRegistry::clock()->setNow(server->world().now());
}

// screen on a stack whose root is a list, as the trip screens are reached.
Window* pushed(ViewController* screen)
{
    auto* window = new Window;
    auto* stack = new NavigationController(screen, window);
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    return window;
}

// Moves the clock on by 0.5 and then 1.5 seconds, 2 in all, so that replies arrive and animations
// end before the window is handed over.
QWidget* finished(Window* window)
{
    ScreenshotRegistry::settle();
    ScreenshotRegistry::settle(1.5);
    return window;
}

// Copies a stored trip into the form the screens take. The table pairs each text field with its
// key; a missing key, or a value that is not a JSON string, leaves that field empty.
SegmentByTimeData segmentOf(const QJsonObject& trip)
{
    SegmentByTimeData data;
    for (const auto& [member, key] : std::initializer_list<std::pair<QString SegmentByTimeData::*, const char*>> {
             { &SegmentByTimeData::startTime, "startTime" }, { &SegmentByTimeData::endTime, "endTime" },
             { &SegmentByTimeData::runTimeSecond, "runTimeSecond" }, { &SegmentByTimeData::fuel, "fuel" },
             { &SegmentByTimeData::avgFuel, "avgFuel" }, { &SegmentByTimeData::avgSpeed, "avgSpeed" },
             { &SegmentByTimeData::rapida, "rapida" }, { &SegmentByTimeData::rapidd, "rapidd" },
             { &SegmentByTimeData::speeding, "speeding" }, { &SegmentByTimeData::stopacc, "stopacc" } })
        data.*member = trip.value(QLatin1String(key)).toString();
    // Distance is read as a JSON number, unlike the fields above; a value stored as text would
    // give 0.
    data.distance = float(trip.value(QStringLiteral("distance")).toDouble());
    data.startAddr = trip.value(QStringLiteral("startAddr")).toString();
    data.endAddr = trip.value(QStringLiteral("endAddr")).toString();
    return data;
}

// Takes the seventh trip, so the list must hold at least seven and must not have been cleared.
SegmentByTimeData weekendTrip()
{
    // A longer outing: more road on the map.
    return segmentOf(carTrips().at(6));
}

// The trips are cleared after login but before the screen exists, so its first request already
// finds none.
QWidget* list(bool empty)
{
    logIn();
    if (empty)
        carTrips().clear();
    return finished(pushed(new TrackListViewController));
}

// A day picked with "Time": the list shows that day's trips alone.
QWidget* dayList()
{
    logIn();
    auto* screen = new TrackListViewController;
    Window* window = pushed(screen);
    // Lets the first, unfiltered load finish, so that its reply cannot arrive after the day's
    // reply and replace it.
    finished(window);
    // The first ten characters are the length of a yyyy-MM-dd day; the time after them is dropped.
    screen->setTime(weekendTrip().startTime.left(10));
    screen->refreshtDataWithDay();
    return finished(window);
}

QWidget* path()
{
    logIn();
    auto* screen = new CarPathWayController;
    screen->setSegment(weekendTrip());
    return finished(pushed(screen));
}

// A negative tick count means the end of the trip; other values are a position in ticks, scaled to
// slider units.
QWidget* playback(int ticks)
{
    logIn();
    auto* path = new CarPathWayController;
    path->setSegment(weekendTrip());
    Window* window = pushed(path);
    // The playback screen gets its positions from the path screen, so they must have arrived
    // before they are copied below.
    DemoSession::waitFor([path] { return !path->dataArray().isEmpty(); }, QStringLiteral("the trip's positions"));
    auto* screen = new CarPathwayPlaybakController;
    screen->setSegment(path->segment());
    screen->setAllArray(path->dataArray());
    path->navigationController()->pushViewController(screen, false);
    ScreenshotRegistry::settle();
    if (ticks < 0) {
        screen->slider()->setValue(screen->slider()->maximum());
        // Setting the value from code is followed by an explicit dragSlider() call, which stands
        // in for the user's drag.
        screen->dragSlider();
        ScreenshotRegistry::settle(0.2);
    } else {
        screen->slider()->setValue(ticks * CarPathwayPlaybakController::kSliderScale);
        screen->dragSlider();
        ScreenshotRegistry::settle(0.6);
    }
    return finished(window);
}

QWidget* dayChooser()
{
    logIn();
    return finished(pushed(new ChooseTimeViewController));
}

// Registration happens while static objects are initialised, before main() reads the names. The
// lambdas only run when a shot is shown, and each name also becomes the PNG's file name.
const ScreenshotGroup group([](ScreenshotRegistry& r) {
    r.add(QStringLiteral("trips-list"), [] { return list(false); });
    r.add(QStringLiteral("trips-list-empty"), [] { return list(true); });
    r.add(QStringLiteral("trips-list-day"), [] { return dayList(); });
    r.add(QStringLiteral("trips-path"), [] { return path(); });
    r.add(QStringLiteral("trips-playback"), [] { return playback(260); });
    r.add(QStringLiteral("trips-playback-end"), [] { return playback(-1); });
    r.add(QStringLiteral("trips-day-chooser"), [] { return dayChooser(); });
});

} // namespace
