// The trip playback on the shared map with the manual clock: the car's steps along each leg,
// play and pause, the slider, the three speeds, the finish box, the one-in-five recentring and the
// growing line that keeps what it has drawn.

#include "TripsFixture.h"

#include "platform/map/MapOverlay.h"
#include "vehicle/CarPathwayPlaybakController.h"
#include "vehicle/PlaybackFinishBox.h"
#include "vehicle/PlaybackRules.h"

#include <QTextDocumentFragment>

namespace {

// Plays short made-up tracks on a clock that moves when a test advances it, so car positions can
// be worked out exactly. openPlayback hands over the trip, the points and a fixed random draw, and
// tick then moves the clock on by one step. A tick either moves the car along the current leg or
// ends the leg, which puts the car on the next point, raises the counter and lengthens the line.
// Marker 1 is the start and marker 2 the car, which is absent until the first step. Slider, speed
// button and pause act on this same progress, so the tests mix them with ticks.
TrackByTime point(double lat, double lng, const char* direction = "0", const char* speed = "30.0")
{
    return { QString::fromLatin1(direction), QString::fromLatin1(speed), QStringLiteral("2024-06-12 08:00:00"),
        QString::asprintf("%f", lat), QString::asprintf("%f", lng) };
}

// 12345 metres gives the "12.3km" expected below, and 3725 seconds is 1 hour, 2 minutes and 5
// seconds.
SegmentByTimeData trip()
{
    SegmentByTimeData data;
    data.distance = 12345;
    data.runTimeSecond = QStringLiteral("3725");
    return data;
}

class TripPlaybackTest : public TripsFixture
{
protected:
    // Trip, points and random source are set before the screen is shown, because playing starts
    // with it. Posted events are then processed so that the start is complete when the test looks.
    // The default draw of 1 is not a multiple of 5, so the map is not recentred by chance.
    CarPathwayPlaybakController* openPlayback(const QList<TrackByTime>& points, quint32 draw = 1)
    {
        auto* playback = new CarPathwayPlaybakController;
        playback->setSegment(trip());
        playback->setAllArray(points);
        // A constant replaces the random number, and the count shows whether the screen asked for
        // it at all.
        playback->setRandomSource([this, draw] {
            ++m_draws;
            return draw;
        });
        m_playback = show(playback);
        processPostedEvents();
        return m_playback;
    }

    // The tick that is due now (the first comes at once after a resume), then one more per call.
    void tick() { manualClock()->advance(m_ticked++ ? CarPathwayPlaybakController::kTickSeconds : 0); }

    // The label holds HTML, so the markup is stripped before comparing with plain text such as
    // "1/4".
    QString counter() const { return QTextDocumentFragment::fromHtml(m_playback->numLabel()->text()).toPlainText(); }

    CarPathwayPlaybakController* m_playback = nullptr;
    // While this is zero, tick advances the clock by nothing and runs the step already due. A test
    // that opens a second screen must set it back to zero.
    int m_ticked = 0;
    int m_draws = 0;
};

// A leg of 0.00025° north, a standstill, then a leg to the south-west.
const QList<TrackByTime> legs { point(22.5, 114.0, "0"), point(22.50025, 114.0, "10"), point(22.50025, 114.0, "350"),
    point(22.5, 113.9997, "225") };

TEST_F(TripPlaybackTest, TheCarStepsAlongEachLegAndLandsOnEachPoint)
{
    openPlayback(legs);
    EXPECT_TRUE(m_playback->isPlaying());
    EXPECT_EQ(markerTitles(), QStringList({ "1" }));
    EXPECT_EQ(counter(), QStringLiteral("1/4"));
    EXPECT_EQ(m_playback->timeLabel()->text(), QStringLiteral("2024-06-12 08:00:00"));

    // The first step starts from the start marker: the car is not on the map yet.
    const double s = 0.00006;
    // The leg is 0.00025 long and a step 0.00006. Four steps reach 0.00024, still short of the
    // point, and a fifth would reach 0.00030, beyond it. The counter therefore stays at 1 for four
    // ticks.
    for (int step = 1; step <= 4; ++step) {
        tick();
        EXPECT_NEAR(marker(QStringLiteral("2")).latitude(), 22.5 + step * s, 1e-9) << step;
        EXPECT_NEAR(marker(QStringLiteral("2")).longitude(), 114.0, 1e-9) << step;
        EXPECT_EQ(counter(), QStringLiteral("1/4"));
    }
    // The step past the point ends the leg: the car jumps onto the point.
    tick();
    EXPECT_EQ(counter(), QStringLiteral("2/4"));
    EXPECT_NEAR(marker(QStringLiteral("2")).latitude(), 22.50025, 1e-9);
    // The course comes from the point just reached: its direction 10 is still North, and the 350
    // of the next one is Northwest.
    EXPECT_EQ(m_playback->positionLabel()->text(), L(QStringLiteral("Course")) + QStringLiteral(": ") + L(QStringLiteral("North")));
    // The list grows with the points reached, not with the steps: the start and the second point.
    EXPECT_EQ(m_playback->dataArray().size(), 2);

    // Two points at the same position: the leg ends on its first tick.
    tick();
    EXPECT_EQ(counter(), QStringLiteral("3/4"));
    EXPECT_EQ(m_playback->positionLabel()->text(), L(QStringLiteral("Course")) + QStringLiteral(": ") + L(QStringLiteral("Northwest")));

    // South-west: both components shrink.
    tick();
    EXPECT_LT(marker(QStringLiteral("2")).latitude(), 22.50025);
    EXPECT_LT(marker(QStringLiteral("2")).longitude(), 114.0);
    EXPECT_EQ(m_playback->speedLabel()->text(), L(QStringLiteral("Speed")) + QStringLiteral(": 30.0km/h"));
    EXPECT_EQ(m_playback->lengthLabel()->text(), L(QStringLiteral("Mileage")) + QStringLiteral(": 12.3km"));
}

TEST_F(TripPlaybackTest, PauseStopsTheCarAndPlayGoesOnFromWhereItStood)
{
    openPlayback(legs);
    tick();
    tick();
    // Two steps in, the car stands in the middle of the first leg at 22.50012, so a jump back to
    // the start or on to a point would be noticed.
    const QGeoCoordinate stood = marker(QStringLiteral("2"));
    QTest::mouseClick(m_playback->playButton(), Qt::LeftButton);
    EXPECT_FALSE(m_playback->isPlaying());
    manualClock()->advance(2.0);
    EXPECT_EQ(marker(QStringLiteral("2")), stood);
    QTest::mouseClick(m_playback->playButton(), Qt::LeftButton);
    EXPECT_TRUE(m_playback->isPlaying());
    // The first step is due at once after a resume, so advancing by zero runs exactly one. The
    // tick helper would add a full interval here, as it has already been used.
    manualClock()->advance(0);
    EXPECT_NEAR(marker(QStringLiteral("2")).latitude(), stood.latitude() + 0.00006, 1e-9);
}

TEST_F(TripPlaybackTest, DraggingTheSliderBackToOneLeavesOnlyTheStart)
{
    openPlayback(legs);
    // Five ticks finish the first leg and the sixth ends the standstill, which gives point 3.
    for (int i = 0; i < 6; ++i)
        tick();
    EXPECT_EQ(counter(), QStringLiteral("3/4"));
    QSlider* slider = m_playback->slider();
    // Holding the slider down makes the position changes count as a drag by the user.
    slider->setSliderDown(true);
    // The slider has kSliderScale units per point. The extra 50 does not carry it on to point 3:
    // the car sits exactly on point 2.
    slider->setSliderPosition(2 * CarPathwayPlaybakController::kSliderScale + 50);
    EXPECT_EQ(counter(), QStringLiteral("2/4"));
    EXPECT_NEAR(marker(QStringLiteral("2")).latitude(), 22.50025, 1e-9);
    slider->setSliderPosition(CarPathwayPlaybakController::kSliderScale);
    slider->setSliderDown(false);
    EXPECT_EQ(counter(), QStringLiteral("1/4"));
    EXPECT_EQ(markerTitles(), QStringList({ "1" }));
    // Going back to point 1 removed the car, so the next step starts from the start marker again
    // and gives 22.50006.
    tick();
    EXPECT_NEAR(marker(QStringLiteral("2")).latitude(), 22.5 + 0.00006, 1e-9);
}

TEST_F(TripPlaybackTest, ThreeSpeedsCycleAndTheNextStepTakesTheNewOne)
{
    openPlayback(legs);
    const struct
    {
        int tag;
        double speed;
    } expected[] { { 1002, 0.00003 }, { 1003, 0.00002 }, { 1001, 0.00006 } };
    // The clock does not move in this loop, so the car has not left the start when the step is
    // measured below.
    for (const auto& next : expected) {
        QTest::mouseClick(m_playback->speedButton(), Qt::LeftButton);
        EXPECT_EQ(ViewController::tag(m_playback->speedButton()), next.tag);
        EXPECT_DOUBLE_EQ(m_playback->playSpeed(), next.speed);
    }
    // The third click returned to 1001, so this fourth one selects 1002 and the next step is
    // 0.00003 long.
    QTest::mouseClick(m_playback->speedButton(), Qt::LeftButton);
    tick();
    EXPECT_NEAR(marker(QStringLiteral("2")).latitude(), 22.5 + 0.00003, 1e-9);
    EXPECT_FALSE(m_playback->speedButton()->backgroundImage().isNull());
}

TEST_F(TripPlaybackTest, TheEndShowsTheFinishBoxAndPlayStartsAgainFromTheFirstPoint)
{
    openPlayback({ point(22.5, 114.0) });
    // A single point has no leg to travel, so the first tick already ends the playback.
    tick();
    EXPECT_FALSE(m_playback->isPlaying());
    // At the end the speed is shown as 0, although the point itself carries 30.0.
    EXPECT_EQ(m_playback->speedLabel()->text(), L(QStringLiteral("Speed")) + QStringLiteral(": 0km/h"));
    PlaybackFinishBox* box = m_playback->finishBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->geometry(), m_playback->view()->rect());
    EXPECT_EQ(box->titleLabel()->text(), L(QStringLiteral("Playback end")));
    EXPECT_EQ(box->textLabel()->text(), PlaybackRules::finishText(trip()));
    // The veil takes the touches of the screen below it.
    EXPECT_EQ(m_playback->view()->childAt(m_playback->view()->rect().bottomLeft() + QPoint(5, -5)), box);
    QTest::mouseClick(box->confirmButton(), Qt::LeftButton);
    // Posted events are processed first, so that a removal put off until then is done before the
    // tag is looked up.
    processPostedEvents();
    EXPECT_EQ(ViewController::viewWithTag(m_playback->view(), PlaybackFinishBox::kTag), nullptr);

    // After the end, play does not resume but starts over, so the counter shows the first point
    // again.
    QTest::mouseClick(m_playback->playButton(), Qt::LeftButton);
    EXPECT_TRUE(m_playback->isPlaying());
    EXPECT_EQ(counter(), QStringLiteral("1/1"));
}

TEST_F(TripPlaybackTest, TheRandomDrawBringsTheCarBackIntoViewOneTimeInFive)
{
    // 5 leaves no remainder when divided by 5 and must recentre the map, 6 leaves 1 and must not.
    for (const quint32 draw : { 5u, 6u }) {
        SCOPED_TRACE(draw);
        m_ticked = 0;
        openPlayback(legs, draw);
        tick();
        // The map is moved half a degree south and a whole degree west, so the car is out of view
        // before the next tick.
        mapView()->setCenterCoordinate(QGeoCoordinate(22.0, 113.0));
        tick();
        EXPECT_GT(m_draws, 0);
        // The car is near 22.50012 and the moved centre at 22.0, so a limit of 0.01 clearly
        // separates the two outcomes.
        const bool recentred = std::abs(mapView()->centerCoordinate().latitude() - 22.5) < 0.01;
        EXPECT_EQ(recentred, draw % 5 == 0);
    }
}

TEST_F(TripPlaybackTest, TheGrowingLineKeepsWhatItHasDrawnAndLeavingStopsTheTick)
{
    // Neighbouring points are about 0.00011 apart, so a leg takes two steps of 0.00006, and the 20
    // ticks below pass about ten points beyond 600.
    QList<TrackByTime> long_;
    for (int i = 0; i < 1000; ++i)
        long_.append(point(22.5 + i * 0.0001, 114.0 + (i % 2) * 0.00005));
    openPlayback(long_);
    QSlider* slider = m_playback->slider();
    slider->setSliderDown(true);
    slider->setSliderPosition(600 * CarPathwayPlaybakController::kSliderScale);
    slider->setSliderDown(false);
    EXPECT_EQ(m_playback->trackLine().reached(), 600);
    // The pointers are kept to compare identity later: a redrawn piece would have the same points
    // but be another object.
    const QList<MapOverlay*> before = mapView()->overlays();
    for (int i = 0; i < 20; ++i)
        tick();
    EXPECT_GT(m_playback->reached(), 600);
    const QList<MapOverlay*> after = mapView()->overlays();
    // Every full piece stays the same object; only the last piece and the leg change.
    ASSERT_GE(after.size(), before.size() - 1);
    for (qsizetype i = 0; i + 1 < before.size(); ++i)
        EXPECT_EQ(after.at(i), before.at(i)) << i;
    qsizetype drawn = 0;
    // A piece after the first begins with the last point of the one before, so that point is not
    // counted twice. Pieces of 100 and 51 points would stand for 150. The pieces come first in the
    // overlay list, before the current leg.
    for (qsizetype i = 0; i < m_playback->trackLine().pieceCount(); ++i)
        drawn += dynamic_cast<MapPolyline*>(after.at(i))->points().size() - (i ? 1 : 0);
    EXPECT_EQ(drawn, m_playback->reached());

    // Another screen on top counts as leaving: the clock no longer moves the car, and the shared
    // map is emptied for its next user.
    m_stack->pushViewController(new ViewController, false);
    const QString stood = counter();
    manualClock()->advance(1.0);
    EXPECT_EQ(counter(), stood);
    EXPECT_TRUE(mapView()->overlays().isEmpty());
}

} // namespace
