#pragma once
// The find-car route: asks for a driving route, draws it with the vehicle at its end, then joins
// the phone's first fix to the route's start and keeps the phone marker on the phone. Without a
// route the vehicle and the phone show where they are.

#include "net/RequestScope.h"
#include "platform/map/MapSearchResults.h"
#include "platform/map/MapTypes.h"

#include <QGeoCoordinate>
#include <QList>
#include <QObject>

class ZVMapViewProtocol;

class RouteToCar : public QObject
{
    Q_OBJECT
public:
    // The zoom-out after the connector is drawn waits this long.
    static constexpr double kZoomOutSeconds = 2.0;

    RouteToCar(ZVMapViewProtocol& map, QObject* parent);

    // The points of every step of the first route, in order (empty without a route).
    static QList<MapPoint> routePoints(const DrivingRouteResult& result);

    void search(const QGeoCoordinate& start, const QGeoCoordinate& end);
    // The map was cleared: the next route draws its connector again, and what an earlier visit
    // asked for (a search still on its way, a pending zoom-out) no longer reaches the map.
    void reset()
    {
        m_connected = false;
        m_visitCalls.cancel();
    }

private:
    void routeFound(const DrivingRouteResult& result, const QGeoCoordinate& start, const QGeoCoordinate& end);
    // The vehicle and the phone without a route between them.
    void showEnds(const QGeoCoordinate& start, const QGeoCoordinate& end);
    void followPhone(const QGeoCoordinate& phone, const MapPoint& routeStart);

    ZVMapViewProtocol& m_map;
    bool m_connected = false;
    RequestScope m_visitCalls;
};
