// The phone's position through the shared map: the run at creation that stops at the first fix,
// the kept callback, locationCoor, failures, and the heading image of the phone marker.

#include "MapFixture.h"

#include "platform/CoordinateConverter.h"
#include "platform/map/UserLocationService.h"

#include <numbers>

namespace {

// Feeds scripted fixes to the map's location service and watches where they go. A fix is converted
// to the map's coordinate system, stored in CarListManager, given to the one kept callback and, if
// it carries a direction, used to turn the phone marker. Creating the map starts the service with
// a callback that stops it at the first fix, so a screen that wants more must start it with its
// own.
const QGeoCoordinate gpsFix(22.5431, 114.0579);

// The direction is given in degrees while the marker's rotation is in radians, so 90 is expected
// as pi / 2. The timestamp is left invalid.
QGeoPositionInfo fixHeading(double degrees)
{
    QGeoPositionInfo fix(gpsFix, {});
    fix.setAttribute(QGeoPositionInfo::Direction, degrees);
    return fix;
}

} // namespace

class MapLocationTest : public MapFixture
{
};

TEST_F(MapLocationTest, CreationLocatesThePhoneOnceAndStops)
{
    // The first call creates the map, and with it the position source; before that phone() is
    // null.
    sharedMap();
    ASSERT_NE(phone(), nullptr);
    EXPECT_TRUE(phone()->running);
    phone()->deliver(gpsFix);
    const QGeoCoordinate stored = CarListManager::sharedInstance()->locationCoor();
    EXPECT_EQ(stored, CoordinateConverter::convert(gpsFix)) << "in the map's system";
    EXPECT_FALSE(phone()->running) << "stopped at the first fix";
    // Comes after the stop and must not replace the stored position.
    phone()->deliver(QGeoCoordinate(23, 115));
    EXPECT_EQ(CarListManager::sharedInstance()->locationCoor(), stored);
}

TEST_F(MapLocationTest, AScreensCallbackReplacesTheKeptOneAndHearsEveryFix)
{
    ZVBaiduMapView* map = sharedMap();
    QList<QGeoCoordinate> heard;
    map->startLocationCompleteWithLocation([&](const UserLocation& location, bool success) {
        EXPECT_TRUE(success);
        heard.append(location.coordinate);
    });
    phone()->deliver(gpsFix);
    phone()->deliver(QGeoCoordinate(22.6, 114.1));
    ASSERT_EQ(heard.size(), 2) << "the creation's callback no longer stops the service";
    // The callback gets the same converted coordinate that is stored, not the raw fix.
    EXPECT_EQ(heard[1], CarListManager::sharedInstance()->locationCoor());

    phone()->fail();
    EXPECT_EQ(heard.size(), 2) << "a failure calls nothing";

    map->stopLocation();
    EXPECT_FALSE(phone()->running);
    // Starts the service again without a callback. Stopping has already dropped the earlier one,
    // so nothing is there to be called.
    map->startLocationCompleteWithLocation({});
    phone()->deliver(QGeoCoordinate(22.7, 114.2));
    EXPECT_EQ(heard.size(), 2) << "the dropped callback stays dropped";
    EXPECT_EQ(
        CarListManager::sharedInstance()->locationCoor(), CoordinateConverter::convert(QGeoCoordinate(22.7, 114.2)))
        << "every fix is stored, whoever started the service";
}

TEST_F(MapLocationTest, TheHeadingTurnsThePhoneMarkerBuiltLast)
{
    ZVBaiduMapView* map = sharedMap();
    map->startLocationCompleteWithLocation({});
    phone()->deliver(fixHeading(90)); // no phone marker yet: nothing to turn

    showHost(MapScreenType::LivePosition);
    map->startLocationCompleteWithLocation({});
    map->addAnnotation(QGeoCoordinate(22.5, 114), MapMarkerTitle::CurrentLocation);
    // The heading image is the marker view's first item; value(0) gives null instead of failing on
    // an empty list.
    MapItem* heading = viewOf(MapMarkerTitle::CurrentLocation)->items().value(0);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->frame(), QRectF(0, 15, 35, 35));
    phone()->deliver(fixHeading(90));
    EXPECT_DOUBLE_EQ(heading->rotation(), std::numbers::pi / 2);
    // The same heading again: a rotation added to the last one would now be pi.
    phone()->deliver(fixHeading(90));
    EXPECT_DOUBLE_EQ(heading->rotation(), std::numbers::pi / 2) << "absolute";
    phone()->deliver(gpsFix);
    EXPECT_DOUBLE_EQ(heading->rotation(), std::numbers::pi / 2) << "a fix without heading changes nothing";

    // Switches the screen type on the same map without a new host. The next heading must turn the
    // marker built for the new screen.
    map->viewWillDisappear();
    map->viewWillAppear(MapScreenType::FindCar);
    map->addAnnotation(QGeoCoordinate(22.5, 114), MapMarkerTitle::Phone);
    MapItem* findCarHeading = viewOf(MapMarkerTitle::Phone)->items().value(0);
    ASSERT_NE(findCarHeading, nullptr);
    EXPECT_EQ(findCarHeading->frame(), QRectF(0, 0, 35, 35));
    phone()->deliver(fixHeading(180));
    // Half a turn: 180 degrees is pi.
    EXPECT_DOUBLE_EQ(findCarHeading->rotation(), std::numbers::pi);
}

// A fix the map cannot place is no fix: a screen waiting for the phone hears of a failure (and says
// "Locationing failure") rather than getting a position no marker can show; once the phone was
// placed, its last position stands.
TEST_F(MapLocationTest, AFixTheMapCannotPlaceIsAFailure)
{
    ZVBaiduMapView* map = sharedMap();
    int failures = 0;
    QList<QGeoCoordinate> heard;
    map->startLocationCompleteWithLocation([&](const UserLocation& location, bool success) {
        if (success)
            heard.append(location.coordinate);
        else
            ++failures;
    });
    QGeoPositionInfo offTheEarth;
    // A latitude of 95 lies beyond the pole, so the coordinate is invalid.
    offTheEarth.setCoordinate(QGeoCoordinate(95.0, 10.0));
    phone()->deliver(offTheEarth);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(heard.isEmpty());
    // The refused fix must not be stored either, or other code would take the phone as located.
    EXPECT_FALSE(CarListManager::sharedInstance()->hasLocationCoor());

    phone()->deliver(gpsFix);
    ASSERT_EQ(heard.size(), 1);
    phone()->deliver(offTheEarth);
    // Unchanged, because a position is already known: the bad fix is now ignored and not reported.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(CarListManager::sharedInstance()->locationCoor(), heard.first());
}
