// The phone's first position fix, converted into the map's coordinate system, and the conversion.

#include "HomeFixture.h"

#include "platform/CoordinateConverter.h"

#include <QGeoPositionInfoSource>

namespace {

// A position source whose fixes and failures the test hands out.
class ScriptedSource : public QGeoPositionInfoSource
{
public:
    explicit ScriptedSource(QObject* parent)
        : QGeoPositionInfoSource(parent)
    {
    }

    // The signal goes out inside the call, so the test can read the stored position on its next
    // line. The empty timestamp makes QGeoPositionInfo::isValid() false; only the coordinate
    // carries meaning here.
    void deliver(const QGeoCoordinate& coordinate) { emit positionUpdated(QGeoPositionInfo(coordinate, {})); }
    void fail() { emit errorOccurred(UpdateTimeoutError); }
    // Follows startUpdates() and stopUpdates(), so the test can see whether the service still
    // listens.
    bool running = false;

    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 1000; }
    Error error() const override { return NoError; }
    void startUpdates() override { running = true; }
    void stopUpdates() override { running = false; }
    void requestUpdate(int) override {}
};

} // namespace

using HomeLocationTest = HomeFixture;

TEST_F(HomeLocationTest, TheFirstFixIsStoredConvertedAndStopsTheService)
{
    QPointer<ScriptedSource> source;
    // Replaces the factory from SetUp that yields no source, and must do so before showHome(),
    // after which the source is expected to be running.
    LocationService::setSourceFactory([&source](QObject* parent) {
        source = new ScriptedSource(parent);
        return source.data();
    });
    showHome(DemoWorld::carImei);
    ASSERT_TRUE(source && source->running);
    const QGeoCoordinate before = CarListManager::sharedInstance()->locationCoor();

    // A failure stores nothing and does not end the wait, because the fix delivered next is still
    // taken.
    source->fail();
    EXPECT_EQ(CarListManager::sharedInstance()->locationCoor(), before);

    const QGeoCoordinate raw(22.5431, 114.0579);
    source->deliver(raw);
    const QGeoCoordinate stored = CarListManager::sharedInstance()->locationCoor();
    EXPECT_EQ(stored, CoordinateConverter::convert(raw, CoordinateConverter::Gps));
    // Guards the check above, which would also pass if the conversion returned its input
    // unchanged.
    EXPECT_NE(stored, raw);
    EXPECT_FALSE(source->running);

    // This source still emits after being stopped, so a late fix must be dropped and not overwrite
    // the first.
    source->deliver(QGeoCoordinate(30, 120));
    EXPECT_EQ(CarListManager::sharedInstance()->locationCoor(), stored);
}

TEST(CoordinateConverterTest, ShiftsChinesePositionsByThePublishedOffsets)
{
    // Tiananmen: the published pair, then the fixed BD-09 shift of about 0.006 degrees each way.
    const QGeoCoordinate wgs(39.908823, 116.397470);
    // The expected shift is 0.001402 degrees of latitude and 0.006245 of longitude, with a
    // tolerance of roughly two metres.
    const QGeoCoordinate gcj = CoordinateConverter::wgs84ToGcj02(wgs);
    EXPECT_NEAR(gcj.latitude(), 39.910225, 2e-5);
    EXPECT_NEAR(gcj.longitude(), 116.403715, 2e-5);
    const QGeoCoordinate bd = CoordinateConverter::gcj02ToBd09(gcj);
    EXPECT_NEAR(bd.latitude() - gcj.latitude(), 0.0063, 0.0008);
    EXPECT_NEAR(bd.longitude() - gcj.longitude(), 0.0065, 0.0008);
    EXPECT_EQ(CoordinateConverter::convert(wgs, CoordinateConverter::Gps), bd);
    // A position already in GCJ-02 only takes the second step.
    EXPECT_EQ(CoordinateConverter::convert(gcj, CoordinateConverter::Gcj02), bd);
}

TEST(CoordinateConverterTest, OutsideChinaOnlyTheMapsOwnShiftApplies)
{
    const QGeoCoordinate paris(48.8566, 2.3522);
    EXPECT_EQ(CoordinateConverter::wgs84ToGcj02(paris), paris);
    // An invalid coordinate comes out invalid and does not turn into a real place by being
    // shifted.
    EXPECT_FALSE(CoordinateConverter::convert(QGeoCoordinate()).isValid());
}
