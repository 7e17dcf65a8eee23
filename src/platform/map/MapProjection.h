#pragma once
// Where positions lie on the flat map. The map's API speaks its own coordinate system (BD-09, as
// CoordinateConverter produces it); the tiles are cut from WGS-84, so every position is taken back
// to WGS-84 before it is projected.

#include "platform/map/MapTypes.h"

#include <QGeoCoordinate>

class MapProjection
{
public:
    // A coordinate in the map's own system and its map point.
    static MapPoint mapPointForCoordinate(const QGeoCoordinate& coordinate);
    static QGeoCoordinate coordinateForMapPoint(const MapPoint& point);

    // The inverse of CoordinateConverter::convert from WGS-84, to well under a metre.
    static QGeoCoordinate wgs84ForCoordinate(const QGeoCoordinate& coordinate);
    static QGeoCoordinate coordinateForWgs84(const QGeoCoordinate& wgs84);

    static MapPoint mapPointForWgs84(const QGeoCoordinate& wgs84);
    static QGeoCoordinate wgs84ForMapPoint(const MapPoint& point);

    // How many map points one metre on the ground spans at a latitude (the Mercator stretch).
    static double mapPointsPerMetre(double latitude);
    // The square around a circle on the ground.
    static MapRect mapRectForCircle(const QGeoCoordinate& centre, double radiusMetres);
};
