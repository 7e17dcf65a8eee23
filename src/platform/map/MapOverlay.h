#pragma once
// The shapes a map draws over its tiles: lines through points and circles on the ground.
// The map view owns them; they do not change once added.

#include "platform/map/MapTypes.h"

#include <QGeoCoordinate>
#include <QList>

class MapOverlay
{
public:
    virtual ~MapOverlay() = default;
    virtual MapRect boundingMapRect() const = 0;
};

class MapPolyline final : public MapOverlay
{
public:
    explicit MapPolyline(QList<MapPoint> points);
    static MapPolyline fromCoordinates(const QList<QGeoCoordinate>& coordinates);

    const QList<MapPoint>& points() const { return m_points; }
    MapRect boundingMapRect() const override { return m_bounds; }

private:
    QList<MapPoint> m_points;
    MapRect m_bounds;
};

class MapCircle final : public MapOverlay
{
public:
    MapCircle(const QGeoCoordinate& center, double radiusMetres);

    QGeoCoordinate center() const { return m_center; }
    double radius() const { return m_radius; }
    MapRect boundingMapRect() const override { return m_bounds; }

private:
    QGeoCoordinate m_center;
    double m_radius;
    MapRect m_bounds;
};
