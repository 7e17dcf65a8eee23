#pragma once
// The services behind the map's searches. Production talks HTTP to the configured addresses
// (HttpMapServices); tests install ScriptedMapServices. Every answer comes later on the main
// thread, exactly once, and never from inside the call that asked.

#include "platform/map/MapSearchResults.h"

#include <QGeoCoordinate>
#include <functional>

class MapServiceBackend
{
public:
    using GeocodeHandler = std::function<void(const ReverseGeocodeResult&)>;
    using RouteHandler = std::function<void(const DrivingRouteResult&)>;
    using PanoramaHandler = std::function<void(const PanoramaResult&)>;

    virtual ~MapServiceBackend() = default;

    // Coordinates here are in the map's own system.
    virtual void reverseGeocode(const QGeoCoordinate& coordinate, GeocodeHandler done) = 0;
    virtual void drivingRoute(const QGeoCoordinate& start, const QGeoCoordinate& end, RouteHandler done) = 0;
    virtual void panorama(const QGeoCoordinate& coordinate, int level, const QString& key, PanoramaHandler done) = 0;
};
