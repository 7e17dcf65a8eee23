// The trip path screen against the tracking server and the shared map: the request with the trip's
// own times, the converted points, the line with its start and end markers above the summary panel,
// failures, an empty track, and the way into the playback.

#include "TripsFixture.h"

#include "platform/CoordinateConverter.h"
#include "platform/UserDefaults.h"
#include "platform/map/MapOverlay.h"
#include "store/StorageKeys.h"
#include "vehicle/CarPathWayController.h"
#include "vehicle/CarPathwayPlaybakController.h"
#include "vehicle/PathwayBottomView.h"

namespace {

// Opens the trip path screen on trips of the demo car and compares what it asked for, kept and
// drew with that car's own track. segmentOf turns a trip object into the screen's input, openPath
// shows the screen and waits for the first answer, and pointsOf and converted work out the
// expected points without the screen. The number given to waitForReply counts answers within a
// test: 1 after opening, 2 after a refresh or after coming back from the playback. Points and map
// content are read after that wait, because the request is answered later than the call that
// starts it.
const QString trackByTime = QStringLiteral("trackByTime");

// The distance is read as a number and the rest as text. QJsonValue gives an empty string or 0 for
// a key that is absent or of another type, so a wrong key shows up as an empty field and not as an
// error.
SegmentByTimeData segmentOf(const QJsonObject& trip)
{
    SegmentByTimeData data;
    data.startTime = trip.value(QStringLiteral("startTime")).toString();
    data.endTime = trip.value(QStringLiteral("endTime")).toString();
    data.distance = float(trip.value(QStringLiteral("distance")).toDouble());
    data.runTimeSecond = trip.value(QStringLiteral("runTimeSecond")).toString();
    data.fuel = trip.value(QStringLiteral("fuel")).toString();
    data.avgFuel = trip.value(QStringLiteral("avgFuel")).toString();
    data.avgSpeed = trip.value(QStringLiteral("avgSpeed")).toString();
    data.rapida = trip.value(QStringLiteral("rapida")).toString();
    data.rapidd = trip.value(QStringLiteral("rapidd")).toString();
    data.speeding = trip.value(QStringLiteral("speeding")).toString();
    data.stopacc = trip.value(QStringLiteral("stopacc")).toString();
    return data;
}

class TripPathTest : public TripsFixture
{
protected:
    // The segment is set before the screen is shown, because showing it brings the request and
    // nothing here hands over the times later. The screen is not deleted here.
    CarPathWayController* openPath(const SegmentByTimeData& trip)
    {
        auto* path = new CarPathWayController;
        path->setSegment(trip);
        m_path = show(path);
        waitForReply(trackByTime, 1);
        return m_path;
    }

    // Times are compared as text, which gives time order because they share one fixed-width format
    // from year down to second. Both ends count as inside, so a range of a single second still
    // finds a point stamped with that second.
    QList<QJsonObject> pointsOf(const QJsonObject& trip)
    {
        QList<QJsonObject> points;
        for (const QJsonObject& point : car().track) {
            const QString time = point.value(QStringLiteral("gpsTime")).toString();
            if (time >= trip.value(QStringLiteral("startTime")).toString()
                && time <= trip.value(QStringLiteral("endTime")).toString())
                points.append(point);
        }
        return points;
    }

    // The track holds latitude and longitude as text. They go through the same converter class as
    // the map's coordinates, so expected positions can be compared directly with markers and
    // stored points.
    static QGeoCoordinate converted(const QJsonObject& point)
    {
        return CoordinateConverter::convert(QGeoCoordinate(point.value(QStringLiteral("lat")).toString().toDouble(),
            point.value(QStringLiteral("lng")).toString().toDouble()));
    }

    // Null until openPath has run; the tests call openPath before they use it.
    CarPathWayController* m_path = nullptr;
};

TEST_F(TripPathTest, TheTripsOwnTimesBringItsPointsDrawnAsOneLineFromStartToEnd)
{
    const QJsonObject trip = car().trips.at(1);
    openPath(segmentOf(trip));
    const auto request = m_server->lastRequest(trackByTime);
    EXPECT_EQ(request->params.value(QStringLiteral("startTime")), trip.value(QStringLiteral("startTime")).toString());
    EXPECT_EQ(request->params.value(QStringLiteral("endTime")), trip.value(QStringLiteral("endTime")).toString());
    EXPECT_EQ(request->params.value(QStringLiteral("imei")), DemoWorld::carImei);

    const QList<QJsonObject> points = pointsOf(trip);
    ASSERT_EQ(m_path->dataArray().size(), points.size());
    const QGeoCoordinate first = converted(points.first());
    // The screen keeps coordinates as text with six decimals, for example 22.5 as "22.500000", so
    // the expected value is formatted the same way and not compared as a double.
    EXPECT_EQ(m_path->dataArray().first().lat, QString::asprintf("%f", first.latitude()));
    EXPECT_EQ(m_path->dataArray().first().lng, QString::asprintf("%f", first.longitude()));

    const QList<MapOverlay*> overlays = mapView()->overlays();
    // The whole track has to be a single overlay. The start and end markers are not counted here,
    // they are looked up by title below.
    ASSERT_EQ(overlays.size(), 1);
    auto* line = dynamic_cast<MapPolyline*>(overlays.first());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->points().size(), points.size());
    EXPECT_EQ(markerTitles(), QStringList({ "1", "2" }));
    // Six decimals can be off by up to 0.0000005 degrees, so a tolerance of 1e-6 accepts a marker
    // placed from the stored text.
    EXPECT_NEAR(marker(QStringLiteral("1")).latitude(), first.latitude(), 1e-6);
    EXPECT_NEAR(marker(QStringLiteral("2")).longitude(), converted(points.last()).longitude(), 1e-6);
    // The map is fitted to the line.
    EXPECT_TRUE(mapView()->visibleMapRect().contains(line->boundingMapRect().center()));
}

TEST_F(TripPathTest, TheMapEndsWhereTheSummaryPanelBegins)
{
    const QJsonObject trip = car().trips.at(0);
    openPath(segmentOf(trip));
    QWidget* view = m_path->view();
    PathwayBottomView* panel = m_path->bottomView();
    ASSERT_NE(panel, nullptr);
    // The panel takes the bottom 180 pixels and the map the rest, with no gap or overlap: in a
    // view 800 high the map covers 0 to 620 and the panel starts at 620.
    EXPECT_EQ(panel->geometry(), QRect(0, view->height() - 180, view->width(), 180));
    // The map is shared between screens, so it must have been moved into this view. The geometry
    // checked next is relative to that parent.
    EXPECT_EQ(mapView()->parentWidget(), view);
    EXPECT_EQ(mapView()->geometry(), QRect(0, 0, view->width(), view->height() - 180));
    EXPECT_TRUE(panel->isVisible());
    // The event counts appear as bare values, while the fuel text below carries a caption, two
    // spaces after the colon and a unit.
    EXPECT_EQ(panel->speedUp()->text(), trip.value(QStringLiteral("rapida")).toString());
    EXPECT_EQ(panel->noCutoff()->text(), trip.value(QStringLiteral("stopacc")).toString());
    EXPECT_EQ(panel->oilUsed()->text(),
        L(QStringLiteral("Fuel Consumption")) + QStringLiteral(":  ") + trip.value(QStringLiteral("fuel")).toString()
            + QStringLiteral("L"));
}

TEST_F(TripPathTest, AnEmptyTrackDrawsNothingAndPlayAnswersTraceIsNull)
{
    SegmentByTimeData empty = segmentOf(car().trips.at(0));
    // This window holds no point of the track, so the answer is a success with an empty list. The
    // other trip values stay filled in, which shows that the points decide what is drawn.
    empty.startTime = QStringLiteral("2024-05-01 08:00:00");
    empty.endTime = QStringLiteral("2024-05-01 09:00:00");
    openPath(empty);
    EXPECT_TRUE(m_path->dataArray().isEmpty());
    EXPECT_TRUE(mapView()->overlays().isEmpty());
    EXPECT_TRUE(mapView()->annotations().isEmpty());
    tapRightItem(m_path);
    EXPECT_EQ(toastText(), L(QStringLiteral("Trace is null")));
    // The stack still holds just the path screen: without points, play shows the toast and opens
    // nothing.
    EXPECT_EQ(m_stack->depth(), 1);
}

TEST_F(TripPathTest, OnePointDrawsTheStartOnlyAndPlayOpensThePlayback)
{
    const QJsonObject trip = car().trips.at(0);
    SegmentByTimeData one = segmentOf(trip);
    // With the end equal to the start, the inclusive range keeps the one point at the trip's first
    // second.
    one.endTime = one.startTime;
    openPath(one);
    ASSERT_EQ(m_path->dataArray().size(), 1);
    EXPECT_EQ(markerTitles(), QStringList({ "1" }));
    tapRightItem(m_path);
    // The push may take some time to finish, so the depth is waited for and not read at once.
    ASSERT_TRUE(waitUntil([&] { return m_stack->depth() == 2; }));
    auto* playback = qobject_cast<CarPathwayPlaybakController*>(m_stack->topViewController());
    ASSERT_NE(playback, nullptr);
    EXPECT_EQ(playback->allArray().size(), 1);
    // The playback receives the points as the path screen stored them, already converted, so the
    // texts must be identical. Converting again would shift them.
    EXPECT_EQ(playback->allArray().first().lat, m_path->dataArray().first().lat);
    EXPECT_EQ(playback->segment().startTime, one.startTime);
}

TEST_F(TripPathTest, AFailedRequestShowsTheErrorKeepsThePointsAndCentresOnThePhone)
{
    openPath(segmentOf(car().trips.at(1)));
    const qsizetype points = m_path->dataArray().size();
    // A well filled first answer is needed, otherwise the equal size after the failure would prove
    // little.
    ASSERT_GT(points, 100);
    // The phone's position and the forced code are set after the first success and before the
    // refresh, so the second answer alone is affected.
    CarListManager::sharedInstance()->setLocationCoor(QGeoCoordinate(22.6, 114.0));
    m_server->forceCode(trackByTime, 2);
    m_path->refreshData();
    waitForReply(trackByTime, 2);
    EXPECT_TRUE(indicatorText().has_value());
    EXPECT_EQ(m_path->dataArray().size(), points);
    // The phone's latitude is expected as given, without a pass through CoordinateConverter.
    EXPECT_NEAR(mapView()->centerCoordinate().latitude(), 22.6, 1e-6);
    // Since the old points were kept, play opens the playback and does not answer with the
    // empty-track toast.
    tapRightItem(m_path);
    ASSERT_TRUE(waitUntil([&] { return m_stack->depth() == 2; }));
}

TEST_F(TripPathTest, ComingBackFromThePlaybackAsksAgainAndTheMapTypeIsShared)
{
    openPath(segmentOf(car().trips.at(0)));
    // The choice is stored in shared defaults and could remain from earlier use. With the key
    // removed, the stored true checked below must come from this tap.
    UserDefaults::sharedInstance()->remove(StorageKeys::buttonSelected);
    tap(m_path->mapTypeButton());
    EXPECT_TRUE(m_path->mapTypeButton()->isSelected());
    EXPECT_TRUE(UserDefaults::sharedInstance()->boolValue(StorageKeys::buttonSelected));
    EXPECT_EQ(mapView()->mapType(), MapType::Satellite);
    tapRightItem(m_path);
    ASSERT_TRUE(waitUntil([&] { return m_stack->depth() == 2; }));
    auto* playback = qobject_cast<CarPathwayPlaybakController*>(m_stack->topViewController());
    EXPECT_TRUE(playback->mapTypeButton()->isSelected());
    // Popping without animation brings the path screen back, and its return sends the second
    // request awaited next.
    m_stack->popViewControllerAnimated(false);
    waitForReply(trackByTime, 2);
    // The playback used the same map. One line and the markers 1 and 2 mean that its drawing is
    // gone and the path's drawing is back without duplicates.
    EXPECT_EQ(mapView()->overlays().size(), 1);
    EXPECT_EQ(markerTitles(), QStringList({ "1", "2" }));
}

} // namespace
