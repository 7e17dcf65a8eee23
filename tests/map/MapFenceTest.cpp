// Fence editing on the shared map: the fence follows the map's centre once the map has loaded, the
// radius label's rounding, a new radius, and saving to the tracking server with the return to the
// screen before.

#include "support/DemoLogin.h"
#include "MapFixture.h"

#include "map/MapFence.h"
#include "net/ApiRequest.h"
#include "platform/map/MapProjection.h"
#include "server/DemoWorld.h"
#include "server/TrackServer.h"
#include "store/TSystemConfig.h"
#include "widgets/JRHUDManager.h"

#include <QTest>

namespace {

// Follows a fence from drawing to saving. Its centre is the marker titled Last, its radius belongs
// to the first overlay, a circle, and a label in the marker's view shows that radius. Moving or
// resizing must keep the three in step, and moving works only after the map has reported its first
// load. Saving turns marker and circle into text parameters, shows an indicator while the server
// answers and, on success, returns to the previous screen after a delay on the manual clock.
const QGeoCoordinate fenceCentre(22.54321, 114.05786);
const QGeoCoordinate carAt(22.5480, 114.0600);
const QGeoCoordinate elsewhere(22.5600, 114.0700);

// The unit is translated and follows the number without a space, as the label writes it.
QString meters(const QString& number)
{
    return number + L(QStringLiteral("Meter"));
}

} // namespace

class MapFenceTest : public MapFixture
{
protected:
    // Looks in the view of the first marker titled Last and gives null when there is no such
    // marker, no view for it or no label in it.
    MapLabelItem* radiusLabel() const
    {
        AnnotationView* view = viewOf(MapMarkerTitle::Last);
        const QList<MapLabelItem*> labels = view ? view->findChildren<MapLabelItem*>() : QList<MapLabelItem*>();
        return labels.isEmpty() ? nullptr : labels.first();
    }

    // Null on an empty map and also when the first overlay is something other than a circle.
    // Called anew for each check, so no pointer is held across a redraw.
    MapCircle* circle() const
    {
        const QList<MapOverlay*> overlays = mapView()->overlays();
        return overlays.isEmpty() ? nullptr : dynamic_cast<MapCircle*>(overlays.first());
    }

    // The fence as the editor draws it.
    void drawFence(double radius)
    {
        // The marker comes before the circle, so its label starts at 0 and takes the radius when
        // the circle is added.
        sharedMap()->addAnnotation(fenceCentre, MapMarkerTitle::Last);
        sharedMap()->addCircle(fenceCentre, radius);
        sharedMap()->addAnnotation(carAt, MapMarkerTitle::First);
    }
};

TEST_F(MapFenceTest, TheFenceFollowsTheCentreOnceTheMapHasLoaded)
{
    showHost(MapScreenType::FenceSetting);
    sharedMap()->setCenter(fenceCentre, false);
    drawFence(500);
    sharedMap()->moveFenceToCoor(carAt);
    EXPECT_EQ(circle()->center(), fenceCentre) << "before the first load nothing moves";

    // The load is reported by a posted event. Unless it is processed here, the next move would be
    // ignored like the one before.
    processPostedEvents(); // the map reports its first load
    sharedMap()->moveFenceToCoor(elsewhere);
    ASSERT_NE(circle(), nullptr);
    EXPECT_EQ(mapView()->overlays().size(), 1);
    // Checked to within a metre, not for equality, since the fence goes to the point under the
    // middle of the host rather than being given this exact coordinate.
    EXPECT_LT(circle()->center().distanceTo(elsewhere), 1) << "under the middle of the host";
    EXPECT_EQ(circle()->radius(), 500);
    // Marker and circle must share one coordinate exactly, because the save takes the centre from
    // the marker and the radius from the circle.
    EXPECT_EQ(markers(MapMarkerTitle::Last)[0]->coordinate(), circle()->center());
    EXPECT_EQ(markers(MapMarkerTitle::First)[0]->coordinate(), carAt) << "the vehicle stays";
    EXPECT_EQ(radiusLabel()->text(), meters(QStringLiteral("500")));

    // A drag by hand carries it too.
    const QPoint middle = mapView()->rect().center();
    QTest::mousePress(mapView(), Qt::LeftButton, {}, middle);
    QTest::mouseMove(mapView(), middle + QPoint(60, 40));
    QTest::mouseRelease(mapView(), Qt::LeftButton, {}, middle + QPoint(60, 40));
    // This bound only proves that the drag moved the map; the next check ties the fence to the
    // map's new centre.
    EXPECT_GT(circle()->center().distanceTo(elsewhere), 10);
    EXPECT_LT(circle()->center().distanceTo(mapView()->centerCoordinate()), 1);
}

TEST_F(MapFenceTest, TheLabelCutsTheRadiusWhenBuiltAndRoundsItForANewCircle)
{
    showHost(MapScreenType::FenceSetting);
    sharedMap()->addAnnotation(fenceCentre, MapMarkerTitle::Last);
    ASSERT_NE(radiusLabel(), nullptr);
    EXPECT_EQ(radiusLabel()->text(), meters(QStringLiteral("0"))) << "no circle yet";
    EXPECT_EQ(radiusLabel()->frame(), QRectF(-35, -30, 100, 30));
    EXPECT_EQ(radiusLabel()->textColor(), QColor(Qt::red));

    // A new circle rounds to the nearest metre: 250.6 gives 251. Building a marker drops the
    // fraction instead and gives 250, as the end of the test shows.
    sharedMap()->addCircle(fenceCentre, 250.6);
    EXPECT_EQ(radiusLabel()->text(), meters(QStringLiteral("251")));
    sharedMap()->addCircle(fenceCentre, 0);
    EXPECT_EQ(radiusLabel()->text(), meters(QStringLiteral("251"))) << "radius 0 changes nothing";
    // The circle of radius 0 was not added beside the first one.
    EXPECT_EQ(mapView()->overlays().size(), 1);

    // Removes the marker but leaves the circle on the map, which is where the rebuilt label finds
    // its radius.
    sharedMap()->removeAnnotationWithTitle(MapMarkerTitle::Last);
    sharedMap()->addAnnotation(fenceCentre, MapMarkerTitle::Last);
    EXPECT_EQ(radiusLabel()->text(), meters(QStringLiteral("250"))) << "a new marker cuts the first circle's radius";
    EXPECT_EQ(mapView()->findChildren<MapLabelItem*>().size(), 1) << "one label at a time";
}

TEST_F(MapFenceTest, ANewRadiusRedrawsTheCircleAroundTheMarkerAndFitsIt)
{
    showHost(MapScreenType::FenceSetting);
    // Without a fence marker there is no centre to draw around, so the call does nothing.
    sharedMap()->updateFence(300);
    EXPECT_TRUE(mapView()->overlays().isEmpty()) << "no fence marker yet";

    drawFence(500);
    sharedMap()->updateFence(300);
    // The circle of 300 takes the place of the one of 500. A second overlay would leave the save
    // with the old radius, as it reads the first.
    ASSERT_EQ(mapView()->overlays().size(), 1);
    EXPECT_EQ(circle()->radius(), 300);
    EXPECT_EQ(circle()->center(), fenceCentre);
    EXPECT_EQ(radiusLabel()->text(), meters(QStringLiteral("300")));
    // The map has to show the circle's whole bounding rectangle, not just its centre.
    EXPECT_TRUE(mapView()->visibleMapRect().contains(MapProjection::mapRectForCircle(fenceCentre, 300)));
    EXPECT_LT(mapView()->centerCoordinate().distanceTo(fenceCentre), 1);
}

TEST(MapFenceRequestTest, TheSaveSendsTheLastFenceMarkerAndTheFirstCircle)
{
    QObject owner;
    // The owner deletes the three points at the end of the test; the overlays are locals.
    auto* first = new PointAnnotation(carAt, QStringLiteral("1"), &owner);
    auto* fenceA = new PointAnnotation(QGeoCoordinate(10, 20), QStringLiteral("2"), &owner);
    auto* fenceB = new PointAnnotation(fenceCentre, QStringLiteral("2"), &owner);
    MapCircle circle(fenceCentre, 500);
    MapCircle other(fenceCentre, 900);
    // Stands first in one of the lists below, to show that a circle behind another kind of overlay
    // is not looked for.
    MapPolyline line(QList<MapPoint> { MapPoint(1, 1), MapPoint(2, 2) });

    // Both values are text with six decimals, the latitude first: 500 becomes 500.000000 and
    // 22.54321 becomes 22.543210.
    const MapFence::SaveRequest expected { QStringLiteral("500.000000"), QStringLiteral("(22.543210,114.057860)") };
    // With two candidates of each kind, the marker at (10, 20) and the circle of 900 are passed
    // over: the last fence marker and the first circle count.
    EXPECT_EQ(MapFence::saveRequest({ first, fenceA, fenceB }, { &circle, &other }), expected);
    EXPECT_EQ(MapFence::saveRequest({ first }, { &circle }), std::nullopt) << "no fence marker";
    EXPECT_EQ(MapFence::saveRequest({ first, fenceB }, {}), std::nullopt) << "no circle";
    EXPECT_EQ(MapFence::saveRequest({ first, fenceB }, { &line, &circle }), std::nullopt) << "the first is no circle";
    EXPECT_EQ(MapFence::saveRequest({}, { &circle }), std::nullopt);
}

// Puts the fence editor above another screen, with a logged-in account and a chosen vehicle, so
// that a save has the user and imei to send and a screen to return to.
class MapFenceSaveTest : public MapFixture
{
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        // The server has to run before the login, which needs it to answer.
        m_server = startTrackServer();
        ASSERT_TRUE(logInAsDemoAccount());
        CarListManager::sharedInstance()->setCurrentImei(DemoWorld::carImei);
        m_root = showHost(MapScreenType::LiveTracking);
        m_editor = pushHost(MapScreenType::FenceSetting);
        // Forgets what the setup itself sent, so the tests look only at their own requests.
        m_server->clearRequests();
    }

    // Counts by method name, so other requests to the server do not disturb the result.
    int saves() const
    {
        int count = 0;
        for (const TrackServer::RecordedRequest& request : m_server->requests())
            count += request.method == QStringLiteral("geozoneSave") ? 1 : 0;
        return count;
    }

    // Waits until the save's answer has turned the indicator into its result.
    bool resultShown(const QString& text)
    {
        // The text alone would not do: the mode tells a finished result from the busy indicator.
        // The pointer is null until something has been shown.
        return waitUntil([&] {
            HVProgressHUD* hud = JRHUDManager::sharedInstance()->progressHUD();
            return hud && hud->labelText() == text && hud->mode() == HVProgressHUD::CustomView;
        });
    }

    TrackServer* m_server = nullptr;
    MapHostScreen* m_root = nullptr;
    MapHostScreen* m_editor = nullptr;
};

TEST_F(MapFenceSaveTest, TheFenceGoesToTheServerAndTheEditorCloses)
{
    sharedMap()->addAnnotation(fenceCentre, MapMarkerTitle::Last);
    sharedMap()->addCircle(fenceCentre, 500);
    sharedMap()->saveFence();
    // Read straight after the call, before the answer can be processed, so this is still the busy
    // state.
    HVProgressHUD* busy = JRHUDManager::sharedInstance()->progressHUD();
    ASSERT_NE(busy, nullptr);
    EXPECT_EQ(busy->labelText(), L(QStringLiteral("saving")));
    EXPECT_EQ(busy->parentWidget(), m_window.get()) << "on the application window";

    ASSERT_TRUE(resultShown(L(QStringLiteral("Saved"))));
    const std::optional<TrackServer::RecordedRequest> request = m_server->lastRequest(QStringLiteral("geozoneSave"));
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->params.value(QStringLiteral("geom")), QStringLiteral("(22.543210,114.057860)"));
    EXPECT_EQ(request->params.value(QStringLiteral("radius")), QStringLiteral("500.000000"));
    EXPECT_EQ(request->params.value(QStringLiteral("imei")), DemoWorld::carImei);
    EXPECT_EQ(request->params.value(QStringLiteral("userId")), DemoWorld::demoUserId);
    EXPECT_EQ(request->params.value(QStringLiteral("mapType")), QStringLiteral("baidu"));
    // Goes beyond the request: the server must have accepted the fence and stored it with the
    // vehicle.
    ASSERT_TRUE(m_server->world().vehicle(DemoWorld::carImei)->fence.has_value());
    EXPECT_DOUBLE_EQ(m_server->world().vehicle(DemoWorld::carImei)->fence->radius.toDouble(), 500);

    // The result is already shown but the editor stays until the clock moves, so the message can
    // be seen before the screen changes.
    EXPECT_EQ(m_stack->topViewController(), m_editor);
    manualClock()->advance(1.5);
    EXPECT_EQ(m_stack->topViewController(), m_root) << "back to the screen that opened the editor";
}

TEST_F(MapFenceSaveTest, TheEditorIsNotPoppedOnceAnotherScreenIsOnTop)
{
    sharedMap()->addAnnotation(fenceCentre, MapMarkerTitle::Last);
    sharedMap()->addCircle(fenceCentre, 500);
    sharedMap()->saveFence();
    ASSERT_TRUE(resultShown(L(QStringLiteral("Saved"))));
    // Pushed between the answer and the delayed return. A return that popped whatever is on top
    // would take this screen away.
    MapHostScreen* above = pushHost(MapScreenType::TripPath);
    manualClock()->advance(1.5);
    EXPECT_EQ(m_stack->topViewController(), above);
    // Root, editor and the new screen: nothing was popped, not even from below the top.
    EXPECT_EQ(m_stack->depth(), 3);
}

TEST_F(MapFenceSaveTest, AFailureShowsItsTextAndTheEditorStays)
{
    // Makes the server answer the save with a code that the app treats as a failure.
    m_server->forceCode(QStringLiteral("geozoneSave"), 217);
    sharedMap()->addAnnotation(fenceCentre, MapMarkerTitle::Last);
    sharedMap()->addCircle(fenceCentre, 500);
    sharedMap()->saveFence();
    // Waits on the mode alone, because the failure's text is not fixed here, only that it differs
    // from the success text.
    ASSERT_TRUE(waitUntil([&] {
        HVProgressHUD* hud = JRHUDManager::sharedInstance()->progressHUD();
        return hud && hud->mode() == HVProgressHUD::CustomView;
    }));
    EXPECT_NE(JRHUDManager::sharedInstance()->progressHUD()->labelText(), L(QStringLiteral("Saved")));
    // The same step that closes the editor after a success, so a return wrongly planned after a
    // failure would show here.
    manualClock()->advance(1.5);
    EXPECT_EQ(m_stack->topViewController(), m_editor);
    EXPECT_EQ(mapView()->overlays().size(), 1) << "the fence stays for another try";
}

TEST_F(MapFenceSaveTest, WithoutTheFenceMarkerOrTheCircleNothingIsSent)
{
    sharedMap()->saveFence(); // an empty map
    sharedMap()->addAnnotation(carAt, MapMarkerTitle::First);
    sharedMap()->addCircle(fenceCentre, 500);
    sharedMap()->saveFence(); // no fence marker
    // Takes away the circle but not the vehicle's marker, so the last attempt has markers and
    // lacks only the circle.
    sharedMap()->removeAllOverlay();
    sharedMap()->addAnnotation(fenceCentre, MapMarkerTitle::Last);
    sharedMap()->saveFence(); // no circle
    // Lets any request that did go out reach the server first; counting at once could give 0
    // merely because it was early.
    EXPECT_TRUE(waitForReplies());
    EXPECT_EQ(saves(), 0);
    EXPECT_EQ(JRHUDManager::sharedInstance()->progressHUD(), nullptr) << "nothing shown";
}
