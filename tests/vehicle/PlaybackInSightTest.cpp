// The trip playback keeps the car where the user sees it, at both phone sizes: it opens on the
// whole trip inside the part of the map that the counter bar, the date, course and speed panel and
// the buttons leave free, and at every step of the demo car's trip the car, as drawn (turned to its
// course), lies inside the screen and under none of them, also once the user has zoomed in.

#include "TripsFixture.h"
#include "support/RectText.h"

#include "map/MapMarkerViews.h"
#include "platform/map/AnnotationView.h"
#include "platform/map/MapItem.h"
#include "vehicle/CarPathWayController.h"
#include "vehicle/CarPathwayPlaybakController.h"
#include "vehicle/PlaybackRules.h"

#include <QTransform>

namespace {

class PlaybackInSightTest : public TripsFixture, public ::testing::WithParamInterface<QSize>
{
protected:
    void SetUp() override
    {
        DeviceEnv::sharedInstance()->setMainScreenSize(GetParam());
        TripsFixture::SetUp();
    }

    // The demo car's trip with the most points, played from its path screen.
    CarPathwayPlaybakController* openPlayback()
    {
        const QList<QJsonObject>& trips = car().trips;
        const QJsonObject trip = *std::max_element(trips.begin(), trips.end(),
            [](const QJsonObject& a, const QJsonObject& b) {
                return a.value(QStringLiteral("runTimeSecond")).toString().toInt()
                    < b.value(QStringLiteral("runTimeSecond")).toString().toInt();
            });
        SegmentByTimeData segment;
        segment.startTime = trip.value(QStringLiteral("startTime")).toString();
        segment.endTime = trip.value(QStringLiteral("endTime")).toString();
        segment.runTimeSecond = trip.value(QStringLiteral("runTimeSecond")).toString();
        auto* path = new CarPathWayController;
        path->setSegment(segment);
        show(path);
        waitForReply(QStringLiteral("trackByTime"), 1);
        tapRightItem(path);
        EXPECT_TRUE(waitUntil([&] { return m_stack->depth() == 2; }));
        m_playback = qobject_cast<CarPathwayPlaybakController*>(m_stack->topViewController());
        processPostedEvents();
        return m_playback;
    }

    // The widgets the playback lays over the map.
    QList<QWidget*> covers() const
    {
        QList<QWidget*> found;
        for (QWidget* child : m_playback->view()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child != mapView() && child->isVisible())
                found.append(child);
        }
        return found;
    }

    // rect (in the playback view's points) lies inside the view and under no bar, panel or button.
    void expectSeen(const QRectF& rect, const std::string& what) const
    {
        EXPECT_TRUE(QRectF(m_playback->view()->rect()).contains(rect)) << what << " at " << rectText(rect);
        for (const QWidget* cover : covers()) {
            EXPECT_FALSE(QRectF(cover->geometry()).intersects(rect))
                << what << " at " << rectText(rect) << " under " << cover->metaObject()->className() << " at "
                << rectText(cover->geometry());
        }
    }

    // The marker's view where it is drawn, its turned items included.
    QRectF drawn(const QString& title) const
    {
        for (PointAnnotation* annotation : mapView()->annotations()) {
            if (annotation->title() != title)
                continue;
            const AnnotationView* view = mapView()->viewForAnnotation(annotation);
            const QRectF frame
                = view->frameAt(mapView()->convertCoordinate(annotation->coordinate(), m_playback->view()));
            QRectF box = frame;
            for (const MapItem* item : view->items()) {
                const QRectF at = item->frame().translated(frame.topLeft());
                QTransform turn;
                turn.translate(at.center().x(), at.center().y());
                turn.rotateRadians(item->rotation());
                turn.translate(-at.center().x(), -at.center().y());
                box |= turn.mapRect(at);
            }
            return box;
        }
        return {};
    }

    // Plays to the end on the manual clock, checking the car at every step.
    void expectCarSeenAtEveryStep()
    {
        int steps = 0;
        bool turned = false;
        while (!m_playback->finishBox() && steps < 100000) {
            manualClock()->advance(steps++ ? CarPathwayPlaybakController::kTickSeconds : 0);
            const QRectF car = drawn(QStringLiteral("2"));
            // The box at the end covers the whole screen on purpose.
            if (car.isNull() || m_playback->finishBox())
                continue;
            turned = turned || car.width() > 26;
            expectSeen(car, "the car at step " + std::to_string(steps) + ", point " + std::to_string(m_playback->reached()));
            if (HasFailure())
                return;
        }
        EXPECT_TRUE(m_playback->finishBox());
        EXPECT_GT(steps, 100);
        // The trip turns corners: the car was drawn turned.
        EXPECT_TRUE(turned);
    }

    CarPathwayPlaybakController* m_playback = nullptr;
};

} // namespace

TEST_P(PlaybackInSightTest, ItOpensOnTheWholeTripAndTheCarStaysClearOfEveryBar)
{
    ASSERT_NE(openPlayback(), nullptr);
    ASSERT_GT(m_playback->allArray().size(), 100);
    // Every point of the trip lies in the free part, with room for the car drawn there.
    for (const TrackByTime& point : m_playback->allArray()) {
        const QPointF at = mapView()->convertCoordinate(PlaybackRules::positionOf(point), m_playback->view());
        expectSeen(QRectF(at - QPointF(24, 24), QSizeF(48, 48)), "trip point " + point.gpsTime.toStdString());
        if (HasFailure())
            return;
    }
    expectSeen(drawn(QStringLiteral("1")), "the start");
    expectCarSeenAtEveryStep();
}

// Zoomed in to street level the trip no longer fits: the map follows the car within the free part.
TEST_P(PlaybackInSightTest, ZoomedInTheMapFollowsTheCarClearOfEveryBar)
{
    ASSERT_NE(openPlayback(), nullptr);
    manualClock()->advance(0);
    ASSERT_FALSE(drawn(QStringLiteral("2")).isNull());
    mapView()->setZoomLevel(20);
    MapViewManager::sharedInstance()->manager()->isLastAnnotationOverVisibleRect();
    const MapPoint before = mapView()->visibleMapRect().center();
    expectCarSeenAtEveryStep();
    EXPECT_EQ(mapView()->zoomLevel(), 20);
    EXPECT_NE(mapView()->visibleMapRect().center(), before);
}

INSTANTIATE_TEST_SUITE_P(Screens, PlaybackInSightTest, ::testing::Values(QSize(375, 667), QSize(320, 480)),
    [](const ::testing::TestParamInfo<QSize>& info) {
        return QStringLiteral("%1x%2").arg(info.param.width()).arg(info.param.height()).toStdString();
    });
