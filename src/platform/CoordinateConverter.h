#pragma once
// The map platform's conversion of positions into the map's own coordinate system. The map draws
// in BD-09; phones and trackers report WGS-84, which passes through GCJ-02 on the way.

#include <QGeoCoordinate>

class CoordinateConverter
{
public:
    // The kinds of positions the map can take in.
    enum SourceKind { Gps = 0, Gcj02 = 1 };

    // The position in the map's system; an invalid position comes back unchanged.
    static QGeoCoordinate convert(const QGeoCoordinate& coordinate, int sourceKind = Gps);

    // The published transforms, each giving a valid coordinate for a valid one. Outside China
    // GCJ-02 equals WGS-84.
    static QGeoCoordinate wgs84ToGcj02(const QGeoCoordinate& coordinate);
    static QGeoCoordinate gcj02ToBd09(const QGeoCoordinate& coordinate);
    static bool isOutsideChina(const QGeoCoordinate& coordinate);

    // A position on the earth: the longitude wrapped into [-180, 180), the latitude held to the poles.
    static QGeoCoordinate earthCoordinate(double latitude, double longitude);
    static double wrappedLongitude(double longitude);
};
