// The protocol's operations on the shared map: hosting in the screen's view, markers by title,
// lines and circles with their styles, fits, lookups, direction and map type.

#include "MapFixture.h"

#include "map/MapOverlayStyles.h"
#include "platform/map/MapCamera.h"
#include "platform/map/MapProjection.h"

#include <QTest>

#include <numbers>

namespace {

// Drives the shared map through its operations and reads the outcome back from the MapView, its
// markers and its overlays. Each test begins with showHost, because the screen type in force
// decides how a marker title is drawn and whether it opens a callout. There is one map for all
// hosts: it moves into the screen that appears and is cleared when a screen leaves, so results
// depend on which screen appeared last.
const QGeoCoordinate car(22.5432, 114.0579);
const QGeoCoordinate fenceCentre(22.5400, 114.0500);

} // namespace

// Adds nothing to MapFixture; the name gives these tests a suite of their own.
class MapOperationsTest : public MapFixture
{
};

TEST_F(MapOperationsTest, TheMapLiesBottomMostInTheHostAndFillsIt)
{
    MapHostScreen* host = showHost(MapScreenType::TripPath);
    auto* own = new QWidget(host->view());
    own->setGeometry(0, 0, 50, 50);
    own->show();
    host->view()->resize(320, 400);
    // Appears a second time now that the host has a child of its own, so the map has something to
    // go behind.
    sharedMap()->viewWillAppear(MapScreenType::TripPath);

    EXPECT_EQ(mapView()->parentWidget(), host->view());
    // Qt stacks sibling widgets in the order of children(), so index 0 is the bottom.
    EXPECT_EQ(host->view()->children().indexOf(mapView()), 0) << "behind the host's own views";
    EXPECT_TRUE(mapView()->isVisible());
    EXPECT_EQ(mapView()->geometry(), host->view()->rect());

    // No appearance follows this resize; the map must take the new size by itself.
    host->view()->resize(300, 200);
    EXPECT_EQ(mapView()->geometry(), QRect(0, 0, 300, 200)) << "pinned to the host's edges";
}

TEST_F(MapOperationsTest, OneMapServesEveryHostAndOutlivesThem)
{
    MapHostScreen* first = showHost(MapScreenType::LiveTracking);
    MapView* map = mapView();
    sharedMap()->addAnnotation(car, MapMarkerTitle::First);
    ASSERT_EQ(map->annotations().size(), 1);

    // Pushing makes the first host leave, which clears its marker, before the map arrives in the
    // second.
    MapHostScreen* second = pushHost(MapScreenType::TripPath);
    EXPECT_EQ(map->parentWidget(), second->view()) << "moved into the arriving screen";
    EXPECT_TRUE(map->annotations().isEmpty()) << "the leaving screen cleared it";
    EXPECT_EQ(sharedMap()->getMapView(), map);
    EXPECT_EQ(sharedMap()->mapView(), map);

    sharedMap()->addAnnotation(car, MapMarkerTitle::Last);
    EXPECT_EQ(viewOf(MapMarkerTitle::Last)->size(), QSizeF(28, 35)) << "drawn as the trip path's end";

    // The popped screen may be destroyed later than the pop itself. The QPointer turns null when
    // its view is gone, and only then is it proved that the map did not go with it.
    QPointer<QWidget> secondView = second->view();
    m_stack->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return secondView.isNull(); })) << "the popped screen goes";
    EXPECT_EQ(sharedMap()->getMapView(), map);
    EXPECT_EQ(map->parentWidget(), first->view()) << "back in the first host";
    EXPECT_TRUE(map->annotations().isEmpty());
    // The same title as on the trip path, now 25 x 40 instead of 28 x 35: the look follows the
    // screen type in force again.
    sharedMap()->addAnnotation(car, MapMarkerTitle::Last);
    EXPECT_EQ(viewOf(MapMarkerTitle::Last)->size(), QSizeF(25, 40)) << "drawn as live tracking's vehicle";
}

TEST_F(MapOperationsTest, AHostThatGoesLeavesTheMapAlive)
{
    MapHostScreen* first = showHost(MapScreenType::LiveTracking);
    MapHostScreen* second = pushHost(MapScreenType::TripPath);
    // A QPointer, so that a map deleted along with its host would read as null instead of
    // dangling.
    QPointer<MapView> map = mapView();
    ASSERT_EQ(map->parentWidget(), second->view());
    sharedMap()->setParentView(first);
    // Qt deletes a widget's children with it, so the map has to be taken out of the second host's
    // view before that view goes. It ends without a parent, not in the first host.
    delete second;
    ASSERT_FALSE(map.isNull());
    EXPECT_EQ(map->parentWidget(), nullptr);
}

TEST_F(MapOperationsTest, MarkersAreFoundRemovedAndMovedByTitle)
{
    showHost(MapScreenType::TripPlayback);
    ZVBaiduMapView* map = sharedMap();
    // With no marker to report, the answer is the coordinate 0, 0 rather than an invalid one.
    EXPECT_EQ(map->getAnnotationCoor(), QGeoCoordinate(0, 0)) << "an empty map";
    EXPECT_EQ(map->getAnnotationCoordWithTitle(MapMarkerTitle::Last), QGeoCoordinate(0, 0));

    map->moveLastAnnotationToCoord(car);
    ASSERT_EQ(markers(MapMarkerTitle::Last).size(), 1) << "added where there was none";
    EXPECT_EQ(map->getAnnotationCoordWithTitle(MapMarkerTitle::Last), car);

    map->addAnnotation(fenceCentre, MapMarkerTitle::First);
    // The markers are now Last at car, First at fenceCentre and Last at fenceCentre, in that
    // order. The lookup without a title takes the oldest of them, and a move by title takes the
    // oldest Last.
    map->addAnnotation(fenceCentre, MapMarkerTitle::Last);
    EXPECT_EQ(map->getAnnotationCoor(), car) << "the first marker added";
    map->moveLastAnnotationToCoord(QGeoCoordinate(22.6, 114.1));
    EXPECT_EQ(markers(MapMarkerTitle::Last)[0]->coordinate(), QGeoCoordinate(22.6, 114.1)) << "the first one moves";
    EXPECT_EQ(markers(MapMarkerTitle::Last)[1]->coordinate(), fenceCentre);

    map->removeAnnotationWithTitle(MapMarkerTitle::Last);
    EXPECT_TRUE(markers(MapMarkerTitle::Last).isEmpty()) << "every marker of the title goes";
    EXPECT_EQ(markers(MapMarkerTitle::First).size(), 1);
    map->removeAllAnnotation();
    EXPECT_TRUE(mapView()->annotations().isEmpty());
}

TEST_F(MapOperationsTest, OnlyTheVehicleOfTheLivePositionOpensItsCallout)
{
    showHost(MapScreenType::LivePosition);
    EXPECT_EQ(mapView()->zoomLevel(), 19);
    // The phone's own marker comes first to show that it stays unselected on the very screen where
    // the vehicle is selected.
    sharedMap()->addAnnotation(car, MapMarkerTitle::CurrentLocation);
    EXPECT_EQ(mapView()->selectedAnnotation(), nullptr);
    sharedMap()->addAnnotation(car, MapMarkerTitle::First);
    EXPECT_EQ(mapView()->selectedAnnotation(), markers(MapMarkerTitle::First).value(0));

    // Leaving comes before appearing, as in a real change of screens.
    sharedMap()->viewWillDisappear();
    sharedMap()->viewWillAppear(MapScreenType::TripPath);
    sharedMap()->addAnnotation(car, MapMarkerTitle::First);
    EXPECT_EQ(mapView()->selectedAnnotation(), nullptr) << "other screens select nothing";
}

TEST_F(MapOperationsTest, LinesAndCirclesAreDrawnInTheirStyles)
{
    showHost(MapScreenType::LiveTracking);
    const QGeoCoordinate points[] = { car, fenceCentre, QGeoCoordinate(22.55, 114.06) };
    sharedMap()->addLine(points, 3);
    sharedMap()->addCircle(fenceCentre, 500);
    // Overlays keep the order in which they were added: the line, then the circle.
    const QList<MapOverlay*> overlays = mapView()->overlays();
    ASSERT_EQ(overlays.size(), 2);
    auto* line = dynamic_cast<MapPolyline*>(overlays[0]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->points().size(), 3);
    // A line stores projected map points, not coordinates, so the expected value goes through the
    // same projection.
    EXPECT_EQ(line->points()[1], MapProjection::mapPointForCoordinate(fenceCentre));
    auto* circle = dynamic_cast<MapCircle*>(overlays[1]);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius(), 500);

    const OverlayView lineStyle = *MapOverlayStyles::viewFor(line);
    EXPECT_EQ(lineStyle.strokeColor, QColor(0, 255, 0));
    EXPECT_EQ(lineStyle.lineWidth, 3);
    // An invalid QColor stands for no fill.
    EXPECT_FALSE(lineStyle.fillColor.isValid());
    const OverlayView circleStyle = *MapOverlayStyles::viewFor(circle);
    EXPECT_EQ(circleStyle.strokeColor, QColor(14, 128, 250));
    // rgb() ignores alpha, so the fill's colour is compared here and its opacity below.
    EXPECT_EQ(circleStyle.fillColor.rgb(), QColor(14, 128, 250).rgb());
    // The tolerance allows for an opacity kept in whole steps: 128 of 255 is about 0.502.
    EXPECT_NEAR(circleStyle.fillColor.alphaF(), 0.5, 0.01);
    EXPECT_EQ(circleStyle.lineWidth, 3);

    // A count of 0, a null array and a radius of 0 must each be ignored, so the two overlays from
    // above remain the only ones.
    sharedMap()->addLine(points, 0);
    sharedMap()->addLine(nullptr, 3);
    sharedMap()->addCircle(car, 0);
    EXPECT_EQ(mapView()->overlays().size(), 2) << "no empty line, no circle of radius 0";

    sharedMap()->removeAllOverlay();
    EXPECT_TRUE(mapView()->overlays().isEmpty());
}

TEST_F(MapOperationsTest, FitsShowTheirMarkerOrOverlayAndNothingWithout)
{
    showHost(MapScreenType::LiveTracking);
    ZVBaiduMapView* map = sharedMap();
    // Moved without animation, so the centre read next is final.
    map->setCenter(car, false);
    const QGeoCoordinate before = mapView()->centerCoordinate();
    // Each fit runs once on a map without markers or overlays; a single one that moved the map
    // would change the centre.
    map->showFirstAnnotationWithAnimated(true);
    map->showLastAnnotationWithAnimated(true);
    map->showCurrentLocationAnnotationWithAnimated(true);
    map->showLineRect();
    map->showCircleRect();
    map->showAllAnnotationWithAnimated(false);
    EXPECT_EQ(mapView()->centerCoordinate(), before) << "nothing to show: the map stays";

    map->addAnnotation(fenceCentre, MapMarkerTitle::First);
    map->showFirstAnnotationWithAnimated(false);
    // distanceTo gives metres, so the marker is within a metre of the centre.
    EXPECT_LT(mapView()->centerCoordinate().distanceTo(fenceCentre), 1);

    map->addCircle(car, 1000);
    map->showCircleRect();
    EXPECT_LT(mapView()->centerCoordinate().distanceTo(car), 1);
    // The right centre alone would not show the zoom is wide enough; the circle's bounding
    // rectangle must fit too.
    const MapRect visible = mapView()->visibleMapRect();
    EXPECT_TRUE(visible.contains(MapProjection::mapRectForCircle(car, 1000))) << "the whole circle shows";

    map->addAnnotation(QGeoCoordinate(22.60, 114.10), MapMarkerTitle::Last);
    map->showAllAnnotationWithAnimated(true);
    for (PointAnnotation* annotation : mapView()->annotations())
        EXPECT_TRUE(mapView()->visibleMapRect().contains(annotation->mapPoint()));
}

// The check measures the vehicle as drawn against the part of the map that the widgets over it
// leave free (here a bar over the top), and brings it back to the middle of that part.
TEST_F(MapOperationsTest, TheVisibilityCheckRecentresOnlyAVehicleNotWholeInTheFreePart)
{
    MapHostScreen* host = showHost(MapScreenType::TripPlayback);
    auto* bar = new QWidget(host->view());
    bar->setGeometry(0, 0, host->view()->width(), 100);
    bar->show();
    bar->raise();
    ZVBaiduMapView* map = sharedMap();
    // Must simply return while there is no marker.
    map->isLastAnnotationOverVisibleRect(); // nothing to check
    const QRectF free = mapView()->uncoveredRect();
    ASSERT_EQ(free.top(), 100);
    struct Case
    {
        QPointF at;
        bool recentres;
    };
    // The vehicle is 25 x 40 points about its position.
    const double w = free.width();
    const double h = free.bottom();
    // Half the vehicle is 12.5 by 20. At y 130 its top is at 110, below the bar's edge at 100; at
    // 119 it is at 99 and hidden. At w - 13 the right edge is at w - 0.5, at w - 12 it is at w +
    // 0.5. At h - 19 the bottom is 1 too low, and at x 12 the left edge is at -0.5.
    for (const Case& test : { Case { { 20, 130 }, false }, Case { { 20, 119 }, true }, Case { { 20, 50 }, true },
             Case { { w - 13, 300 }, false }, Case { { w - 12, 300 }, true }, Case { { 100, h - 20.5 }, false },
             Case { { 100, h - 19 }, true }, Case { { 12, 300 }, true }, Case { { -30, 300 }, true } }) {
        // An earlier case may have moved the map. Centring comes before the conversion below, as
        // the same screen point means another coordinate once the map has moved.
        map->setCenter(car, false);
        const QGeoCoordinate at = mapView()->convertPoint(test.at, host->view());
        // The earlier vehicle has to go, since lookups by title take the oldest marker.
        map->removeAllAnnotation();
        map->addAnnotation(at, MapMarkerTitle::Last);
        // This call only answers; the one after it, despite its similar name, is the one that
        // moves the map.
        EXPECT_EQ(map->isLastAnnotationInVisibleRect(), !test.recentres) << test.at.x() << "," << test.at.y();
        map->isLastAnnotationOverVisibleRect();
        const QPointF now = mapView()->convertCoordinate(at, host->view());
        // Within half a point of the free part's middle on both axes counts as recentred.
        const bool recentred = std::abs(now.x() - free.center().x()) < 0.5 && std::abs(now.y() - free.center().y()) < 0.5;
        EXPECT_EQ(recentred, test.recentres) << test.at.x() << "," << test.at.y();
        EXPECT_TRUE(map->isLastAnnotationInVisibleRect());
    }
}

TEST_F(MapOperationsTest, TheVehicleTurnsToAnAbsoluteCourse)
{
    showHost(MapScreenType::LiveTracking);
    // Must do nothing while there is no vehicle to turn.
    sharedMap()->changeCarDirection(90); // no vehicle yet
    sharedMap()->addAnnotation(car, MapMarkerTitle::Last);
    sharedMap()->addAnnotation(fenceCentre, MapMarkerTitle::Last);
    MapItem* image = viewOf(MapMarkerTitle::Last)->itemWithTag(101);
    ASSERT_NE(image, nullptr);
    sharedMap()->changeCarDirection(90);
    // The course is given in degrees and the rotation kept in radians: 90 becomes pi / 2.
    EXPECT_DOUBLE_EQ(image->rotation(), std::numbers::pi / 2);
    sharedMap()->changeCarDirection(90);
    EXPECT_DOUBLE_EQ(image->rotation(), std::numbers::pi / 2) << "absolute, not added up";
    sharedMap()->changeCarDirection(0);
    EXPECT_DOUBLE_EQ(image->rotation(), 0);
    MapItem* second = mapView()->viewForAnnotation(markers(MapMarkerTitle::Last)[1])->itemWithTag(101);
    // A course other than the current 0, so that a turn of the second vehicle would show.
    sharedMap()->changeCarDirection(45);
    EXPECT_DOUBLE_EQ(second->rotation(), 0) << "only the first vehicle turns";
}

TEST_F(MapOperationsTest, MapTypeCentreAndBoundDataPassStraightThrough)
{
    showHost(MapScreenType::FenceSetting);
    sharedMap()->changeMapType(MapTypeCode::Satellite);
    EXPECT_EQ(mapView()->mapType(), MapType::Satellite);
    sharedMap()->changeMapType(MapTypeCode::Standard);
    EXPECT_EQ(mapView()->mapType(), MapType::Standard);

    sharedMap()->setCenter(car, true);
    EXPECT_LT(mapView()->centerCoordinate().distanceTo(car), 0.5);
    // The location is read from the shared CarListManager, so it has to be set there before the
    // map is centred on it.
    CarListManager::sharedInstance()->setLocationCoor(fenceCentre);
    sharedMap()->setCenterToLocation();
    EXPECT_LT(mapView()->centerCoordinate().distanceTo(fenceCentre), 0.5);
    EXPECT_EQ(mapView()->zoomLevel(), 19);

    CarLocationData data;
    data.plateNum = QStringLiteral("粤B12345");
    data.status = QStringLiteral("1");
    sharedMap()->bindData(data);
    EXPECT_EQ(sharedMap()->getBindData().plateNum, data.plateNum);
}
