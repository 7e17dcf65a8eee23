// The map screens on the local server's tiles: live position with its panorama, live tracking of
// the driving demo car, the route to the car, the fence editor and the fence alert switch. The
// phone stands a few blocks from the car, or on another continent.

#include "DemoSession.h"
#include "ScreenshotRegistry.h"

#include "map/MapViewManager.h"
#include "map/ZVBaiduMapView.h"
#include "platform/CoordinateConverter.h"
#include "platform/LocationService.h"
#include "platform/map/MapManager.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "server/MapApi.h"
#include "server/MovingVehicle.h"
#include "server/PanoramaApi.h"
#include "server/TrackServer.h"
#include "store/CarListManager.h"
#include "vehicle/CarSettingFenceController.h"
#include "vehicle/CarTrackLineController.h"
#include "vehicle/DrivingRecordViewController.h"
#include "vehicle/FenceWarningViewController.h"
#include "vehicle/FindCarViewController.h"

#include <QGeoPositionInfoSource>

namespace {

const QGeoCoordinate phoneNearby(22.5450, 114.0530);
// Auckland, about 9,000 km south-east of the car.
const QGeoCoordinate phoneFarAway(-36.85, 174.76);
QGeoCoordinate phoneWgs84 = phoneNearby;
// False: a desktop without any position source, which fails at every start.
bool phoneLocated = true;
// True: a source that never gives a fix (a phone indoors, a receiver without sky).
bool phoneWithoutFix = false;

// Hands out the phone's position at every start.
class StandingPhone : public QGeoPositionInfoSource
{
public:
    explicit StandingPhone(QObject* parent)
        : QGeoPositionInfoSource(parent)
    {
    }

    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 1000; }
    Error error() const override { return NoError; }
    void startUpdates() override
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (phoneWithoutFix)
                    return;
                if (phoneLocated)
                    emit positionUpdated(QGeoPositionInfo(phoneWgs84, QDateTime::currentDateTime()));
                else
                    emit errorOccurred(ClosedError);
            },
            Qt::QueuedConnection);
    }
    void stopUpdates() override { }
    void requestUpdate(int) override { startUpdates(); }
};

// Logged in with the car current, the map on the server's tiles and services. The shared map (new
// for each shot) stands as a screen leaving it leaves it.
void prepare()
{
    TrackServer* server = DemoSession::server();
    DemoSession::logIn(DemoWorld::demoAccount);
    CarListManager::sharedInstance()->setCurrentImei(DemoWorld::carImei);
    // Before the map is made: it takes its phone's position from here.
    LocationService::setSourceFactory([](QObject* parent) { return new StandingPhone(parent); });
    phoneLocated = true;
    phoneWithoutFix = false;
    phoneWgs84 = phoneNearby;
    // A phone position as at launch, as each shot finds it run on its own (the map is made anew for
    // each shot).
    CarListManager::sharedInstance()->forgetLocationCoor();
    ZVBaiduMapView* map = MapViewManager::sharedInstance()->manager();
    CarListManager::sharedInstance()->setIsOutFindCar(1);
    map->viewWillDisappear();
    map->stopLocation();
    MapManager* maps = MapManager::sharedInstance();
    if (!maps->isStarted())
        maps->start(QStringLiteral("demoKey_1"));
    MapSettings settings;
    const QString base = server->mapBaseUrl();
    settings.tileUrl = MapApi::tileAddress(base);
    settings.geocodingUrl = MapApi::geocodingAddress(base);
    settings.routingUrl = MapApi::routingAddress(base);
    settings.panoramaUrl = PanoramaApi::panoramaAddress(base);
    maps->setSettings(settings);
}

// Lets replies, tiles and pictures arrive and the map's camera moves end.
void waitForMap()
{
    ScreenshotRegistry::settle(2.5);
    DemoSession::runEvents();
}

Window* windowWith(NavigationController* stack)
{
    auto* window = new Window;
    stack->setParent(window);
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    return window;
}

// Live position after its first refresh, then (if given) a tap on one of its buttons.
QWidget* recordThen(const std::function<void(DrivingRecordViewController*)>& tap = {})
{
    auto* screen = new DrivingRecordViewController;
    Window* window = windowWith(new NavigationController(screen));
    waitForMap();
    if (tap) {
        tap(screen);
        // Short of the toast's time, so a toast the tap brings up is still there.
        ScreenshotRegistry::settle(0.4);
    }
    return window;
}

// The panorama service has no picture for the car's place.
QWidget* recordNoPanorama()
{
    prepare();
    MapSettings settings = MapManager::sharedInstance()->settings();
    settings.panoramaUrl = DemoSession::server()->mapBaseUrl() + QStringLiteral("/no-panorama");
    MapManager::sharedInstance()->setSettings(settings);
    return recordThen([](DrivingRecordViewController* screen) { screen->panoButton()->click(); });
}

// The first refresh of the car's position fails: taken while its toast shows.
QWidget* recordFailed()
{
    prepare();
    DemoSession::server()->forceCode(QStringLiteral("getLocation"), 4011);
    Window* window = windowWith(new NavigationController(new DrivingRecordViewController));
    ScreenshotRegistry::settle(0.2);
    ScreenshotRegistry::settle(0.4);
    return window;
}

QWidget* tracking()
{
    prepare();
    DemoSession::server()->movingVehicle().setImei(DemoWorld::carImei);
    auto* stack = new NavigationController(new DrivingRecordViewController);
    Window* window = windowWith(stack);
    ScreenshotRegistry::settle();
    stack->pushViewController(new CarTrackLineController, false);
    waitForMap();
    for (int poll = 0; poll < 4; ++poll)
        ScreenshotRegistry::settle(CarTrackLineController::kPollSeconds);
    waitForMap();
    DemoSession::server()->movingVehicle().setImei({});
    return window;
}

// Tracking opened while the car's first position is still on its way.
QWidget* trackingWaiting()
{
    prepare();
    auto* stack = new NavigationController(new DrivingRecordViewController);
    Window* window = windowWith(stack);
    waitForMap();
    DemoSession::holdReply(QStringLiteral("getLocation"));
    stack->pushViewController(new CarTrackLineController, false);
    ScreenshotRegistry::settle();
    return window;
}

QWidget* findCar()
{
    prepare();
    auto* stack = new NavigationController(new DrivingRecordViewController);
    Window* window = windowWith(stack);
    ScreenshotRegistry::settle();
    stack->pushViewController(new FindCarViewController, false);
    waitForMap();
    // The map zooms out a step two seconds after it drew the route.
    ScreenshotRegistry::settle(2.5);
    waitForMap();
    return window;
}

// Live position with the phone on another continent: the map fits both with the call-out open.
QWidget* recordFarPhone()
{
    prepare();
    phoneWgs84 = phoneFarAway;
    CarListManager::sharedInstance()->setLocationCoor(CoordinateConverter::convert(phoneFarAway));
    return recordThen();
}

// The phone's position unknown: the source fails and no fix came before.
void withoutPosition()
{
    phoneLocated = false;
    CarListManager::sharedInstance()->forgetLocationCoor();
}

QWidget* recordNoPosition()
{
    prepare();
    withoutPosition();
    return recordThen();
}

// While the toast that the phone cannot be located shows.
QWidget* findCarNoPosition()
{
    prepare();
    withoutPosition();
    auto* stack = new NavigationController(new DrivingRecordViewController);
    Window* window = windowWith(stack);
    waitForMap();
    stack->pushViewController(new FindCarViewController, false);
    ScreenshotRegistry::settle(0.2);
    return window;
}

// A source that never gives a fix: while the toast that says so shows, once the time-out has passed.
QWidget* findCarNoFix()
{
    prepare();
    CarListManager::sharedInstance()->forgetLocationCoor();
    phoneWithoutFix = true;
    auto* stack = new NavigationController(new DrivingRecordViewController);
    Window* window = windowWith(stack);
    waitForMap();
    stack->pushViewController(new FindCarViewController, false);
    ScreenshotRegistry::settle(LocationService::fixTimeout());
    DemoSession::runEvents();
    return window;
}

QWidget* fence()
{
    prepare();
    auto* stack = new NavigationController(new FenceWarningViewController);
    Window* window = windowWith(stack);
    ScreenshotRegistry::settle();
    stack->pushViewController(new CarSettingFenceController, false);
    waitForMap();
    return window;
}

// "Done" on the fence editor: the saved fence's result, before the editor closes.
QWidget* fenceSaved()
{
    QWidget* window = fence();
    const int before = int(DemoSession::server()->requests().size());
    MapViewManager::sharedInstance()->manager()->saveFence();
    DemoSession::waitFor([before] { return int(DemoSession::server()->requests().size()) > before; });
    ScreenshotRegistry::settle(0.3);
    return window;
}

QWidget* fenceAlert()
{
    prepare();
    DemoSession::server()->world().vehicle(DemoWorld::carImei)->fenceAlarm = true;
    Window* window = windowWith(new NavigationController(new FenceWarningViewController));
    ScreenshotRegistry::settle();
    ScreenshotRegistry::settle(1.0);
    return window;
}

const ScreenshotGroup group([](ScreenshotRegistry& r) {
    r.add(QStringLiteral("map_driving_record"), [] {
        prepare();
        return recordThen();
    });
    r.add(QStringLiteral("map_driving_record_panorama_closed"), [] {
        prepare();
        return recordThen([](DrivingRecordViewController* screen) { screen->panoButton()->click(); });
    });
    r.add(QStringLiteral("map_driving_record_satellite"), [] {
        prepare();
        return recordThen([](DrivingRecordViewController* screen) {
            screen->mapTypeButton()->click();
            waitForMap();
        });
    });
    r.add(QStringLiteral("map_driving_record_no_panorama"), [] { return recordNoPanorama(); });
    r.add(QStringLiteral("map_live_far_phone"), [] { return recordFarPhone(); });
    r.add(QStringLiteral("map_driving_record_failed"), [] { return recordFailed(); });
    r.add(QStringLiteral("map_tracking"), [] { return tracking(); });
    r.add(QStringLiteral("map_tracking_waiting"), [] { return trackingWaiting(); });
    r.add(QStringLiteral("map_find_car"), [] { return findCar(); });
    r.add(QStringLiteral("map_driving_record_no_position"), [] { return recordNoPosition(); });
    r.add(QStringLiteral("map_find_car_no_position"), [] { return findCarNoPosition(); });
    r.add(QStringLiteral("map_find_car_no_fix"), [] { return findCarNoFix(); });
    r.add(QStringLiteral("map_fence"), [] { return fence(); });
    r.add(QStringLiteral("map_fence_saved"), [] { return fenceSaved(); });
    r.add(QStringLiteral("map_fence_alert"), [] { return fenceAlert(); });
});

} // namespace
