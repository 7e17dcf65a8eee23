#pragma once
// What the map screens share: the map type kept under "button.selected", the reading of a server
// position into the map's coordinate system, and the places of the panorama, the map and the
// buttons on the right edge.

#include "net/Models.h"

#include <QGeoCoordinate>
#include <QList>
#include <QRect>
#include <QSize>

namespace MapScreenRules {

// The map-type button's stored state (YES: satellite); a missing key reads as standard.
bool storedSatellite();
// Stores the state and writes the defaults at once.
void storeSatellite(bool satellite);
// The map type for the button's state: 2 satellite, 1 standard.
qint64 mapTypeFor(bool satellite);

// A position text read as a single-precision number; text that is not a number reads as 0.
float floatValue(const OptionalText& text);
// The server's latitude and longitude in the map's coordinate system.
QGeoCoordinate mapCoordinate(const OptionalText& lat, const OptionalText& lng);

// The panorama over the top quarter of the screen and the map under it (the split layout).
QRect panoramaFrame(const QSize& screen);
QRect splitMapFrame(const QSize& screen);

// Square buttons one under another, 10 points from the right edge, 5 points apart, the first at top.
QList<QRect> buttonColumn(int screenWidth, int top, int count);

// The tracking screen's information strip over the top of the map.
QRect stripFrame(int screenWidth, int mapTop);

} // namespace MapScreenRules
