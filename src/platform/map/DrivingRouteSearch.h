#pragma once
// Plans a driving route between two positions of the map through the configured routing service.

#include "platform/map/MapSearchResults.h"

#include <QGeoCoordinate>

#include <functional>

class QObject;

class DrivingRouteSearch
{
public:
    using Handler = std::function<void(const DrivingRouteResult& result)>;

    // Sends the request and answers later, while context lives. Refuses (false, no answer) when
    // either end is not a valid coordinate.
    static bool search(const QGeoCoordinate& start, const QGeoCoordinate& end, QObject* context, Handler handler);
};
