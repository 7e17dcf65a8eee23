#pragma once
// The map platform's small value types. A map point is a position on the flat Web-Mercator world
// the tiles are cut from: x grows eastwards, y southwards, and the world is kMapWorldSize units wide
// (one unit is one point at zoom level 20).

#include <QPointF>
#include <QRectF>

using MapPoint = QPointF;
using MapRect = QRectF;

inline constexpr double kMapWorldSize = 268435456.0; // 256 * 2^20

// The values the map view takes for its map type.
enum class MapType { Standard = 1, Satellite = 2 };
