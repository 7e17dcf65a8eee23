// The run command's demo car lives on its own clock: it drives, parks and drives again whether or
// not anyone asks where it is, raising its alerts as it goes, round a fence drawn across its drive.

#include "ServerCalls.h"

#include "server/DrivingDemoCar.h"
#include "server/MapCoordinates.h"
#include "server/MovingVehicle.h"
#include "server/TrackServer.h"
#include "server/WorldAlerts.h"

#include "platform/PushChannel.h"
#include "platform/PushClient.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace {

const QString timeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

class DrivingDemoCarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = startTrackServer();
        // The car's drives, fence and alerts change the world: each test starts from a fresh one and
        // leaves one behind.
        server->world() = DemoWorld();
        ASSERT_TRUE(logInToDemoAccount());
        server->movingVehicle().setImei(DemoWorld::carImei);
        alerts.emplace(server->world());
        drive.emplace(*server, *alerts);
        seeded = server->world().alerts().size();
    }

    void TearDown() override
    {
        drive.reset();
        alerts.reset();
        server->world() = DemoWorld();
    }

    const QJsonObject& fix() { return server->world().vehicle(DemoWorld::carImei)->position; }

    // Statuses of the alerts the car raised, oldest first.
    QStringList raised() const
    {
        QStringList statuses;
        for (qsizetype i = server->world().alerts().size() - seeded - 1; i >= 0; --i)
            statuses << server->world().alerts().at(i).value(QLatin1String("statusName")).toString();
        return statuses;
    }

    TrackServer* server = nullptr;
    std::optional<WorldAlerts> alerts;
    std::optional<DrivingDemoCar> drive;
    qsizetype seeded = 0;
};

// The trips of one day as the trip list asks for them, newest first.
QList<SegmentByTimeData> tripsOn(const QString& day)
{
    const std::optional<SegmentByTimeDataPackage> reply
        = answerTo<SegmentByTimeDataPackage>([&](auto success, auto failure) {
              ApiRequest::doGetSegmentByDay(qApp, DemoWorld::carImei, day, day, success, failure);
          });
    return reply && reply->data ? reply->data->segment : QList<SegmentByTimeData>();
}

// A trip's track as the playback asks for it.
QList<TrackByTime> trackOf(const SegmentByTimeData& trip)
{
    const std::optional<TrackByTimePackage> reply = answerTo<TrackByTimePackage>([&](auto success, auto failure) {
        ApiRequest::doTrackByTime(qApp, DemoWorld::carImei, trip.startTime, trip.endTime, success, failure);
    });
    return reply ? reply->data : QList<TrackByTime>();
}

DemoRoads::Position positionOf(const TrackByTime& point)
{
    return { point.lat.toDouble(), point.lng.toDouble() };
}

} // namespace

// Read back from the API and out of the map's system, the fence is centred on the round's first
// corner, with half a side's radius: across the drive, where the editor draws it.
TEST_F(DrivingDemoCarTest, ItsFenceIsCentredOnTheFirstCornerOfItsDrive)
{
    const QList<DemoRoads::Position>& corners = server->movingVehicle().corners();
    ASSERT_GE(corners.size(), 2);
    const std::optional<GeomData> fence = carFence();
    ASSERT_TRUE(fence.has_value());
    const QGeoCoordinate drawn = centreOf(*fence);
    const std::optional<DemoRoads::Position> centre = MapCoordinates::fromMap(drawn.latitude(), drawn.longitude());
    ASSERT_TRUE(centre.has_value());
    EXPECT_LT(DemoRoads::metresBetween(*centre, corners.first()), 1);
    EXPECT_NEAR(fence->radius.toDouble(), DemoRoads::metresBetween(corners.at(0), corners.at(1)) / 2, 1);
}

// One drive and its parking, tick by tick: the engine goes on at the first tick, the car leaves its
// fence and comes back, is switched off while parked, and starts again; its fixes keep its clock's
// time through the parking.
TEST_F(DrivingDemoCarTest, OnItsOwnClockItDrivesParksAndDrivesAgain)
{
    drive->step();
    EXPECT_EQ(raised(), QStringList { QStringLiteral("ACC点火") }) << "an alert at the first tick";
    const QDateTime firstFix = QDateTime::fromString(fix().value(QLatin1String("time")).toString(), timeFormat);

    for (int tick = 1; tick < DrivingDemoCar::kDrivingSteps + DrivingDemoCar::kParkedSteps + 1; ++tick)
        drive->step();
    EXPECT_EQ(raised(),
        (QStringList { QStringLiteral("ACC点火"), QStringLiteral("驶出围栏"), QStringLiteral("驶入围栏"),
            QStringLiteral("ACC熄火"), QStringLiteral("ACC点火") }));
    const QDateTime lastFix = QDateTime::fromString(fix().value(QLatin1String("time")).toString(), timeFormat);
    EXPECT_EQ(firstFix.secsTo(lastFix), (DrivingDemoCar::kDrivingSteps + DrivingDemoCar::kParkedSteps) * 20);
    EXPECT_EQ(server->world().now().secsTo(firstFix), 20);
}

// Only its clock moves it: a map screen asking for its position sees it where the last tick left it.
TEST_F(DrivingDemoCarTest, AskingWhereItIsDoesNotMoveIt)
{
    drive->step();
    const CarLocationData first = locationOf(DemoWorld::carImei);
    const CarLocationData again = locationOf(DemoWorld::carImei);
    ASSERT_TRUE(first.time.has_value());
    EXPECT_EQ(again.time, first.time);
    EXPECT_EQ(again.lat, first.lat);
    EXPECT_EQ(again.lng, first.lng);

    drive->step();
    EXPECT_NE(locationOf(DemoWorld::carImei).time, first.time);
}

// Its drives are its trips: the day's list holds the drive from its first tick, growing as it goes,
// and the playback's track runs from where it stood to where it parked, a fix every two seconds
// along the roads; the next drive is a trip of its own.
TEST_F(DrivingDemoCarTest, ItsDrivesAreTheDaysTripsWithTheirTracks)
{
    const QString today = server->world().now().toString(QStringLiteral("yyyy-MM-dd"));
    const qsizetype earlier = tripsOn(today).size();
    const DemoRoads::Position stood { fix().value(QLatin1String("lat")).toString().toDouble(),
        fix().value(QLatin1String("lng")).toString().toDouble() };

    drive->step();
    QList<SegmentByTimeData> trips = tripsOn(today);
    ASSERT_EQ(trips.size(), earlier + 1) << "listed from its first tick";
    EXPECT_EQ(trips.first().startTime, server->world().now().toString(timeFormat));
    EXPECT_EQ(trips.first().runTimeSecond, QStringLiteral("20"));

    for (int tick = 1; tick < DrivingDemoCar::kDrivingSteps + 1; ++tick)
        drive->step();
    trips = tripsOn(today);
    ASSERT_EQ(trips.size(), earlier + 1);
    const SegmentByTimeData trip = trips.first();
    EXPECT_EQ(trip.endTime, fix().value(QLatin1String("time")).toString());
    EXPECT_EQ(trip.runTimeSecond, QString::number(DrivingDemoCar::kDrivingSteps * 20));
    EXPECT_FALSE(trip.startAddr.value_or(QString()).isEmpty());
    EXPECT_FALSE(trip.endAddr.value_or(QString()).isEmpty());

    const QList<TrackByTime> track = trackOf(trip);
    ASSERT_EQ(track.size(), DrivingDemoCar::kDrivingSteps * 10 + 1);
    EXPECT_EQ(track.first().gpsTime, trip.startTime);
    EXPECT_EQ(track.last().gpsTime, trip.endTime);
    EXPECT_LT(DemoRoads::metresBetween(positionOf(track.first()), stood), 1);
    EXPECT_EQ(track.last().lat, fix().value(QLatin1String("lat")).toString());
    EXPECT_EQ(track.first().gpsSpeed.toDouble(), 0);
    EXPECT_EQ(track.last().gpsSpeed.toDouble(), 0) << "parked where it was last seen";
    double metres = 0;
    for (qsizetype i = 1; i < track.size(); ++i) {
        const double step = DemoRoads::metresBetween(positionOf(track[i - 1]), positionOf(track[i]));
        EXPECT_LT(step, 30) << "no jump across a block at " << track[i].gpsTime.toStdString();
        metres += step;
    }
    EXPECT_NEAR(trip.distance, metres, 1);
    EXPECT_GT(metres, 1500);

    for (int tick = 0; tick < DrivingDemoCar::kParkedSteps; ++tick)
        drive->step();
    trips = tripsOn(today);
    ASSERT_EQ(trips.size(), earlier + 2) << "driving again is another trip";
    EXPECT_EQ(trips.at(1).endTime, trip.endTime);
    EXPECT_GT(trips.first().startTime, trip.endTime);
}

// The server addresses each alert to the car's tag, as the push service does: it reaches a client only
// while that client holds the tag, which a client does while its own session is the owner's (the
// tags are its session's vehicles), whoever else is logged in where. Cases in order: a log-out after
// the owner's session ends the pushes.
TEST_F(DrivingDemoCarTest, ItsAlertsReachOnlyAClientHoldingItsTag)
{
    PushChannel channel;
    const QString socket = QStringLiteral("autowatch-drive-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    ASSERT_TRUE(channel.listen(socket));
    QStringList pushed;
    QObject::connect(&channel, &PushChannel::payloadReceived, [&](const QVariantMap& payload) {
        pushed << payload.value(QStringLiteral("content")).toString();
    });
    alerts->setPushSocket(socket);
    const QString other = server->world().createAccount(QStringLiteral("13900139000"), QStringLiteral("654321")).id;
    server->world().vehicle(DemoWorld::spareCarImei)->ownerId = other;
    server->loginSession(DemoWorld::demoAccount); // the owner, logged in elsewhere throughout

    struct Case
    {
        const char* client;
        QSet<QString> tags;
        bool reached;
    };
    const Case cases[] = {
        { "logged in as another account", { DemoWorld::spareCarImei }, false },
        { "logged in as the owner", { DemoWorld::carImei, DemoWorld::otherImei }, true },
        { "logged out", {}, false },
        { "logged in as another account again", { DemoWorld::spareCarImei }, false },
    };
    const QString marker = QStringLiteral("sent after the alert");
    for (const Case& c : cases) {
        PushClient::sharedInstance()->setTags(c.tags);
        pushed.clear();
        const qsizetype before = raised().size();
        for (int tick = 0; tick < 100 && raised().size() == before; ++tick)
            drive->step();
        ASSERT_EQ(raised().size(), before + 1) << c.client;
        const QString alert = server->world().alerts().first().value(QLatin1String("content")).toString();
        // Sent after the alert, to everyone: once it is in, the alert has had its chance to arrive.
        ASSERT_TRUE(PushChannel::send(socket, QStringLiteral(R"({"content": "%1"})").arg(marker).toUtf8()));
        QStringList expected = c.reached ? QStringList { alert, marker } : QStringList { marker };
        EXPECT_TRUE(waitUntil([&] { return pushed.size() >= expected.size() && pushed.contains(marker); }))
            << c.client;
        // Pushes sent one after another may be read either way round.
        pushed.sort();
        expected.sort();
        EXPECT_EQ(pushed.join(u" | ").toStdString(), expected.join(u" | ").toStdString()) << c.client;
    }
}
