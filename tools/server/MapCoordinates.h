#pragma once
// The server keeps every position in WGS-84, as trackers report them and as its roads are laid out;
// a fence crosses the API in the map's system (BD-09), in which the client draws and saves it. The
// platform's converter goes one way only; the way back is found by undoing its shift.

#include "DemoRoads.h"

#include <QGeoCoordinate>

#include <optional>

class MapCoordinates
{
public:
    static QGeoCoordinate toMap(const DemoRoads::Position& position);
    // The WGS-84 position the map draws at (lat, lng); none for a point off the globe.
    static std::optional<DemoRoads::Position> fromMap(double lat, double lng);
};
