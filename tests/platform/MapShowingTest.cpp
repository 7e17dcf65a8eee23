// Where the map shows a car with its call-out and the phone, at every distance on the earth (near,
// another city, another continent, across the date line, the antipode), on the live-position map's
// parts at both phone sizes with the street picture open or closed: every marker and the whole
// call-out inside the part the user sees and no marker under the call-out wherever some level allows
// it; else all whole; else the car and its call-out whole. Drawn where the markers are drawn: at the
// copy of their point nearest the map's middle.

#include "platform/map/MapCamera.h"
#include "platform/map/MapProjection.h"
#include "platform/map/MapRenderer.h"
#include "support/RectText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace {

// The vehicle's call-out (260 x 160) over its 28 x 35 marker, and the phone's 35-point picture.
const QRectF carBox(-14, -35, 28, 35);
const QRectF calloutBox = QRectF(-130, -195, 260, 160) | carBox;
const QRectF phoneBox(-17.5, -17.5, 35, 35);
constexpr double padding = 40;

// The live-position map at a phone size, with the street picture above it (split) or not: the map's
// size and its uncovered parts (beside the button column, and below it), above the bottom bar.
struct Layout
{
    const char* name;
    QSizeF view;
    QList<QRectF> areas;
};

const Layout layouts[] = {
    { "375x667 full", QSizeF(375, 603), { QRectF(0, 0, 325, 553), QRectF(0, 140, 375, 413) } },
    { "375x667 split", QSizeF(375, 500), { QRectF(0, 0, 325, 387), QRectF(0, 140, 375, 247) } },
    { "320x480 full", QSizeF(320, 416), { QRectF(0, 0, 270, 366), QRectF(0, 140, 320, 226) } },
    { "320x480 split", QSizeF(320, 360), { QRectF(0, 0, 270, 246), QRectF(0, 140, 320, 106) } },
};

struct Place
{
    const char* name;
    QGeoCoordinate car;
    QGeoCoordinate phone;
};

const QGeoCoordinate shenzhen(22.5432, 114.0579);
const QGeoCoordinate suva(-18.1416, 178.4419);

const Place places[] = {
    { "a few blocks", shenzhen, QGeoCoordinate(22.5450, 114.0530) },
    { "460 km north-east", shenzhen, QGeoCoordinate(25.47, 117.27) },
    { "Beijing", shenzhen, QGeoCoordinate(39.9, 116.4) },
    { "Manila", shenzhen, QGeoCoordinate(14.6, 121.0) },
    { "Perth", shenzhen, QGeoCoordinate(-31.95, 115.86) },
    { "Auckland", shenzhen, QGeoCoordinate(-36.85, 174.76) },
    { "London", shenzhen, QGeoCoordinate(51.5, -0.13) },
    { "Honolulu, across the date line", shenzhen, QGeoCoordinate(21.31, -157.86) },
    { "San Francisco, across the date line", shenzhen, QGeoCoordinate(37.77, -122.42) },
    { "the antipode", shenzhen, QGeoCoordinate(-22.5432, -65.9421) },
    { "Apia from Suva, across the date line", suva, QGeoCoordinate(-13.83, -171.76) },
    { "a street away in Suva", suva, QGeoCoordinate(-18.1400, 178.4450) },
    { "Quito from Suva", suva, QGeoCoordinate(-0.18, -78.47) },
};

// What some level allows, found by trying levels a 64th apart (independently of the camera): the
// phone clear of the call-out with both inside an area, and all inside the first area.
struct Possible
{
    bool clear = false;
    bool whole = false;
};

Possible possible(const Layout& layout, const MapPoint& car, const MapPoint& phone)
{
    // The phone's copy nearest the car.
    MapPoint apart = phone - car;
    apart.setX(apart.x() - std::round(apart.x() / kMapWorldSize) * kMapWorldSize);
    Possible found;
    // From the tile layers' first level, the whole world in one tile.
    for (double zoom = 0; zoom <= MapCamera::maxZoomLevel; zoom += 1.0 / 64) {
        const QPointF at = apart * std::exp2(zoom - 20);
        const QRectF phoneAt = phoneBox.translated(at);
        const QSizeF reach = (calloutBox | phoneAt).size();
        const auto holds
            = [&reach](const QRectF& area) { return reach.width() <= area.width() && reach.height() <= area.height(); };
        found.whole = found.whole || holds(layout.areas.first());
        const bool apartFromCallout = !calloutBox.intersects(phoneAt) || apart == MapPoint(0, 0);
        for (const QRectF& area : layout.areas)
            found.clear = found.clear || (apartFromCallout && holds(area));
    }
    return found;
}

bool inside(const QRectF& area, const QRectF& rect)
{
    return area.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(rect);
}

// Each layout with each place: where the map shows the car and the phone, with the call-out open
// or not, and where the car and the phone lie on the map.
void forEachPlace(bool calloutOpen,
    const std::function<void(const Layout&, const MapCamera&, const MapPoint&, const MapPoint&)>& check)
{
    for (const Layout& layout : layouts) {
        for (const Place& place : places) {
            SCOPED_TRACE(std::string(layout.name) + ", the phone " + place.name);
            const MapPoint car = MapProjection::mapPointForWgs84(place.car);
            const MapPoint phone = MapProjection::mapPointForWgs84(place.phone);
            const MapCamera start(MapPoint(kMapWorldSize / 3, kMapWorldSize / 3), 12, layout.view);
            const std::optional<MapExtent> callout
                = calloutOpen ? std::optional(MapExtent { car, calloutBox }) : std::nullopt;
            check(layout,
                start.showing(
                    callout, { MapExtent { car, carBox }, MapExtent { phone, phoneBox } }, layout.areas, padding),
                car, phone);
        }
    }
}

} // namespace

TEST(MapShowingTest, TheCarItsCalloutAndThePhoneShowAtAnyDistance)
{
    forEachPlace(true, [](const Layout& layout, const MapCamera& shown, const MapPoint& car, const MapPoint& phone) {
        const QRectF callout = calloutBox.translated(shown.toViewNearest(car));
        const QRectF phoneAt = phoneBox.translated(shown.toViewNearest(phone));
        const Possible can = possible(layout, car, phone);
        if (can.clear) {
            const bool clearInAnArea = std::any_of(layout.areas.begin(), layout.areas.end(),
                [&](const QRectF& area) { return inside(area, callout) && inside(area, phoneAt); });
            EXPECT_TRUE(clearInAnArea) << "call-out " << rectText(callout) << ", phone " << rectText(phoneAt);
            EXPECT_FALSE(callout.adjusted(1e-6, 1e-6, -1e-6, -1e-6).intersects(phoneAt))
                << "phone " << rectText(phoneAt) << " under the call-out " << rectText(callout);
        } else {
            EXPECT_TRUE(inside(layout.areas.first(), callout)) << "call-out " << rectText(callout);
            EXPECT_EQ(inside(layout.areas.first(), phoneAt), can.whole) << "phone " << rectText(phoneAt);
        }
    });
}

// Without a call-out, both markers show inside the map's main part at every distance.
TEST(MapShowingTest, TheCarAndThePhoneShowAtAnyDistance)
{
    forEachPlace(false, [](const Layout& layout, const MapCamera& shown, const MapPoint& car, const MapPoint& phone) {
        const QRectF& area = layout.areas.first();
        EXPECT_TRUE(inside(area, carBox.translated(shown.toViewNearest(car))));
        EXPECT_TRUE(inside(area, phoneBox.translated(shown.toViewNearest(phone))));
    });
}

// At the least level the whole world is one tile, repeated east and west where the view is wider;
// a marker shows once, at its copy nearest the middle.
TEST(MapShowingTest, TheWorldRepeatsAtTheLeastLevelAndAMarkerShowsOnce)
{
    const MapCamera camera(MapPoint(kMapWorldSize / 2, kMapWorldSize / 2), MapCamera::minZoomLevel, QSizeF(375, 667));
    QList<QRectF> rects;
    for (const MapRenderer::TileSlot& slot : MapRenderer::tileSlots(camera)) {
        EXPECT_EQ(slot.zoom, 0);
        EXPECT_EQ(slot.x, 0);
        EXPECT_EQ(slot.y, 0);
        rects.append(slot.rect);
    }
    ASSERT_EQ(rects.size(), 3);
    EXPECT_EQ(rects.first(), QRectF(60, 206, 256, 256)) << "the middle copy first";
    // Just east of the date line, seen from just west of it: on the map's east side, not a world away.
    const MapCamera west(MapPoint(kMapWorldSize - 1000, kMapWorldSize / 2), 12, QSizeF(375, 667));
    EXPECT_NEAR(west.toViewNearest(MapPoint(1000, kMapWorldSize / 2)).x(), 187.5 + 2000 * west.scale(), 1e-6);
    EXPECT_NEAR(
        west.toViewNearest(MapPoint(kMapWorldSize - 3000, kMapWorldSize / 2)).x(), 187.5 - 2000 * west.scale(), 1e-6);
}
