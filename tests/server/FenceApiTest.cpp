// A fence crosses the API in the map's system, in which the client draws and saves it, while the
// server keeps it, as every position, in WGS-84: what is read back is what was drawn, and the alerts
// it raises refer to the circle the user sees round the car.

#include "ServerCalls.h"

#include "server/MapCoordinates.h"
#include "server/MovingVehicle.h"
#include "server/TrackServer.h"
#include "server/WorldAlerts.h"

#include <gtest/gtest.h>

namespace {

DemoRoads::Position positionOf(const QJsonObject& fix)
{
    return { fix.value(QLatin1String("lat")).toString().toDouble(),
        fix.value(QLatin1String("lng")).toString().toDouble() };
}

QGeoCoordinate onMap(const DemoRoads::Position& position)
{
    return MapCoordinates::toMap(position);
}

double metresOnMap(const QGeoCoordinate& a, const QGeoCoordinate& b)
{
    return DemoRoads::metresBetween({ a.latitude(), a.longitude() }, { b.latitude(), b.longitude() });
}

class FenceApiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = startTrackServer();
        ASSERT_TRUE(logInToDemoAccount());
    }

    DemoVehicle& car() { return *server->world().vehicle(DemoWorld::carImei); }

    // The fence alerts raised after the first seeded ones, oldest first.
    QStringList fenceAlerts(qsizetype seeded)
    {
        QStringList raised;
        for (qsizetype i = server->world().alerts().size() - seeded - 1; i >= 0; --i) {
            const QJsonObject& alert = server->world().alerts().at(i);
            if (alert.value(QLatin1String("alarmType")).toString() == QLatin1String("geozone"))
                raised << alert.value(QLatin1String("statusName")).toString();
        }
        return raised;
    }

    TrackServer* server = nullptr;
};

} // namespace

TEST_F(FenceApiTest, TheSeededFenceIsDrawnRoundTheCarsHome)
{
    const std::optional<GeomData> fence = carFence();
    ASSERT_TRUE(fence.has_value());
    const DemoRoads::Position home = positionOf(car().track.first()); // the first trip leaves home
    EXPECT_LT(metresOnMap(centreOf(*fence), onMap(home)), 60);
    EXPECT_EQ(fence->radius.toDouble(), 500);
}

TEST_F(FenceApiTest, ASavedFenceIsKeptInWgs84AndReadBackAsDrawn)
{
    const DemoRoads::Position where { 22.5433, 114.0571 };
    const QGeoCoordinate drawn = onMap(where);
    ASSERT_TRUE(saveCarFence(drawn, QStringLiteral("800")));
    ASSERT_TRUE(car().fence.has_value());
    EXPECT_LT(DemoRoads::metresBetween({ car().fence->lat.toDouble(), car().fence->lng.toDouble() }, where), 0.2);

    const std::optional<GeomData> fence = carFence();
    ASSERT_TRUE(fence.has_value());
    EXPECT_LT(metresOnMap(centreOf(*fence), drawn), 0.2);
    EXPECT_EQ(fence->radius, QStringLiteral("800"));
}

TEST_F(FenceApiTest, ACentreOffTheGlobeIsRefusedAndTheFenceKept)
{
    const DemoFence before = *car().fence;
    for (const char* geom : { "(95.000000,114.000000)", "(22.500000,190.000000)" }) {
        EXPECT_FALSE(saveCarFenceGeom(QString::fromLatin1(geom), QStringLiteral("800"))) << geom;
        EXPECT_EQ(car().fence->lat, before.lat) << geom;
        EXPECT_EQ(car().fence->lng, before.lng) << geom;
    }
}

// The server keeps only the radii the client's fence editor can set (200 to 5000 metres, written as a
// plain decimal): anything else is refused as the fence's parameters, and the fence kept as it was.
TEST_F(FenceApiTest, OnlyARadiusTheFenceEditorCanSetIsKept)
{
    const std::optional<GeomData> seeded = carFence();
    ASSERT_TRUE(seeded.has_value());
    const QGeoCoordinate centre = centreOf(*seeded);
    const QString geom = QString::asprintf("(%f,%f)", centre.latitude(), centre.longitude());
    struct Case
    {
        const char* radius;
        bool kept;
    };
    const Case cases[] = {
        { "200", true }, { "200.000000", true }, { "234.500000", true }, { "5000.000000", true }, { "5000", true },
        { " 800 ", true }, // kept as "800"
        { "0", false }, { "-300", false }, { "0.5", false }, { "199.999999", false }, { "5000.000001", false },
        { "+7", false }, { "+700", false }, { "7e2", false }, { "1e12", false }, { "1e308", false },
        { "1e999", false }, { "4.9e-324", false }, { "2.2e-310", false }, { "nan", false }, { "NaN", false },
        { "inf", false }, { "-inf", false }, { "", false }, { "metres", false }, { "0x1f4", false },
    };
    for (const Case& c : cases) {
        const QString radius = QString::fromLatin1(c.radius);
        const std::optional<GeomData> before = carFence();
        ASSERT_TRUE(before.has_value()) << c.radius;
        std::optional<int> refusal;
        bool ended = false;
        ApiRequest::doSaveGeoZone(qApp, DemoWorld::demoUserId, DemoWorld::carImei, radius, geom,
            [&](const BasePackage&) { ended = true; },
            [&](const ApiFailure& failure) { refusal = failure.code, ended = true; });
        ASSERT_TRUE(waitUntil([&] { return ended; })) << c.radius;
        EXPECT_EQ(refusal, c.kept ? std::nullopt : std::optional<int>(5006)) << c.radius;
        const std::optional<GeomData> after = carFence();
        ASSERT_TRUE(after.has_value()) << c.radius;
        EXPECT_EQ(after->radius.toStdString(), (c.kept ? radius.trimmed() : before->radius).toStdString()) << c.radius;
    }
}

// The user saves a fence on the car where the map shows it: nothing while the car drives inside,
// whether or not it was inside the fence before, and "left" once when it is out.
TEST_F(FenceApiTest, AFenceSavedAroundTheCarAlertsOnlyWhenTheCarLeavesIt)
{
    struct Case
    {
        const char* before;
        std::optional<DemoFence> fence;
    };
    const Case cases[] = {
        { "the seeded fence round the car's home", car().fence },
        { "a fence far from the car",
            DemoFence { QStringLiteral("22.600000"), QStringLiteral("114.000000"), QStringLiteral("300") } },
        { "no fence", std::nullopt },
    };
    for (const Case& c : cases) {
        car().fence = c.fence;
        MovingVehicle& motion = server->movingVehicle();
        motion.setImei(DemoWorld::carImei);
        WorldAlerts alerts(server->world());
        alerts.watch(DemoWorld::carImei);
        motion.advance();
        alerts.look();
        const qsizetype seeded = server->world().alerts().size();
        const DemoRoads::Position centre = positionOf(car().position);
        const double radius = 300;
        ASSERT_TRUE(saveCarFence(onMap(centre), QString::number(radius))) << c.before;

        alerts.look();
        EXPECT_EQ(fenceAlerts(seeded), QStringList()) << c.before << ": the car stands at the fence's centre";
        for (int step = 0; step < 20 && DemoRoads::metresBetween(positionOf(car().position), centre) <= radius;
             ++step) {
            EXPECT_EQ(fenceAlerts(seeded), QStringList()) << c.before << ": inside the fence, step " << step;
            motion.advance();
            alerts.look();
        }
        ASSERT_GT(DemoRoads::metresBetween(positionOf(car().position), centre), radius) << c.before;
        EXPECT_EQ(fenceAlerts(seeded), QStringList { QStringLiteral("驶出围栏") }) << c.before;
    }
}
