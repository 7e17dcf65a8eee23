#pragma once
// What the map's searches answer. Positions come in the map's own forms: route points as map
// points, everything else as coordinates of the map's system.

#include "platform/map/MapTypes.h"

#include <QImage>
#include <QList>
#include <QString>

enum class MapSearchError {
    NoError = 0,
    NotConfigured, // no address is set for the service
    NetworkError, // no answer, or not one of the service's
    NotFound, // the service found nothing there
    BadReply, // the answer did not have the service's form
};

struct ReverseGeocodeResult
{
    MapSearchError error = MapSearchError::NotFound;
    QString address;
};

struct RouteStep
{
    QList<MapPoint> points;
};

struct DrivingRoute
{
    QList<RouteStep> steps;
};

struct DrivingRouteResult
{
    MapSearchError error = MapSearchError::NotFound;
    QList<DrivingRoute> routes;
};

struct PanoramaResult
{
    MapSearchError error = MapSearchError::NotFound;
    QImage image;
};
