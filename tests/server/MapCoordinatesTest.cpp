// The server keeps positions in WGS-84 and speaks the map's system at the API: the way back from the
// map must land where the platform's converter started, wherever the place.

#include "server/MapCoordinates.h"

#include <gtest/gtest.h>

TEST(MapCoordinatesTest, TheWayBackFromTheMapEndsWhereTheConverterStarted)
{
    struct Place
    {
        const char* name;
        DemoRoads::Position wgs84;
    };
    const Place places[] = {
        { "Shenzhen", { 22.5410, 114.0620 } },
        { "Beijing", { 39.9042, 116.4074 } },
        { "Urumqi, far west", { 43.8256, 87.6168 } },
        { "Mohe, far north", { 52.9720, 122.5380 } },
        { "London, outside China", { 51.5074, -0.1278 } },
        { "Sydney, south and east", { -33.8688, 151.2093 } },
    };
    for (const Place& place : places) {
        const QGeoCoordinate drawn = MapCoordinates::toMap(place.wgs84);
        EXPECT_GT(DemoRoads::metresBetween(place.wgs84, { drawn.latitude(), drawn.longitude() }), 100) << place.name;
        const std::optional<DemoRoads::Position> back = MapCoordinates::fromMap(drawn.latitude(), drawn.longitude());
        ASSERT_TRUE(back.has_value()) << place.name;
        EXPECT_LT(DemoRoads::metresBetween(*back, place.wgs84), 0.001) << place.name;
    }
}

TEST(MapCoordinatesTest, APointOffTheGlobeHasNoWayBack)
{
    for (const DemoRoads::Position off : { DemoRoads::Position { 95, 114 }, DemoRoads::Position { 22.5, 190 } })
        EXPECT_FALSE(MapCoordinates::fromMap(off.lat, off.lng).has_value()) << off.lat << ',' << off.lng;
}
