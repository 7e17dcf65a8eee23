// Where positions lie on the flat map: the map's coordinate system taken back to WGS-84, the
// Web-Mercator projection, the camera's mapping to the view's points, and the tile addresses.

#include "platform/map/MapProjection.h"
#include "platform/CoordinateConverter.h"
#include "platform/map/MapCamera.h"
#include "platform/map/MapTileSource.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Place
{
    const char* name;
    double lat;
    double lng;
};

const Place places[] = {
    { "Shenzhen", 22.5410, 114.0620 },
    { "Beijing", 39.908823, 116.397470 },
    { "Urumqi", 43.8256, 87.6168 },
    { "Paris", 48.8566, 2.3522 },
    { "Sydney", -33.8688, 151.2093 },
    { "Quito", -0.1807, -78.4678 },
};

// A degree of latitude is about 111 km: 1e-8 degrees is about a millimetre.
constexpr double millimetre = 1e-8;

} // namespace

TEST(MapProjectionTest, TheInverseUndoesTheConversionToTheMapsSystemEverywhere)
{
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const QGeoCoordinate wgs84(place.lat, place.lng);
        const QGeoCoordinate map = CoordinateConverter::convert(wgs84, CoordinateConverter::Gps);
        ASSERT_GT(std::abs(map.latitude() - wgs84.latitude()) + std::abs(map.longitude() - wgs84.longitude()), 1e-3);
        const QGeoCoordinate back = MapProjection::wgs84ForCoordinate(map);
        EXPECT_NEAR(back.latitude(), place.lat, millimetre);
        EXPECT_NEAR(back.longitude(), place.lng, millimetre);
        EXPECT_EQ(MapProjection::coordinateForWgs84(wgs84), map);
    }
}

// The shifts into the map's system move a position about 700 m north-east: just west of the date
// line that passes 180 degrees and near a pole 90. Every position stays one on the earth (east-west
// wrapped, held at the pole) and comes back where it was, except within the shift of a pole, where
// latitudes meet at it, and on the date line itself: the published shift turns about (0, 0), so it
// differs by about 0.001 degrees on the line's two sides.
TEST(MapProjectionTest, EveryConversionGivesAPositionOnTheEarthThatComesBack)
{
    const struct
    {
        const char* name;
        double lat;
        double lng;
        double backWithin;
    } cases[] = {
        { "just west of the date line", -16.8, 179.999, millimetre },
        { "on the date line", -16.8, 180.0, 0.002 },
        { "just east of the date line", -16.8, -179.999, millimetre },
        { "on the date line from the east", 0.0, -180.0, 0.002 },
        { "the equator at the date line", 0.0, 179.9999, millimetre },
        { "the equator at Greenwich", 0.0, 0.0, millimetre },
        { "the equator just west of Greenwich", 0.0, -0.001, millimetre },
        { "far north at the date line", 85.0, 179.999, millimetre },
        { "the north pole", 90.0, 0.0, 0.0 },
        { "the north pole at the date line", 90.0, 180.0, 0.01 },
        { "just short of the north pole", 89.999, 179.999, 0.01 },
        { "the south pole", -90.0, 0.0, 0.0 },
        { "just short of the south pole", -89.999, -179.999, 0.01 },
    };
    for (const auto& place : cases) {
        SCOPED_TRACE(place.name);
        const QGeoCoordinate wgs84(place.lat, place.lng);
        const QGeoCoordinate map = CoordinateConverter::convert(wgs84, CoordinateConverter::Gps);
        ASSERT_TRUE(map.isValid()) << map.latitude() << ", " << map.longitude();
        EXPECT_GE(map.longitude(), -180.0);
        EXPECT_LT(map.longitude(), 180.0);
        EXPECT_TRUE(CoordinateConverter::gcj02ToBd09(wgs84).isValid());
        const QGeoCoordinate back = MapProjection::wgs84ForCoordinate(map);
        ASSERT_TRUE(back.isValid()) << back.latitude() << ", " << back.longitude();
        EXPECT_NEAR(back.latitude(), place.lat, place.backWithin);
        // At a pole every longitude is the same place.
        if (std::abs(place.lat) < 89.99) {
            EXPECT_NEAR(CoordinateConverter::wrappedLongitude(back.longitude() - place.lng), 0.0,
                std::max(place.backWithin, millimetre));
        }
        // The map point lies on the world, whichever side of the date line the position went.
        const MapPoint point = MapProjection::mapPointForCoordinate(map);
        EXPECT_GE(point.x(), 0.0);
        EXPECT_LE(point.x(), kMapWorldSize);
        EXPECT_TRUE(std::isfinite(point.y()));
    }
}

TEST(MapProjectionTest, LongitudesWrapIntoOneTurn)
{
    const struct
    {
        double in;
        double out;
    } cases[] = { { 180.0055, -179.9945 }, { -180.0055, 179.9945 }, { 180.0, -180.0 }, { -180.0, -180.0 },
        { 540.0, -180.0 }, { 359.0, -1.0 }, { 0.0, 0.0 }, { -0.5, -0.5 }, { 179.5, 179.5 } };
    for (const auto& wrap : cases)
        EXPECT_NEAR(CoordinateConverter::wrappedLongitude(wrap.in), wrap.out, 1e-9) << wrap.in;
    // An invalid position stays invalid rather than becoming one.
    EXPECT_FALSE(CoordinateConverter::convert(QGeoCoordinate()).isValid());
    EXPECT_FALSE(CoordinateConverter::gcj02ToBd09(QGeoCoordinate()).isValid());
}

TEST(MapProjectionTest, CoordinatesAndMapPointsRoundTrip)
{
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const QGeoCoordinate coordinate(place.lat, place.lng);
        const QGeoCoordinate back
            = MapProjection::coordinateForMapPoint(MapProjection::mapPointForCoordinate(coordinate));
        EXPECT_NEAR(back.latitude(), place.lat, millimetre);
        EXPECT_NEAR(back.longitude(), place.lng, millimetre);
    }
}

TEST(MapProjectionTest, MapPointsAreWebMercatorOfTheWgs84Position)
{
    EXPECT_EQ(MapProjection::mapPointForWgs84(QGeoCoordinate(0, 0)), MapPoint(kMapWorldSize / 2, kMapWorldSize / 2));
    EXPECT_NEAR(MapProjection::mapPointForWgs84(QGeoCoordinate(0, -180)).x(), 0, 1e-6);
    // The demo car's home street lies in tile 53532/28554 of level 16 (computed with the standard
    // slippy-map formulas).
    const MapPoint point = MapProjection::mapPointForWgs84(QGeoCoordinate(22.5410, 114.0620));
    const double tile = kMapWorldSize / 65536;
    EXPECT_NEAR(point.x() / tile, 53532.353422, 1e-5);
    EXPECT_NEAR(point.y() / tile, 28554.394397, 1e-5);
    // The map's own coordinate of that spot lies on the same place of the tiles.
    const MapPoint converted
        = MapProjection::mapPointForCoordinate(CoordinateConverter::convert(QGeoCoordinate(22.5410, 114.0620)));
    EXPECT_NEAR(converted.x(), point.x(), 1e-3);
    EXPECT_NEAR(converted.y(), point.y(), 1e-3);
}

TEST(MapProjectionTest, MetresOnTheGroundStretchAwayFromTheEquator)
{
    // The equator is 40,075,017 m round.
    EXPECT_NEAR(MapProjection::mapPointsPerMetre(0), kMapWorldSize / 40075016.686, 1e-9);
    EXPECT_NEAR(MapProjection::mapPointsPerMetre(60), 2 * MapProjection::mapPointsPerMetre(0), 1e-9);
    const QGeoCoordinate centre = CoordinateConverter::convert(QGeoCoordinate(22.5410, 114.0620));
    const MapRect square = MapProjection::mapRectForCircle(centre, 500);
    EXPECT_NEAR(square.width(), 1000 * MapProjection::mapPointsPerMetre(22.5410), 1e-3);
    EXPECT_NEAR(square.width(), square.height(), 1e-9);
    EXPECT_NEAR(square.center().x(), MapProjection::mapPointForCoordinate(centre).x(), 1e-6);
}

TEST(MapCameraTest, MapsBetweenMapPointsAndTheViewsPoints)
{
    const MapPoint centre(1000000, 2000000);
    const MapCamera camera(centre, 18, QSizeF(375, 667));
    EXPECT_DOUBLE_EQ(camera.scale(), 0.25);
    EXPECT_EQ(camera.toView(centre), QPointF(187.5, 333.5));
    EXPECT_EQ(camera.toView(centre + MapPoint(400, -40)), QPointF(287.5, 323.5));
    EXPECT_EQ(camera.toMap(QPointF(0, 0)), centre - MapPoint(750, 1334));
    EXPECT_EQ(camera.visibleMapRect(), MapRect(centre - MapPoint(750, 1334), QSizeF(1500, 2668)));
}

TEST(MapCameraTest, KeepsItsLevelWithinTheLimitsAndItsCentreOnTheWorld)
{
    const MapCamera camera(MapPoint(10, 10), 10, QSizeF(100, 100));
    EXPECT_EQ(camera.lookingAt(MapPoint(10, 10), 40).zoomLevel(), MapCamera::maxZoomLevel);
    EXPECT_EQ(camera.lookingAt(MapPoint(10, 10), 0).zoomLevel(), MapCamera::minZoomLevel);
    EXPECT_EQ(camera.lookingAt(MapPoint(-10, -10), 10).center(), MapPoint(kMapWorldSize - 10, 0));
}

TEST(MapCameraTest, FittingShowsTheWholeRectangleAsLargeAsItGoes)
{
    const MapCamera camera(MapPoint(0, 0), 10, QSizeF(400, 200));
    // 4000 x 1000 map points into 400 x 200 points: the width decides, a scale of 1/10.
    const MapCamera fitted = camera.fitting(MapRect(1000, 1000, 4000, 1000));
    EXPECT_EQ(fitted.center(), MapPoint(3000, 1500));
    EXPECT_NEAR(fitted.scale(), 0.1, 1e-12);
    // With 50 points of room on each side only 300 x 100 remain.
    EXPECT_NEAR(camera.fitting(MapRect(1000, 1000, 4000, 1000), 50).scale(), 0.075, 1e-12);
    // A taller rectangle: now the height decides.
    EXPECT_NEAR(camera.fitting(MapRect(1000, 1000, 4000, 2000), 50).scale(), 0.05, 1e-12);
    // A point has no size to fit: the map only moves there.
    const MapCamera moved = camera.fitting(MapRect(500, 600, 0, 0));
    EXPECT_EQ(moved.center(), MapPoint(500, 600));
    EXPECT_EQ(moved.zoomLevel(), 10);
}

// A call-out over one marker (its box above the marker's point) and another marker near it: the fit
// keeps the other one beside, above or below the call-out, all inside the area; a marker at the
// call-out's own point is its own. Where no level does, there is no fit.
TEST(MapCameraTest, FittingClearOfACalloutKeepsTheOtherMarkersBesideIt)
{
    const MapPoint car(kMapWorldSize / 2, kMapWorldSize / 2);
    const MapExtent callout { car, QRectF(-130, -195, 260, 195) };
    const QRectF pin(-14, -35, 28, 35);
    struct Case
    {
        const char* name;
        QSizeF area;
        MapPoint phone; // from the car, in map points
        bool fits;
    };
    for (const Case& test : {
             Case { "room on the left", QSizeF(375, 603), MapPoint(-400, -250), true },
             Case { "room above", QSizeF(320, 500), MapPoint(-30, -400), true },
             Case { "right of it, below it", QSizeF(375, 400), MapPoint(300, 200), true },
             Case { "far away", QSizeF(375, 603), MapPoint(-3e6, 2e6), true },
             Case { "at the car", QSizeF(320, 400), MapPoint(0, 0), true },
             Case { "no room beside or above", QSizeF(270, 246), MapPoint(-400, -260), false },
         }) {
        const QRectF area(QPointF(0, 40), test.area);
        const MapCamera start(car, 12, QSizeF(test.area.width(), test.area.height() + 80));
        const QList<MapExtent> markers { MapExtent { car, pin }, MapExtent { car + test.phone, pin } };
        const std::optional<MapCamera> fitted = start.fittingClearOf(callout, markers, area, 40);
        ASSERT_EQ(fitted.has_value(), test.fits) << test.name;
        if (!fitted)
            continue;
        const QRectF bubble = callout.box.translated(fitted->toView(car));
        const QRectF phone = pin.translated(fitted->toView(car + test.phone));
        EXPECT_TRUE(area.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(bubble)) << test.name;
        EXPECT_TRUE(area.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(phone)) << test.name;
        const bool apart = test.phone != MapPoint(0, 0);
        EXPECT_TRUE(!apart || !bubble.adjusted(1e-6, 1e-6, -1e-6, -1e-6).intersects(phone)) << test.name;
    }
}

TEST(MapTileSourceTest, FillsTheAddressTemplatePerMapType)
{
    MapSettings settings;
    settings.tileUrl = QStringLiteral("http://127.0.0.1:9/map/tiles/{type}/{z}/{x}/{y}.png");
    EXPECT_EQ(MapTileSource(settings, MapType::Standard).url(16, 53532, 28554),
        QStringLiteral("http://127.0.0.1:9/map/tiles/standard/16/53532/28554.png"));
    EXPECT_EQ(MapTileSource(settings, MapType::Satellite).url(3, 1, 2),
        QStringLiteral("http://127.0.0.1:9/map/tiles/satellite/3/1/2.png"));
    EXPECT_TRUE(MapTileSource(settings, MapType::Standard).isEnabled());
    // Tiles of twice the pixels for dense screens, where the server has them.
    settings.tileUrl = QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}{r}.png");
    EXPECT_EQ(
        MapTileSource(settings, MapType::Standard, 2).url(3, 1, 2), QStringLiteral("http://127.0.0.1:9/3/1/2@2x.png"));
    EXPECT_EQ(
        MapTileSource(settings, MapType::Standard, 1).url(3, 1, 2), QStringLiteral("http://127.0.0.1:9/3/1/2.png"));
    EXPECT_FALSE(MapTileSource(settings, MapType::Standard).needsAttribution());
    settings.tilesOff = true;
    EXPECT_FALSE(MapTileSource(settings, MapType::Standard).isEnabled());
    EXPECT_FALSE(MapTileSource(MapSettings(), MapType::Standard).isEnabled());
}

TEST(MapTileSourceTest, OpenStreetMapTilesCarryTheirAttribution)
{
    MapSettings settings;
    settings.tileUrl = QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png");
    const MapTileSource osm(settings, MapType::Satellite);
    EXPECT_TRUE(osm.needsAttribution());
    // Without "{type}" both map types share the one layer.
    EXPECT_EQ(osm.url(2, 1, 3), QStringLiteral("https://tile.openstreetmap.org/2/1/3.png"));
    EXPECT_EQ(MapTileSource::attributionText(), QStringLiteral("© OpenStreetMap contributors"));
}
