// The map's location service: fixes converted into the map's system, headings from the fix's
// direction, failures, and instances that run apart.

#include "platform/map/UserLocationService.h"
#include "platform/CoordinateConverter.h"
#include "support/ScriptedPositionSource.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

class UserLocationServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LocationService::setSourceFactory([this](QObject* parent) {
            auto* source = new ScriptedPositionSource(parent);
            m_sources.append(source);
            return source;
        });
    }
    void TearDown() override { LocationService::setSourceFactory({}); }

    QList<QPointer<ScriptedPositionSource>> m_sources;
};

TEST_F(UserLocationServiceTest, FixesComeInTheMapsCoordinateSystem)
{
    UserLocationService service;
    QSignalSpy locations(&service, &UserLocationService::locationUpdated);
    QSignalSpy headings(&service, &UserLocationService::headingUpdated);
    service.start();
    ASSERT_EQ(m_sources.size(), 1);
    EXPECT_TRUE(m_sources[0]->running);

    const QGeoCoordinate raw(22.5431, 114.0579);
    m_sources[0]->deliver(raw);
    ASSERT_EQ(locations.size(), 1);
    const UserLocation location = locations[0][0].value<UserLocation>();
    EXPECT_EQ(location.coordinate, CoordinateConverter::convert(raw, CoordinateConverter::Gps));
    EXPECT_EQ(headings.size(), 0) << "a fix without a direction has no heading";
}

TEST_F(UserLocationServiceTest, AHeadingIsTheDirectionFromMagneticNorth)
{
    UserLocationService service;
    QSignalSpy headings(&service, &UserLocationService::headingUpdated);
    service.start();
    struct Case
    {
        double direction;
        std::optional<double> variation;
        double heading;
    };
    for (const Case& test :
        { Case { 90, std::nullopt, 90 }, Case { 90, 5, 85 }, Case { 2, 5, 357 }, Case { 359, -3, 2 } }) {
        QGeoPositionInfo fix(QGeoCoordinate(22.5, 114), {});
        fix.setAttribute(QGeoPositionInfo::Direction, test.direction);
        if (test.variation)
            fix.setAttribute(QGeoPositionInfo::MagneticVariation, *test.variation);
        m_sources[0]->deliver(fix);
        ASSERT_FALSE(headings.isEmpty());
        EXPECT_DOUBLE_EQ(headings.takeLast()[0].toDouble(), test.heading) << test.direction;
    }
}

TEST_F(UserLocationServiceTest, FailuresAreToldAndEachInstanceRunsOnItsOwn)
{
    UserLocationService first;
    UserLocationService second;
    QSignalSpy firstLocations(&first, &UserLocationService::locationUpdated);
    QSignalSpy secondLocations(&second, &UserLocationService::locationUpdated);
    QSignalSpy failures(&first, &UserLocationService::locationFailed);
    first.start();
    second.start();
    ASSERT_EQ(m_sources.size(), 2);

    m_sources[0]->fail();
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(firstLocations.size(), 0);

    second.stop();
    EXPECT_FALSE(second.isRunning());
    m_sources[1]->deliver(QGeoCoordinate(22.5, 114));
    EXPECT_EQ(secondLocations.size(), 0);
    m_sources[0]->deliver(QGeoCoordinate(22.5, 114));
    EXPECT_EQ(firstLocations.size(), 1);
}

// A desktop's NMEA log replays as the phone's position; a path where nothing is means no source.
TEST(LocationServiceNmeaTest, ALogReplaysAsThePhonesPositionAndAMissingOneIsNoSource)
{
    QTemporaryDir folder;
    QFile log(folder.filePath(QStringLiteral("walk.nmea")));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("$GPRMC,120000.000,A,2232.7000,N,11403.1800,E,2.7,90.0,120624,,,A*5A\r\n"
              "$GPRMC,120001.000,A,2232.7000,N,11403.1808,E,2.7,90.0,120624,,,A*53\r\n");
    log.close();
    struct Recorder : LocationServiceDelegate
    {
        QList<QGeoPositionInfo> fixes;
        QStringList failures;
        void didUpdateUserLocation(const QGeoPositionInfo& location) override { fixes.append(location); }
        void didFailToLocateUserWithError(const QString& error) override { failures.append(error); }
    };
    for (const bool present : { true, false }) {
        LocationService::setNmeaSource(present ? log.fileName() : folder.filePath(QStringLiteral("none")));
        Recorder recorder;
        LocationService service;
        service.setDelegate(&recorder);
        service.startUserLocationService();
        ASSERT_TRUE(waitUntil([&] { return !recorder.fixes.isEmpty() || !recorder.failures.isEmpty(); }));
        if (present) {
            EXPECT_TRUE(recorder.failures.isEmpty());
            EXPECT_NEAR(recorder.fixes.first().coordinate().latitude(), 22.545, 1e-6);
            EXPECT_NEAR(recorder.fixes.first().coordinate().longitude(), 114.053, 1e-6);
        } else {
            EXPECT_TRUE(recorder.fixes.isEmpty());
        }
        service.setDelegate(nullptr);
    }
    LocationService::setNmeaSource({});
}
