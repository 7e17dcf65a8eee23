// The map screens on a desktop without any position source: the phone's position is unknown, so
// live position fits the vehicle alone and find car says at once that the phone cannot be located.
// The shared map asks for the position when it is made (at launch): the first visit after that
// says so too.

#include "MapScreenFixture.h"

#include "platform/Localizer.h"
#include "screenbase/FCBaseController.h"
#include "vehicle/DrivingRecordViewController.h"
#include "vehicle/FindCarViewController.h"

namespace {

class MapNoPositionTest : public MapScreenFixture
{
protected:
    MapNoPositionTest() { m_phoneLocated = false; }
};

} // namespace

TEST_F(MapNoPositionTest, LivePositionShowsTheVehicleAloneInTheMiddleOfWhatIsSeen)
{
    m_services->setPanoramaResult({ MapSearchError::NotFound, {} });
    auto* screen = new DrivingRecordViewController;
    show(screen);
    ASSERT_TRUE(waitUntil([&] { return !m_services->panoramaRequests().isEmpty(); }));
    processPostedEvents();
    EXPECT_FALSE(CarListManager::sharedInstance()->hasLocationCoor());
    EXPECT_EQ(markerTitles(), QStringList { QStringLiteral("1") });
    expectNear(markerAt(QStringLiteral("1")), carOnMap(), 2);
    // Shown at street level, not zoomed out towards the phone's initial position far away.
    EXPECT_EQ(mapView()->zoomLevel(), ZVBaiduMapView::kStreetZoomLevel);
    const QPointF car = mapView()->convertCoordinate(carOnMap(), mapView());
    EXPECT_TRUE(mapView()->uncoveredRect().contains(car));
}

TEST_F(MapNoPositionTest, FindCarSaysAtOnceThatThePhoneCannotBeLocated)
{
    show(new FCBaseController);
    m_server->clearRequests();
    const QGeoCoordinate before = mapView()->centerCoordinate();
    push(new FindCarViewController);
    ASSERT_TRUE(toastText().has_value());
    EXPECT_EQ(*toastText(), L(QStringLiteral("Locationing failure")));
    EXPECT_TRUE(m_services->routeRequests().isEmpty());
    EXPECT_EQ(requestCount(QStringLiteral("getCarList")), 0);
    // Nothing centres on the initial position, which is no real position at all.
    map()->setCenterToLocation();
    expectNear(mapView()->centerCoordinate(), before, 1);
}

TEST_F(MapNoPositionTest, TheFirstLivePositionVisitAfterTheMapAskedAtLaunchSaysThePhoneCannotBeLocated)
{
    map();
    processPostedEvents();
    show(new DrivingRecordViewController);
    ASSERT_TRUE(toastText().has_value());
    EXPECT_EQ(*toastText(), L(QStringLiteral("Locationing failure")));
}
