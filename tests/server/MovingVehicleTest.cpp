// The demo car that drives round its block: each position asked for finds it one step further along
// the roads, with a later time, a speed and the course of the road it is on.

#include "server/MovingVehicle.h"
#include "server/DemoRoads.h"
#include "server/DemoWorld.h"
#include "server/TrackServer.h"
#include "support/TestSupport.h"

#include "net/ApiRequest.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Drives the demo car by hand through MovingVehicle and then through the server's location call,
// and reads the result back from the vehicle's stored position. That position is JSON whose values
// are texts, so the helpers here turn them into coordinates and times. setImei() chooses the
// vehicle and lays out its round of four corners, so it has to come before corners() and
// advance(). The last test shows that asking for the chosen car's location is what moves it.
DemoRoads::Position positionOf(const DemoVehicle& vehicle)
{
    return { vehicle.position.value(QLatin1String("lat")).toString().toDouble(),
        vehicle.position.value(QLatin1String("lng")).toString().toDouble() };
}

// A missing key or a value that is not a JSON string gives empty text, which the number
// conversions in the tests then read as 0.
QString text(const DemoVehicle& vehicle, const char* key)
{
    return vehicle.position.value(QLatin1String(key)).toString();
}

// A text that does not fit the pattern gives an invalid time, and the 20 second checks then fail.
QDateTime timeOf(const DemoVehicle& vehicle)
{
    return QDateTime::fromString(text(vehicle, "time"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

TEST(MovingVehicleTest, EachStepDrivesTwentySecondsAlongTheRoadsAtTheGivenSpeed)
{
    DemoWorld world;
    MovingVehicle motion(world);
    motion.setImei(DemoWorld::carImei);
    ASSERT_EQ(motion.corners().size(), 4);
    // A reference into the world, not a copy: the loop sees each change that advance() makes to
    // the vehicle.
    const DemoVehicle& car = *world.vehicle(DemoWorld::carImei);
    const DemoRoads roads;

    // The drive begins at the first corner, so the first step is measured from there and not from
    // where the vehicle was parked.
    DemoRoads::Position before = motion.corners().first();
    QDateTime beforeTime = world.now();
    // Twelve steps at 20 km/h or more cover at least 1333 m, longer than one side of about 900 m,
    // so the loop goes round a corner at least once.
    for (int step = 0; step < 12; ++step) {
        motion.advance();
        const DemoRoads::Position now = positionOf(car);
        const double speed = text(car, "gpsSpeed").toDouble();
        const int course = text(car, "direction").toInt();
        EXPECT_EQ(beforeTime.secsTo(timeOf(car)), 20) << step;
        EXPECT_GE(speed, 20);
        EXPECT_LE(speed, 60);
        // A straight step covers speed x 20 s; a step round a corner less, never more.
        EXPECT_LE(DemoRoads::metresBetween(before, now), speed / 3.6 * 20 + 1) << step;
        // The slowest step is 20 / 3.6 * 20, about 111 m. Bent evenly round a right angle it still
        // ends about 79 m away, so 40 m leaves a margin.
        EXPECT_GT(DemoRoads::metresBetween(before, now), 40) << step;
        EXPECT_TRUE(course == 0 || course == 90 || course == 180 || course == 270) << course;
        EXPECT_TRUE(roads.addressAt(now).has_value());
        EXPECT_EQ(text(car, "acc"), QStringLiteral("1"));
        before = now;
        beforeTime = timeOf(car);
    }
}

TEST(MovingVehicleTest, TheRoundIsABlockOfTheRoadsNearTheVehicle)
{
    DemoWorld world;
    const DemoRoads::Position start = positionOf(*world.vehicle(DemoWorld::carImei));
    MovingVehicle motion(world);
    motion.setImei(DemoWorld::carImei);
    const QList<DemoRoads::Position>& corners = motion.corners();
    ASSERT_EQ(corners.size(), 4);
    EXPECT_LT(DemoRoads::metresBetween(start, corners.first()), 500);
    // Opposite sides are equal: a rectangle of two blocks each way, about 900 m.
    for (int side = 0; side < 2; ++side) {
        const double a = DemoRoads::metresBetween(corners.at(side), corners.at(side + 1));
        // The modulo closes the round: for side 1 the opposite side runs from corner 3 back to
        // corner 0.
        const double b = DemoRoads::metresBetween(corners.at(side + 2), corners.at((side + 3) % 4));
        EXPECT_NEAR(a, b, 5);
        EXPECT_NEAR(a, 900, 100);
    }
}

TEST(MovingVehicleTest, GetLocationMovesOnlyTheDrivingVehicle)
{
    TrackServer* server = startTrackServer();
    // Makes the client's asynchronous call look synchronous. Both callbacks set ended, so a
    // refusal stops the wait at once and gives an empty location.
    auto ask = [&](const QString& imei) {
        std::optional<CarLocationData> answer;
        bool ended = false;
        ApiRequest::doGetLocationUserId(
            qApp, DemoWorld::demoUserId, imei,
            [&](const CarLocationPackage& reply) {
                answer = reply.data;
                ended = true;
            },
            [&](const ApiFailure&) { ended = true; });
        EXPECT_TRUE(waitUntil([&] { return ended; }));
        return answer.value_or(CarLocationData());
    };
    bool loggedIn = false;
    ApiRequest::doLogin(
        qApp, DemoWorld::demoAccount, DemoWorld::demoPassword, [&](const LoginPackage&) { loggedIn = true; },
        [&](const ApiFailure&) {});
    // The location calls need the session that the login opens, so nothing is asked before it has
    // succeeded.
    ASSERT_TRUE(waitUntil([&] { return loggedIn; }));

    // Standing still until a vehicle is set to drive.
    const CarLocationData parked = ask(DemoWorld::carImei);
    EXPECT_EQ(ask(DemoWorld::carImei).lat, parked.lat);

    server->movingVehicle().setImei(DemoWorld::carImei);
    const CarLocationData first = ask(DemoWorld::carImei);
    const CarLocationData second = ask(DemoWorld::carImei);
    // Along a street only one of the two coordinates changes, so they are compared joined
    // together; latitude alone would stay equal on an east-west road.
    EXPECT_NE(first.lat.value_or(QString()) + first.lng.value_or(QString()),
        second.lat.value_or(QString()) + second.lng.value_or(QString()));
    const QDateTime firstTime = QDateTime::fromString(*first.time, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDateTime secondTime = QDateTime::fromString(*second.time, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The demo's clock for the car goes 20 seconds a request, however quickly the two requests
    // follow each other.
    EXPECT_EQ(firstTime.secsTo(secondTime), 20);
    EXPECT_FALSE(second.gpsSpeed.value_or(QStringLiteral("0")) == QStringLiteral("0"));

    const CarLocationData other = ask(DemoWorld::otherImei);
    EXPECT_EQ(ask(DemoWorld::otherImei).lat, other.lat);
    EXPECT_EQ(ask(DemoWorld::otherImei).time, other.time);
}
