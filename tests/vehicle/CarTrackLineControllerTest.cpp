// Live tracking: which replies join the path, the line and markers drawn from them, the strip's
// texts, the poll that goes on after a failure and the panorama error handed over by the opener.

#include "MapScreenFixture.h"

#include "platform/Localizer.h"
#include "platform/ui/FittingLabel.h"
#include "server/MovingVehicle.h"
#include "vehicle/CarTrackLineController.h"
#include "vehicle/TrackDetailStrip.h"
#include "vehicle/TrackLineRules.h"

namespace {

const QString getLocation = QStringLiteral("getLocation");

class CarTrackLineTest : public MapScreenFixture
{
protected:
    // The error is set before the screen is shown, as an opener would do it, so it is already in
    // place when the screen makes its first requests.
    void showTracking(std::optional<MapSearchError> handedOver = std::nullopt)
    {
        m_screen = new CarTrackLineController;
        m_screen->setError(handedOver);
        show(m_screen);
    }

    // The car reports a fix with this time at the next poll.
    void reportAt(const QString& time)
    {
        // Only the time changes and the coordinates stay, so whether a reply joins the path is
        // decided by its time and not by movement. The reference reaches into the server's world,
        // so the next reply carries the new value.
        QJsonObject& position = m_server->world().vehicle(DemoWorld::carImei)->position;
        position.insert(QStringLiteral("time"), time);
    }

    QPointer<CarTrackLineController> m_screen;
};

// One reply of the car and the length the path must have after it; the rows build on each other,
// so their order matters.
struct PollCase
{
    const char* time;
    int collected; // positions on the path after this reply
};

} // namespace

TEST_F(CarTrackLineTest, RepliesJoinThePathUnlessOlderThanTheLastOneSeen)
{
    // The comparison is with the last time seen, not the last one collected. 19:00 is older than
    // 20:00 and leaves the path at 3, yet it becomes the new reference, so 19:30 joins as the
    // fourth point although it is older than 20:00.
    const PollCase polls[] = {
        { "2015-01-01 11:59:59", 1 }, // not earlier than the start time
        { "2015-01-01 11:59:59", 2 }, // the same time again: a further point
        { "2024-06-12 20:00:00", 3 },
        { "2024-06-12 19:00:00", 3 }, // older: not collected...
        { "2024-06-12 19:30:00", 4 }, // ...but the next one is compared with it
        { "", 4 }, // no readable time
        { "2024-06-12 19:30:20", 5 },
    };
    // Opening the screen polls at once, so the first row has to be in place beforehand; the loop
    // then starts at the second.
    reportAt(QString::fromLatin1(polls[0].time));
    showTracking();
    ASSERT_EQ(m_screen->dataArray().size(), polls[0].collected);
    for (size_t i = 1; i < std::size(polls); ++i) {
        reportAt(QString::fromLatin1(polls[i].time));
        advance(20);
        EXPECT_EQ(m_screen->dataArray().size(), polls[i].collected) << polls[i].time;
        // The current time follows each reply, even one that was not collected and the one with an
        // empty time.
        EXPECT_EQ(m_screen->currentTime(), QString::fromLatin1(polls[i].time));
    }
    // Seven rows make seven requests: one on opening and six from the 20-second polls.
    EXPECT_EQ(requestCount(getLocation), int(std::size(polls)));
}

TEST_F(CarTrackLineTest, OneFixShowsTheStartAloneAndMoreTheTurnedCarWithTheStrip)
{
    m_server->movingVehicle().setImei(DemoWorld::carImei);
    showTracking();
    ASSERT_EQ(m_screen->dataArray().size(), 1);
    // With a single fix there is no line or direction to draw yet, so only the start marker
    // stands.
    EXPECT_EQ(markerTitles(), QStringList { QStringLiteral("1") });
    expectNear(markerAt(QStringLiteral("1")), carOnMap(), 2);
    EXPECT_FALSE(m_screen->detailView()->isHidden());

    advance(20);
    ASSERT_EQ(m_screen->dataArray().size(), 2);
    EXPECT_EQ(markerTitles(), (QStringList { QStringLiteral("1"), QStringLiteral("2") }));
    expectNear(markerAt(QStringLiteral("2")), carOnMap(), 2);
    ASSERT_EQ(lines().size(), 1);
    EXPECT_EQ(lines().first()->points().size(), 2);

    // The strip shows the latest fix: the converted coordinates with six decimals.
    const CarLocationData& last = m_screen->dataArray().last();
    // Both sides are formatted with "%f", so the texts must agree in all six decimals and not
    // merely lie close together.
    const QGeoCoordinate converted = carOnMap();
    EXPECT_EQ(*last.lat, QString::asprintf("%f", converted.latitude()));
    EXPECT_EQ(*last.lng, QString::asprintf("%f", converted.longitude()));
    const QJsonObject& position = m_server->world().vehicle(DemoWorld::carImei)->position;
    TrackDetailStrip* strip = m_screen->detailView();
    EXPECT_EQ(strip->timeLabel()->text(), position.value(QLatin1String("time")).toString());
    EXPECT_EQ(strip->latLabel()->text(), TrackLineRules::latitudeText(last));
    EXPECT_EQ(strip->lngLabel()->text(), TrackLineRules::longitudeText(last));
    EXPECT_EQ(strip->speedLabel()->text(),
        L(QStringLiteral("Speed"))
            + QStringLiteral(": %1km/h").arg(position.value(QLatin1String("gpsSpeed")).toString()));
    EXPECT_EQ(strip->positionLabel()->text(), TrackLineRules::courseText(last));
    EXPECT_EQ(strip->geometry(), QRect(0, 0, 375, 50));

    // The third fix lengthens the line, but the markers stay two: the car's marker moves to the
    // latest fix and the earlier points get none.
    advance(20);
    EXPECT_EQ(lines().first()->points().size(), 3);
    EXPECT_EQ(markerTitles().size(), 2);
}

TEST_F(CarTrackLineTest, FailedPollCentresOnThePhoneBeforeAnyFixAndPollsOn)
{
    // No panorama is to be had here, so the map keeps its full size whether or not a poll
    // succeeds.
    m_services->setPanoramaResult({ MapSearchError::NotFound, {} });
    m_server->forceCode(getLocation, 4000);
    showTracking();
    ASSERT_TRUE(toastText().has_value());
    EXPECT_TRUE(m_screen->panoButton()->isHidden());
    EXPECT_EQ(mapView()->geometry(), m_screen->view()->rect());
    expectNear(mapView()->centerCoordinate(), phone(), 5);
    EXPECT_TRUE(m_screen->detailView()->isHidden());

    // A forced code applies to one reply only, so this second poll succeeds without anything being
    // reset.
    advance(20);
    EXPECT_EQ(requestCount(getLocation), 2);
    EXPECT_EQ(m_screen->dataArray().size(), 1);
    EXPECT_FALSE(m_screen->panoButton()->isHidden());
    EXPECT_FALSE(m_screen->detailView()->isHidden());

    // After a fix, a failure no longer moves the map to the phone.
    const QGeoCoordinate before = mapView()->centerCoordinate();
    m_server->forceCode(getLocation, 4000);
    advance(20);
    EXPECT_TRUE(m_screen->panoButton()->isHidden());
    expectNear(mapView()->centerCoordinate(), before, 1);
    EXPECT_EQ(m_screen->dataArray().size(), 1);
}

TEST_F(CarTrackLineTest, HandedOverPanoramaErrorHoldsUntilAPanoramaLoads)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::gray);
    m_services->setPanoramaResult({ MapSearchError::NoError, image });
    // The panorama's reply is held back so that the first tap meets the error from the opener and
    // not the result of this screen's own request.
    m_services->hold();
    showTracking(MapSearchError::NotFound);
    tap(m_screen->panoButton());
    EXPECT_EQ(toastText(), L(QStringLiteral("No panoramic image")));
    EXPECT_FALSE(m_screen->panoButton()->isSelected());

    ASSERT_EQ(m_services->heldCount(), 1);
    m_services->release();
    ASSERT_TRUE(waitUntil([&] { return m_screen->panoButton()->isSelected(); }));
    // The panorama that loaded clears the handed-over error, so the next tap toggles the view
    // instead of showing the toast again.
    EXPECT_FALSE(m_screen->error().has_value());
    EXPECT_EQ(mapView()->geometry(), QRect(0, 166, 375, 500));
    // The strip and the buttons keep their distance from the map's top, which moved from 0 to 166.
    // The map type button goes from 60 to 166 + 60 = 226, below the 50-high strip, and the
    // panorama button stands 45 lower, at 271.
    EXPECT_EQ(m_screen->detailView()->geometry(), QRect(0, 166, 375, 50));
    EXPECT_EQ(m_screen->mapTypeButton()->geometry(), QRect(325, 226, 40, 40));
    EXPECT_EQ(m_screen->panoButton()->geometry(), QRect(325, 271, 40, 40));

    tap(m_screen->panoButton());
    EXPECT_FALSE(m_screen->panoButton()->isSelected());
    EXPECT_EQ(mapView()->geometry(), m_screen->view()->rect());
    EXPECT_EQ(m_screen->mapTypeButton()->geometry(), QRect(325, 60, 40, 40));
}

TEST_F(CarTrackLineTest, PathSurvivesLeavingAndComingBackButANewScreenStartsEmpty)
{
    showTracking();
    advance(20);
    ASSERT_EQ(m_screen->dataArray().size(), 2);
    // The second tracking screen covers the first, whose path must neither be shared with it nor
    // be lost meanwhile.
    m_stack->pushViewController(new CarTrackLineController, false);
    runDueTasksAndWaitForReplies();
    auto* second = qobject_cast<CarTrackLineController*>(m_stack->topViewController());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->dataArray().size(), 1);
    pop();
    // The two fixes from before plus the one fetched on coming back.
    EXPECT_EQ(m_screen->dataArray().size(), 3);
    EXPECT_NE(m_screen->panoramaView(), nullptr);
}
