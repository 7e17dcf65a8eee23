// What the map screens fit stays where the user sees it: every fitted marker and an open call-out
// lie inside the screen's view and under none of the widgets over the map (the bottom bar, the
// panorama, the tracking strip, the buttons), on each map screen at both phone sizes.

#include "MapScreenFixture.h"

#include "map/CarCalloutView.h"
#include "platform/DeviceEnv.h"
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

    static std::string rectText(const QRectF& rect)
    {
        return QStringLiteral("(%1, %2, %3 x %4)")
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height())
            .toStdString();
    }

    // Every marker with titles among those given, and the open call-out, show whole.
    static void expectMarkersSeen(ViewController* screen, const QStringList& titles)
    {
        const QWidget* host = screen->view();
        int seen = 0;
        for (PointAnnotation* marker : mapView()->annotations()) {
            if (!titles.contains(marker->title()))
                continue;
            const QPointF at = mapView()->convertCoordinate(marker->coordinate(), host);
            expectSeen(host, mapView()->viewForAnnotation(marker)->frameAt(at), marker->title().toStdString());
            ++seen;
        }
        EXPECT_EQ(seen, titles.size());
        for (const CarCalloutView* callout : mapView()->findChildren<CarCalloutView*>()) {
            if (callout->isVisible())
                expectSeen(host, QRectF(callout->mapTo(host, QPoint(0, 0)), callout->size()), "call-out");
        }
    }
};

} // namespace

// With and without the panorama over the top (split and full layout), the car, its call-out and
// the phone show above the bottom bar and beside the buttons.
TEST_P(MapUncoveredTest, LivePositionShowsTheCarItsCalloutAndThePhone)
{
    for (const bool panorama : { false, true }) {
        m_services->setPanoramaResult(panorama ? picture() : PanoramaResult { MapSearchError::NotFound, {} });
        const qsizetype asked = m_services->panoramaRequests().size();
        auto* screen = new DrivingRecordViewController;
        show(screen);
        ASSERT_TRUE(waitUntil([&] { return m_services->panoramaRequests().size() > asked; }));
        processPostedEvents();
        ASSERT_EQ(screen->panoButton()->isSelected(), panorama);
        SCOPED_TRACE(panorama ? "split layout" : "full layout");
        expectMarkersSeen(screen, { QStringLiteral("1"), QStringLiteral("currentLocation") });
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
    m_services->setRouteResult(route(phone(), carOnMap()));
    show(new FCBaseController);
    auto* screen = new FindCarViewController;
    push(screen);
    deliverFix();
    ASSERT_TRUE(waitUntil([&] { return !lines().isEmpty(); }));
    // The route follows the phone from its next fix.
    deliverFix();
    ASSERT_TRUE(markerTitles().contains(QStringLiteral("3")));
    expectMarkersSeen(screen, { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") });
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
