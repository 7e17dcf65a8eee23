// The demo world's trips: real drives along the demo roads with a fix every two seconds, and a
// summary that agrees with the track.

#include "server/DemoRoads.h"
#include "server/DemoWorld.h"
#include "server/RoadDrive.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Rebuilds each seeded trip from its vehicle's track and checks that the stored trip summary
// follows from those points. A time window cuts the trip out of the whole track, then one pass
// over its fixes sums distance and notes the top speed and the standing fixes, which are compared
// with the summary. The other tests compare the tracks of two separately built worlds and measure
// how far the fence centre lies from the first track point.
const QString timeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString text(const QJsonObject& row, const char* key)
{
    // A missing key or a value that is not a JSON string gives an empty string, which the numeric
    // conversions in the callers turn into 0.
    return row.value(QLatin1String(key)).toString();
}

DemoRoads::Position positionOf(const QJsonObject& point)
{
    return { text(point, "lat").toDouble(), text(point, "lng").toDouble() };
}

// The track points of one trip.
QList<QJsonObject> trackOf(const DemoVehicle& vehicle, const QJsonObject& trip)
{
    QList<QJsonObject> points;
    for (const QJsonObject& point : vehicle.track) {
        const QString time = text(point, "gpsTime");
        // With timeFormat's zero-padded fields, largest unit first, string order is time order.
        // Both bounds are inclusive, so the fixes at the start and end belong to the trip.
        if (time >= text(trip, "startTime") && time <= text(trip, "endTime"))
            points.append(point);
    }
    return points;
}

TEST(TripWorldTest, TripsAreDrivesAlongTheRoadsWithAFixEveryTwoSeconds)
{
    DemoWorld world;
    const DemoRoads roads;
    for (const QString& imei : { DemoWorld::carImei, DemoWorld::otherImei }) {
        const DemoVehicle& vehicle = *world.vehicle(imei);
        ASSERT_GE(vehicle.trips.size(), 20);
        for (const QJsonObject& trip : vehicle.trips) {
            const QList<QJsonObject> points = trackOf(vehicle, trip);
            // Fatal, since first() and last() below need a non-empty list.
            ASSERT_GE(points.size(), 100) << text(trip, "startTime").toStdString();
            EXPECT_EQ(text(points.first(), "gpsTime"), text(trip, "startTime"));
            EXPECT_EQ(text(points.last(), "gpsTime"), text(trip, "endTime"));
            EXPECT_EQ(text(points.first(), "gpsSpeed"), QStringLiteral("0.0"));
            EXPECT_EQ(text(points.last(), "gpsSpeed"), QStringLiteral("0.0"));
            double metres = 0;
            double fastest = 0;
            int standing = 0;
            for (qsizetype i = 0; i < points.size(); ++i) {
                const double speed = text(points[i], "gpsSpeed").toDouble();
                fastest = std::max(fastest, speed);
                standing += speed == 0 ? 1 : 0;
                const int direction = text(points[i], "direction").toInt();
                EXPECT_TRUE(direction >= 0 && direction < 360);
                EXPECT_TRUE(roads.addressAt(positionOf(points[i])).has_value());
                // The first fix has no predecessor to measure from; its speed, direction and
                // address are already checked above.
                if (i == 0)
                    continue;
                EXPECT_EQ(QDateTime::fromString(text(points[i - 1], "gpsTime"), timeFormat)
                              .secsTo(QDateTime::fromString(text(points[i], "gpsTime"), timeFormat)),
                    RoadDrive::kFixSeconds);
                metres += DemoRoads::metresBetween(positionOf(points[i - 1]), positionOf(points[i]));
            }
            EXPECT_NEAR(trip.value(QLatin1String("distance")).toDouble(), metres, 1.0);
            EXPECT_LT(fastest, 130);
            EXPECT_GT(fastest, 10);
            EXPECT_GE(standing, 2); // the start and the end at least
            const qint64 seconds = text(trip, "runTimeSecond").toLongLong();
            // n fixes span n - 1 gaps: at two seconds each, 101 fixes last 200 seconds.
            EXPECT_EQ(seconds, (points.size() - 1) * RoadDrive::kFixSeconds);
            // The factor 3.6 turns m/s into km/h: 1000 m in 100 s is 36.
            EXPECT_NEAR(text(trip, "avgSpeed").toDouble(), metres / double(seconds) * 3.6, 0.06);
            // avgFuel is per 100 km, so 5000 m at 8.0 uses 0.4.
            EXPECT_NEAR(text(trip, "fuel").toDouble(), metres / 100000 * text(trip, "avgFuel").toDouble(), 0.06);
            for (const char* count : { "rapida", "rapidd", "speeding", "stopacc" })
                EXPECT_GE(text(trip, count).toInt(), 0);
        }
    }
}

TEST(TripWorldTest, TheSameMomentSeedsTheSameTrips)
{
    // Both temporary worlds live until the full expression ends, so the pointers stay valid
    // throughout the comparison.
    EXPECT_EQ(DemoWorld().vehicle(DemoWorld::carImei)->track, DemoWorld().vehicle(DemoWorld::carImei)->track);
}

// The server keeps the fence in WGS-84, as the tracks: the demo fence lies round the car's home.
TEST(TripWorldTest, TheFenceIsSeededRoundTheCarsHome)
{
    DemoWorld world;
    const DemoVehicle& car = *world.vehicle(DemoWorld::carImei);
    ASSERT_TRUE(car.fence.has_value());
    const DemoRoads::Position home = positionOf(car.track.first()); // the first trip leaves home
    const DemoRoads::Position centre { car.fence->lat.toDouble(), car.fence->lng.toDouble() };
    EXPECT_LT(DemoRoads::metresBetween(centre, home), 60);
}

} // namespace
