// The run command's demo car lives on its own clock: it drives, parks and drives again whether or
// not anyone asks where it is, raising its alerts as it goes, round a fence drawn across its drive.

#include "ServerCalls.h"

#include "server/DrivingDemoCar.h"
#include "server/MapCoordinates.h"
#include "server/MovingVehicle.h"
#include "server/TrackServer.h"
#include "server/WorldAlerts.h"

#include <gtest/gtest.h>

namespace {

const QString timeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

class DrivingDemoCarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = startTrackServer();
        ASSERT_TRUE(logInToDemoAccount());
        server->movingVehicle().setImei(DemoWorld::carImei);
        alerts.emplace(server->world());
        drive.emplace(*server, *alerts);
        seeded = server->world().alerts().size();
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
