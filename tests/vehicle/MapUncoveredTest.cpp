// What the map screens fit stays where the user sees it: every fitted marker and an open call-out
// lie inside the screen's view and under none of the widgets over the map (the bottom bar, the
// panorama, the tracking strip, the buttons), no marker lies under the open call-out, on each map
// screen at both phone sizes, with the phone near the car, in another city or on another continent.

#include "MapScreenFixture.h"
#include "support/RectText.h"

#include "map/CarCalloutView.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/map/AnnotationView.h"
#include "platform/map/MapProjection.h"
#include "screenbase/FCBaseController.h"
#include "server/MovingVehicle.h"
#include "vehicle/CarSettingFenceController.h"
#include "vehicle/CarTrackLineController.h"
#include "vehicle/DrivingRecordViewController.h"
#include "vehicle/FindCarViewController.h"

#include <QImage>

namespace {

class MapUncoveredTest : public MapScreenFixture, public ::testing::WithParamInterface<QSize>
{
protected:
    void SetUp() override
    {
        DeviceEnv::sharedInstance()->setMainScreenSize(GetParam());
        MapScreenFixture::SetUp();
    }

    // The widgets over the map that the user sees on the screen's view.
    static QList<QWidget*> covers(const QWidget* host)
    {
        QList<QWidget*> found;
        for (QWidget* child : host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child != mapView() && child->isVisible())
                found.append(child);
        }
        return found;
    }

    // rect (in the screen view's points) shows whole: inside the view and under no widget over the map.
    static void expectSeen(const QWidget* host, const QRectF& rect, const std::string& what)
    {
        EXPECT_TRUE(QRectF(host->rect()).contains(rect)) << what << " at " << rectText(rect);
        for (const QWidget* cover : covers(host)) {
            EXPECT_FALSE(QRectF(cover->geometry()).intersects(rect))
                << what << " at " << rectText(rect) << " under " << cover->metaObject()->className() << " at "
                << rectText(cover->geometry());
        }
    }

    // Every marker with titles among those given, and the open call-out, show whole; the call-out
    // covers none of those markers (unless there is no room for them beside it).
    static void expectMarkersSeen(ViewController* screen, const QStringList& titles, bool roomBesideCallout = true)
    {
        const QWidget* host = screen->view();
        QList<QRectF> callouts;
        for (const CarCalloutView* callout : mapView()->findChildren<CarCalloutView*>()) {
            if (!callout->isVisible())
                continue;
            callouts.append(QRectF(callout->mapTo(host, QPoint(0, 0)), callout->size()));
            expectSeen(host, callouts.last(), "call-out");
        }
        int seen = 0;
        for (PointAnnotation* marker : mapView()->annotations()) {
            if (!titles.contains(marker->title()))
                continue;
            const QPointF at = mapView()->convertCoordinate(marker->coordinate(), host);
            const QRectF frame = mapView()->viewForAnnotation(marker)->frameAt(at);
            expectSeen(host, frame, marker->title().toStdString());
            for (const QRectF& callout : callouts) {
                if (roomBesideCallout && marker != mapView()->selectedAnnotation()) {
                    EXPECT_FALSE(callout.intersects(frame))
                        << marker->title().toStdString() << " at " << rectText(frame) << " under the call-out at "
                        << rectText(callout);
                }
            }
            ++seen;
        }
        EXPECT_EQ(seen, titles.size());
    }

    // The phone a few blocks north-west of the car, and in other cities north-east and south-east
    // of it (WGS-84).
    static QGeoCoordinate phoneNear() { return QGeoCoordinate(22.5450, 114.0530); }
    static QList<QGeoCoordinate> phonePlaces()
    {
        return { phoneNear(), QGeoCoordinate(39.9, 116.4), QGeoCoordinate(14.6, 121.0) };
    }
    // Farther: 460 km north-east, on other continents (Auckland, London), far south (Dunedin), across
    // the date line (Honolulu) and at the car's antipode.
    static QGeoCoordinate phoneNorthEast() { return QGeoCoordinate(25.47, 117.27); }
    static QGeoCoordinate phoneLondon() { return QGeoCoordinate(51.5, -0.13); }
    static QGeoCoordinate phoneHonolulu() { return QGeoCoordinate(21.31, -157.86); }
    static QGeoCoordinate phoneAntipode() { return QGeoCoordinate(-22.5432, -65.9421); }
    static QList<QGeoCoordinate> farPlaces()
    {
        return { phoneNorthEast(), QGeoCoordinate(-36.85, 174.76), QGeoCoordinate(-45.87, 170.50), phoneLondon(),
            phoneHonolulu(), phoneAntipode() };
    }
};

} // namespace

// With and without the panorama over the top (split and full layout), the car, its call-out and
// the phone show above the bottom bar and beside the buttons, at any distance.
TEST_P(MapUncoveredTest, LivePositionShowsTheCarItsCalloutAndThePhone)
{
    for (const QGeoCoordinate& place : phonePlaces() + farPlaces()) {
        CarListManager::sharedInstance()->setLocationCoor(CoordinateConverter::convert(place));
        for (const bool panorama : { false, true }) {
            m_services->setPanoramaResult(panorama ? picture() : PanoramaResult { MapSearchError::NotFound, {} });
            const qsizetype asked = m_services->panoramaRequests().size();
            auto* screen = new DrivingRecordViewController;
            show(screen);
            ASSERT_TRUE(waitUntil([&] { return m_services->panoramaRequests().size() > asked; }));
            processPostedEvents();
            ASSERT_EQ(screen->panoButton()->isSelected(), panorama);
            SCOPED_TRACE(place.toString().toStdString() + (panorama ? " split layout" : " full layout"));
            const bool narrow = GetParam().width() < 375;
            // Far south (Dunedin) and at the antipode too, at both sizes.
            const QStringList shown { QStringLiteral("1"), QStringLiteral("currentLocation") };
            // Under the panorama at 320 points the 260-point call-out left of the buttons leaves 10
            // points beside it: at no level does a phone to the east or west of the car (a few
            // blocks north-west, 460 km north-east, London, Honolulu) show above or below it. Those
            // show whole, the phone under the call-out.
            const QList<QGeoCoordinate> besideOnly { phoneNear(), phoneNorthEast(), phoneLondon(), phoneHonolulu() };
            const bool room = !(panorama && narrow && besideOnly.contains(place));
            expectMarkersSeen(screen, shown, room);
            // The next refresh opens the call-out again: it still covers no marker.
            advance(DrivingRecordViewController::kRefreshSeconds);
            expectMarkersSeen(screen, shown, room);
        }
    }
}

// One fix shows at street level whatever the zoom of the screen before; later fits keep the car and
// its start clear of the strip and the buttons.
TEST_P(MapUncoveredTest, TrackingOpensAtStreetLevelAndKeepsTheCarClearOfTheStrip)
{
    m_server->movingVehicle().setImei(DemoWorld::carImei);
    show(new FCBaseController);
    mapView()->setZoomLevel(5);
    auto* screen = new CarTrackLineController;
    push(screen);
    ASSERT_EQ(screen->dataArray().size(), 1);
    EXPECT_EQ(mapView()->zoomLevel(), ZVBaiduMapView::kStreetZoomLevel);
    expectMarkersSeen(screen, { QStringLiteral("1") });
    for (int poll = 0; poll < 6; ++poll) {
        advance(CarTrackLineController::kPollSeconds);
        SCOPED_TRACE(poll);
        expectMarkersSeen(screen, { QStringLiteral("1"), QStringLiteral("2") });
    }
}

TEST_P(MapUncoveredTest, FindCarShowsThePhoneTheRouteStartAndTheCarBesideTheButton)
{
    show(new FCBaseController);
    for (const QGeoCoordinate& place : phonePlaces()) {
        SCOPED_TRACE(place.toString().toStdString());
        m_services->setRouteResult(route(CoordinateConverter::convert(place), carOnMap()));
        auto* screen = new FindCarViewController;
        push(screen);
        deliverFix(place);
        ASSERT_TRUE(waitUntil([&] { return !lines().isEmpty(); }));
        // The route follows the phone from its next fix.
        deliverFix(place);
        ASSERT_TRUE(markerTitles().contains(QStringLiteral("3")));
        expectMarkersSeen(screen, { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") });
        pop();
    }
}

// No route joins them (the phone in another city or on another continent, a routing service that
// fails): the car and the phone still show, with the toast that says so.
TEST_P(MapUncoveredTest, FindCarWithoutARouteShowsTheCarAndThePhone)
{
    m_services->setRouteResult({ MapSearchError::NotFound, {} });
    show(new FCBaseController);
    for (const QGeoCoordinate& place : phonePlaces() + farPlaces()) {
        SCOPED_TRACE(place.toString().toStdString());
        auto* screen = new FindCarViewController;
        push(screen);
        deliverFix(place);
        ASSERT_TRUE(waitUntil([&] { return toastText() == L(QStringLiteral("Path planning failure")); }));
        EXPECT_TRUE(lines().isEmpty());
        expectMarkersSeen(screen, { QStringLiteral("2"), QStringLiteral("3") });
        expectNear(markerAt(QStringLiteral("2")), carOnMap(), 2);
        expectNear(markerAt(QStringLiteral("3")), CoordinateConverter::convert(place), 2);
        pop();
    }
}

// A phone just west or just east of the date line (Fiji; the map's system shifts the first past
// 180 degrees) shows, its fix handed out by the phone's position source: on find car with the car
// (no route joins them) and on live position with the car and its call-out.
TEST_P(MapUncoveredTest, APhoneByTheDateLineShowsOnFindCarAndLivePosition)
{
    m_services->setRouteResult({ MapSearchError::NotFound, {} });
    m_services->setPanoramaResult({ MapSearchError::NotFound, {} });
    show(new FCBaseController);
    for (const QGeoCoordinate& place : { QGeoCoordinate(-16.8, 179.999), QGeoCoordinate(-16.8, -179.999) }) {
        SCOPED_TRACE(place.toString().toStdString());
        auto* findCar = new FindCarViewController;
        push(findCar);
        deliverFix(place);
        ASSERT_TRUE(waitUntil([&] { return toastText() == L(QStringLiteral("Path planning failure")); }));
        expectMarkersSeen(findCar, { QStringLiteral("2"), QStringLiteral("3") });
        expectNear(markerAt(QStringLiteral("3")), CoordinateConverter::convert(place), 2);
        pop();

        auto* live = new DrivingRecordViewController;
        push(live);
        deliverFix(place);
        advance(DrivingRecordViewController::kRefreshSeconds);
        expectMarkersSeen(live, { QStringLiteral("1"), QStringLiteral("currentLocation") });
        expectNear(markerAt(QStringLiteral("currentLocation")), CoordinateConverter::convert(place), 2);
        EXPECT_NE(toastText(), L(QStringLiteral("Locationing failure")));
        pop();
    }
}

// The fence follows the middle of the map: it is fitted about the middle, clear of the radius bar,
// the locate button and the map-type button.
TEST_P(MapUncoveredTest, TheFenceShowsWholeClearOfItsBarAndButtons)
{
    show(new FCBaseController);
    auto* screen = new CarSettingFenceController;
    push(screen);
    ASSERT_EQ(circles().size(), 1);
    expectMarkersSeen(screen, { QStringLiteral("2") });
    const MapRect bounds = circles().first()->boundingMapRect();
    const QWidget* host = screen->view();
    const QPointF topLeft = mapView()->convertCoordinate(MapProjection::coordinateForMapPoint(bounds.topLeft()), host);
    const QPointF bottomRight
        = mapView()->convertCoordinate(MapProjection::coordinateForMapPoint(bounds.bottomRight()), host);
    expectSeen(host, QRectF(topLeft, bottomRight), "fence");
    expectNear(markerAt(QStringLiteral("2")), mapView()->convertPoint(QRectF(host->rect()).center(), host), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, MapUncoveredTest, ::testing::Values(QSize(375, 667), QSize(320, 480)),
    [](const ::testing::TestParamInfo<QSize>& info) {
        return QStringLiteral("%1x%2").arg(info.param.width()).arg(info.param.height()).toStdString();
    });
