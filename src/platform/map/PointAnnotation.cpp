/*
 * Keeps a marker's coordinate and its flat-map point in step; both are set before
 * coordinateChanged goes out, so MapView's handlers read the new position.
 */
#include "platform/map/PointAnnotation.h"

#include "platform/map/MapProjection.h"

PointAnnotation::PointAnnotation(const QGeoCoordinate& coordinate, const QString& title, QObject* parent)
    : QObject(parent)
    , m_coordinate(coordinate)
    , m_title(title)
    , m_mapPoint(MapProjection::mapPointForCoordinate(coordinate))
{
}

void PointAnnotation::setCoordinate(const QGeoCoordinate& coordinate)
{
    m_coordinate = coordinate;
    m_mapPoint = MapProjection::mapPointForCoordinate(coordinate);
    emit coordinateChanged();
}
