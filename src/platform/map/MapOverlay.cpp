/*
 * Works out the bounds of lines and circles in map points once, on construction, so
 * boundingMapRect() only returns a stored value. A line given as coordinates is projected point by
 * point and then goes through the same constructor as one given as map points.
 */
#include "platform/map/MapOverlay.h"

#include "platform/map/MapProjection.h"

#include <algorithm>

MapPolyline::MapPolyline(QList<MapPoint> points)
    : m_points(std::move(points))
{
    // first() below needs at least one point; without any, the bounds stay as default-constructed.
    if (m_points.isEmpty())
        return;
    double left = m_points.first().x(), right = left, top = m_points.first().y(), bottom = top;
    for (const MapPoint& point : m_points) {
        left = std::min(left, point.x());
        right = std::max(right, point.x());
        top = std::min(top, point.y());
        bottom = std::max(bottom, point.y());
    }
    m_bounds = MapRect(QPointF(left, top), QPointF(right, bottom));
}

MapPolyline MapPolyline::fromCoordinates(const QList<QGeoCoordinate>& coordinates)
{
    QList<MapPoint> points;
    points.reserve(coordinates.size());
    for (const QGeoCoordinate& coordinate : coordinates)
        points.append(MapProjection::mapPointForCoordinate(coordinate));
    return MapPolyline(std::move(points));
}

MapCircle::MapCircle(const QGeoCoordinate& center, double radiusMetres)
    : m_center(center)
    , m_radius(radiusMetres)
    , m_bounds(MapProjection::mapRectForCircle(center, radiusMetres))
{
}
