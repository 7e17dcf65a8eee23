// What the map screens share, as tables: the stored map type, server positions read into the map's
// coordinate system, and the places of the panorama, the map and the buttons.

#include "vehicle/MapScreenRules.h"

#include "platform/CoordinateConverter.h"
#include "platform/UserDefaults.h"
#include "store/StorageKeys.h"

#include <gtest/gtest.h>

namespace {

TEST(MapScreenRules, MapTypeFollowsTheStoredButtonState)
{
    // The defaults are a shared instance, so a value stored earlier could still be there; removing
    // the key makes the next check cover the unset case, which reads as false.
    UserDefaults::sharedInstance()->remove(StorageKeys::buttonSelected);
    EXPECT_FALSE(MapScreenRules::storedSatellite());
    MapScreenRules::storeSatellite(true);
    EXPECT_TRUE(MapScreenRules::storedSatellite());
    // Read past the helper, to pin the key and the boolean form it is stored in.
    EXPECT_TRUE(UserDefaults::sharedInstance()->boolValue(StorageKeys::buttonSelected));
    MapScreenRules::storeSatellite(false);
    EXPECT_FALSE(MapScreenRules::storedSatellite());
    EXPECT_EQ(MapScreenRules::mapTypeFor(true), 2);
    EXPECT_EQ(MapScreenRules::mapTypeFor(false), 1);
}

struct FloatCase
{
    OptionalText text;
    float value;
};

// The leading number counts: blanks before it and letters after it are ignored, so "22.54abc"
// gives 22.54. Text without a number, empty text and no text all give 0.
TEST(MapScreenRules, PositionTextsReadAsSinglePrecisionNumbers)
{
    const FloatCase cases[] = {
        { QStringLiteral("22.5410"), 22.5410f },
        { QStringLiteral(" 114.0620"), 114.0620f },
        { QStringLiteral("-33.5"), -33.5f },
        { QStringLiteral("22.54abc"), 22.54f },
        { QStringLiteral("abc"), 0.0f },
        { QStringLiteral(""), 0.0f },
        { std::nullopt, 0.0f },
    };
    for (const FloatCase& c : cases)
        EXPECT_FLOAT_EQ(MapScreenRules::floatValue(c.text), c.value)
            << c.text.value_or(QStringLiteral("<none>")).toStdString();
}

TEST(MapScreenRules, ServerPositionIsConvertedFromGps)
{
    const QGeoCoordinate converted
        = MapScreenRules::mapCoordinate(QStringLiteral("22.5410"), QStringLiteral("114.0620"));
    // The f suffixes matter: the texts pass through single precision, and plain double literals
    // would differ by more than EXPECT_DOUBLE_EQ allows.
    const QGeoCoordinate expected = CoordinateConverter::convert(QGeoCoordinate(22.5410f, 114.0620f), 0);
    EXPECT_DOUBLE_EQ(converted.latitude(), expected.latitude());
    EXPECT_DOUBLE_EQ(converted.longitude(), expected.longitude());
    // The map's system lies a few hundred metres off the GPS one in China.
    EXPECT_GT(converted.distanceTo(QGeoCoordinate(22.5410, 114.0620)), 100);
}

struct LayoutCase
{
    QSize screen;
    QRect panorama;
    QRect map;
};

TEST(MapScreenRules, SplitLayoutGivesThePanoramaTheTopQuarter)
{
    // Fractions are dropped: 667 / 4 = 166.75 gives 166 and three quarters, 500.25, gives 500, so
    // one point stays free at the bottom. A height of 480 divides evenly into 120 and 360.
    const LayoutCase cases[] = {
        { QSize(375, 667), QRect(0, 0, 375, 166), QRect(0, 166, 375, 500) },
        { QSize(320, 480), QRect(0, 0, 320, 120), QRect(0, 120, 320, 360) },
    };
    for (const LayoutCase& c : cases) {
        EXPECT_EQ(MapScreenRules::panoramaFrame(c.screen), c.panorama);
        EXPECT_EQ(MapScreenRules::splitMapFrame(c.screen), c.map);
    }
}

TEST(MapScreenRules, ButtonsStandUnderEachOtherAtTheRightEdge)
{
    // Each 40-point button keeps 10 points from the right edge (375 - 10 - 40 = 325), and tops lie
    // 45 apart, leaving gaps of 5.
    const QList<QRect> column = MapScreenRules::buttonColumn(375, 176, 3);
    // Stops here on a wrong count, since at() must not be called out of range.
    ASSERT_EQ(column.size(), 3);
    EXPECT_EQ(column.at(0), QRect(325, 176, 40, 40));
    EXPECT_EQ(column.at(1), QRect(325, 221, 40, 40));
    EXPECT_EQ(column.at(2), QRect(325, 266, 40, 40));
    EXPECT_EQ(MapScreenRules::buttonColumn(320, 10, 1).first(), QRect(270, 10, 40, 40));
    EXPECT_EQ(MapScreenRules::stripFrame(375, 166), QRect(0, 166, 375, 50));
}

} // namespace
