// The route to the car: drawn only while the find-car screen is shown, joined to the phone's first
// fix with a zoom-out 2 s later, the phone marker following every fix, and the failure toast with
// the car and the phone still shown.

#include "MapFixture.h"

#include "map/RouteToCar.h"
#include "platform/CoordinateConverter.h"
#include "platform/map/MapProjection.h"
#include "widgets/JRHUDManager.h"

namespace {

// Follows a route from its request to the drawn line, with the search answers, the phone's fixes
// and the clock all driven by hand. The fixture's route() asks and releases the answer, deliver()
// brings the fixes that add the start, the connector and the phone marker, and advancing the clock
// sets off the zoom-out. Two things stop late results: the isOutFindCar flag in the shared
// CarListManager, and the screen having disappeared since the request.
const QGeoCoordinate start(22.5400, 114.0500);
const QGeoCoordinate bend(22.5450, 114.0520);
const QGeoCoordinate carAt(22.5480, 114.0600);
const QGeoCoordinate gpsPhone(22.5380, 114.0450);
const QGeoCoordinate gpsPhoneLater(22.5390, 114.0460);

MapPoint point(const QGeoCoordinate& coordinate)
{
    return MapProjection::mapPointForCoordinate(coordinate);
}

// The first route has three points over two steps, which must be joined in order. The second runs
// the other way, so drawing it by mistake would show in the points.
DrivingRouteResult twoStepRoute()
{
    DrivingRoute route;
    route.steps = { RouteStep { { point(start), point(bend) } }, RouteStep { { point(carAt) } } };
    DrivingRoute other;
    other.steps = { RouteStep { { point(carAt), point(start) } } };
    return DrivingRouteResult { MapSearchError::NoError, { route, other } };
}

} // namespace

class MapRouteTest : public MapFixture
{
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        showHost(MapScreenType::FindCar);
        // The flag lives in a shared object and some tests set it to 1, so each test starts by
        // clearing it.
        CarListManager::sharedInstance()->setIsOutFindCar(0);
        // The creation's own run has ended with a first fix.
        phone()->deliver(gpsPhone);
        // Location must be idle here; otherwise a later check that it runs would not prove that
        // the route started it.
        ASSERT_FALSE(phone()->running);
    }

    // Asks for the route and lets its answer arrive.
    void route(const DrivingRouteResult& result)
    {
        m_services->setRouteResult(result);
        // Held before the request is made, so that exactly one search is seen waiting before its
        // answer is let through.
        m_services->hold();
        sharedMap()->calculatePathLineWithStart(CarListManager::sharedInstance()->locationCoor(), carAt);
        ASSERT_EQ(m_services->heldCount(), 1);
        m_services->release();
    }

    // Keeps the order of the overlays, so the route is at index 0 and the connector at index 1.
    QList<MapPolyline*> lines() const
    {
        QList<MapPolyline*> found;
        for (MapOverlay* overlay : mapView()->overlays()) {
            if (auto* line = dynamic_cast<MapPolyline*>(overlay))
                found.append(line);
        }
        return found;
    }

    // Fixes come in as GPS coordinates and are drawn converted; start, bend and carAt are used on
    // the map as they are.
    static QGeoCoordinate onMap(const QGeoCoordinate& gps) { return CoordinateConverter::convert(gps); }
};

TEST_F(MapRouteTest, TheRouteIsDrawnAndJoinedToThePhonesFirstFix)
{
    route(twoStepRoute());
    ASSERT_EQ(m_services->routeRequests().size(), 1);
    EXPECT_EQ(m_services->routeRequests()[0].second, carAt);
    ASSERT_EQ(lines().size(), 1);
    EXPECT_EQ(lines()[0]->points(), QList<MapPoint>({ point(start), point(bend), point(carAt) }))
        << "the first route's steps in order";
    ASSERT_EQ(markers(MapMarkerTitle::Last).size(), 1);
    // Compared within a centimetre, since a position projected to a map point and back need not
    // match to the last digit.
    EXPECT_LT(markers(MapMarkerTitle::Last)[0]->coordinate().distanceTo(carAt), 0.01) << "the vehicle at the end";
    EXPECT_TRUE(phone()->running) << "the route follows the phone";
    EXPECT_EQ(viewOf(MapMarkerTitle::Last)->size(), QSizeF(28, 35));

    phone()->deliver(gpsPhone);
    ASSERT_EQ(markers(MapMarkerTitle::First).size(), 1);
    EXPECT_EQ(markers(MapMarkerTitle::First)[0]->coordinate(), onMap(gpsPhone));
    ASSERT_EQ(lines().size(), 2);
    // The connector runs from the phone to the route's first point.
    EXPECT_EQ(lines()[1]->points(), QList<MapPoint>({ point(onMap(gpsPhone)), point(start) })) << "the connector";
    ASSERT_EQ(markers(MapMarkerTitle::Phone).size(), 1);
    EXPECT_EQ(markers(MapMarkerTitle::Phone)[0]->coordinate(), onMap(gpsPhone));
    for (PointAnnotation* annotation : mapView()->annotations())
        EXPECT_TRUE(mapView()->visibleMapRect().contains(annotation->mapPoint())) << "fitted to the markers";

    const double zoom = mapView()->zoomLevel();
    // Stops just short of the 2 s, so the next 0.1 s shows that the delay is neither shorter nor
    // longer.
    manualClock()->advance(1.9);
    EXPECT_EQ(mapView()->zoomLevel(), zoom);
    manualClock()->advance(0.1);
    EXPECT_EQ(mapView()->zoomLevel(), zoom - 1) << "one level out 2 s later";

    // A second fix of the same visit moves the phone marker only; the start and the connector
    // belong to the first.
    phone()->deliver(gpsPhoneLater);
    EXPECT_EQ(markers(MapMarkerTitle::First)[0]->coordinate(), onMap(gpsPhone)) << "the start stays";
    EXPECT_EQ(lines().size(), 2) << "no second connector";
    ASSERT_EQ(markers(MapMarkerTitle::Phone).size(), 1);
    EXPECT_EQ(markers(MapMarkerTitle::Phone)[0]->coordinate(), onMap(gpsPhoneLater)) << "the phone follows";
    // Long enough for another zoom-out to show, had the second fix set one off.
    manualClock()->advance(5);
    EXPECT_EQ(mapView()->zoomLevel(), zoom - 1) << "one zoom-out only";
}

TEST_F(MapRouteTest, AFailedSearchShowsTheToastWithTheCarAndThePhone)
{
    route(DrivingRouteResult { MapSearchError::NetworkError, {} });
    HVProgressHUD* toast = JRHUDManager::sharedInstance()->toast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->detailsLabelText(), L(QStringLiteral("Path planning failure")));
    ASSERT_EQ(markers(MapMarkerTitle::Last).size(), 1);
    EXPECT_EQ(markers(MapMarkerTitle::Last)[0]->coordinate(), carAt);
    ASSERT_EQ(markers(MapMarkerTitle::Phone).size(), 1);
    // No fix arrives after the failure; the position is the one delivered in SetUp.
    EXPECT_EQ(markers(MapMarkerTitle::Phone)[0]->coordinate(), onMap(gpsPhone));
    // Just the car and the phone: without a route there is no start marker.
    EXPECT_EQ(mapView()->annotations().size(), 2);
    EXPECT_TRUE(mapView()->overlays().isEmpty());
    EXPECT_FALSE(phone()->running);
}

// A car position off the earth (a server's latitude past the pole) joins no route: the phone shows
// in the middle of what the user sees and the screen says the position failed, instead of an empty map.
TEST_F(MapRouteTest, ACarPositionTheMapCannotUseIsSaidAndThePhoneShows)
{
    // Latitude ends at 90, so 95 makes the coordinate invalid.
    const QGeoCoordinate offTheEarth(95.0, 114.0);
    ASSERT_FALSE(offTheEarth.isValid());
    // Called directly because route() insists on one waiting search, and here none may be sent.
    sharedMap()->calculatePathLineWithStart(CarListManager::sharedInstance()->locationCoor(), offTheEarth);
    EXPECT_TRUE(m_services->routeRequests().isEmpty());
    HVProgressHUD* toast = JRHUDManager::sharedInstance()->toast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->detailsLabelText(), L(QStringLiteral("Locationing failure")));
    EXPECT_TRUE(markers(MapMarkerTitle::Last).isEmpty());
    ASSERT_EQ(markers(MapMarkerTitle::Phone).size(), 1);
    // Being on the map is not enough: the marker must lie in the part that no widget covers.
    const QPointF at = mapView()->convertCoordinate(onMap(gpsPhone), mapView());
    EXPECT_TRUE(mapView()->uncoveredRect().contains(at));
}

// A route without points has no line to draw: the car and the phone show as without a route.
TEST_F(MapRouteTest, ARouteWithoutPointsShowsTheCarAndThePhoneAndAfterTheScreenLeftNothingIsDrawn)
{
    // Two kinds of nothing to draw: a route whose only step has no points, and an answer with no
    // routes.
    DrivingRouteResult empty { MapSearchError::NoError, { DrivingRoute { { RouteStep {} } } } };
    DrivingRouteResult none { MapSearchError::NoError, {} };
    for (const DrivingRouteResult& result : { empty, none }) {
        route(result);
        EXPECT_TRUE(mapView()->overlays().isEmpty());
        EXPECT_EQ(markers(MapMarkerTitle::Last).size(), 1);
        EXPECT_EQ(markers(MapMarkerTitle::Phone).size(), 1);
        EXPECT_EQ(mapView()->annotations().size(), 2);
        EXPECT_FALSE(phone()->running) << "no location step";
        // A search that succeeded without a line is not reported as a failure.
        EXPECT_EQ(JRHUDManager::sharedInstance()->toast(), nullptr);
        // Without this, the second pass would count the first one's markers too.
        sharedMap()->removeAllAnnotation();
    }

    // The search is still sent with the flag set, as route() asserts; it is the good answer that
    // must be dropped.
    CarListManager::sharedInstance()->setIsOutFindCar(1);
    route(twoStepRoute());
    EXPECT_TRUE(mapView()->overlays().isEmpty());
    EXPECT_TRUE(mapView()->annotations().isEmpty());
    EXPECT_FALSE(phone()->running);
    EXPECT_EQ(JRHUDManager::sharedInstance()->toast(), nullptr);
}

TEST_F(MapRouteTest, AFixAfterTheScreenLeftPlacesOnlyTheStart)
{
    route(twoStepRoute());
    // Set after the route is drawn but before the first fix, so only the handling of the fix is
    // affected.
    CarListManager::sharedInstance()->setIsOutFindCar(1);
    phone()->deliver(gpsPhone);
    EXPECT_EQ(markers(MapMarkerTitle::First).size(), 1) << "placed before the check";
    // The one line is the route itself.
    EXPECT_EQ(lines().size(), 1) << "no connector";
    EXPECT_TRUE(markers(MapMarkerTitle::Phone).isEmpty());
    const double zoom = mapView()->zoomLevel();
    // Past the 2 s delay, so an unchanged zoom means that no zoom-out was set up.
    manualClock()->advance(3);
    EXPECT_EQ(mapView()->zoomLevel(), zoom);
}

TEST_F(MapRouteTest, EveryVisitDrawsItsConnectorAgain)
{
    route(twoStepRoute());
    phone()->deliver(gpsPhone);
    ASSERT_EQ(lines().size(), 2);
    // Leaving clears the drawing and has to reset what was done for the first fix; otherwise the
    // next visit would get no connector.
    sharedMap()->viewWillDisappear();
    sharedMap()->stopLocation();
    EXPECT_TRUE(mapView()->overlays().isEmpty());

    sharedMap()->viewWillAppear(MapScreenType::FindCar);
    route(twoStepRoute());
    phone()->deliver(gpsPhoneLater);
    EXPECT_EQ(lines().size(), 2) << "route and a new connector";
    // The start is placed anew from this visit's first fix, not kept from the last one.
    EXPECT_EQ(markers(MapMarkerTitle::First)[0]->coordinate(), onMap(gpsPhoneLater));
}

TEST_F(MapRouteTest, ASearchOfAnEarlierVisitNeverReachesTheNextOne)
{
    // Done step by step because route() releases the answer at once, and here the screen must
    // leave and return in between.
    m_services->setRouteResult(twoStepRoute());
    m_services->hold();
    sharedMap()->calculatePathLineWithStart(CarListManager::sharedInstance()->locationCoor(), carAt);
    ASSERT_EQ(m_services->heldCount(), 1);
    // Left and entered again before the answer came.
    sharedMap()->viewWillDisappear();
    // The same screen type returns and isOutFindCar is still 0, so neither can tell the old search
    // from a new one; the visit itself must.
    sharedMap()->viewWillAppear(MapScreenType::FindCar);
    m_services->release();
    EXPECT_TRUE(mapView()->overlays().isEmpty());
    EXPECT_TRUE(mapView()->annotations().isEmpty());
    EXPECT_FALSE(phone()->running) << "no location step";

    // Dropping the old answer must not block the new visit's search.
    route(twoStepRoute());
    EXPECT_EQ(lines().size(), 1) << "this visit's own route";
}
