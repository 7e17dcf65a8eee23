/*
 * Draws the find-car route in two stages: the search's answer draws the road part, then location
 * updates feed followPhone, which links the phone to it once and afterwards only moves the phone
 * marker. Both the search and the delayed zoom-out run under m_visitCalls, so reset cancels them
 * together.
 */
#include "map/RouteToCar.h"

#include "map/ZVMapViewProtocol.h"
#include "platform/Localizer.h"
#include "platform/Scheduler.h"
#include "platform/map/DrivingRouteSearch.h"
#include "platform/map/MapProjection.h"
#include "platform/map/MapView.h"
#include "platform/map/UserLocationService.h"
#include "store/CarListManager.h"
#include "widgets/JRHUDManager.h"

namespace {

bool findCarHasGone()
{
    return CarListManager::sharedInstance()->isOutFindCar() == 1;
}

} // namespace

RouteToCar::RouteToCar(ZVMapViewProtocol& map, QObject* parent)
    : QObject(parent)
    , m_map(map)
{
}

QList<MapPoint> RouteToCar::routePoints(const DrivingRouteResult& result)
{
    QList<MapPoint> points;
    if (result.routes.isEmpty())
        return points;
    for (const RouteStep& step : result.routes.first().steps)
        points.append(step.points);
    return points;
}

void RouteToCar::search(const QGeoCoordinate& start, const QGeoCoordinate& end)
{
    // The answer comes later, so the lambda holds its own copies of both ends.
    const bool asked = DrivingRouteSearch::search(start, end, m_visitCalls.context(),
        [this, start, end](const DrivingRouteResult& result) { routeFound(result, start, end); });
    // No route joins a position the map cannot use: what it can use shows, the rest is said.
    if (!asked)
        showEnds(start, end);
}

void RouteToCar::showEnds(const QGeoCoordinate& start, const QGeoCoordinate& end)
{
    m_map.addAnnotation(end, MapMarkerTitle::Last);
    m_map.addAnnotation(start, MapMarkerTitle::Phone);
    m_map.showAllAnnotationWithAnimated(false);
}

void RouteToCar::routeFound(const DrivingRouteResult& result, const QGeoCoordinate& start, const QGeoCoordinate& end)
{
    // Said before the check below, so a failure is reported even when the find-car screen has been
    // left.
    if (result.error != MapSearchError::NoError)
        JRHUDManager::totastOnView(nullptr, L(QStringLiteral("Path planning failure")));
    if (findCarHasGone())
        return;
    const QList<MapPoint> points = routePoints(result);
    // Without a route (none found, or one without points) the vehicle and the phone still show.
    if (result.error != MapSearchError::NoError || points.isEmpty()) {
        showEnds(start, end);
        return;
    }
    m_map.getMapView()->addPolyline(points);
    // The vehicle marker goes on the route's last point, not on the position asked for, so that it
    // meets the drawn line.
    m_map.addAnnotation(MapProjection::coordinateForMapPoint(points.last()), MapMarkerTitle::Last);
    const MapPoint routeStart = points.first();
    // The callback stays in place for later fixes, so the route's start is copied into it.
    m_map.startLocationCompleteWithLocation(
        [this, routeStart](const UserLocation& location, bool) { followPhone(location.coordinate, routeStart); });
}

void RouteToCar::followPhone(const QGeoCoordinate& phone, const MapPoint& routeStart)
{
    // Runs until the connector is drawn: the first marker stays where the phone was then, while
    // the phone marker below moves on.
    if (!m_connected) {
        m_map.removeAnnotationWithTitle(MapMarkerTitle::First);
        m_map.addAnnotation(phone, MapMarkerTitle::First);
        m_map.showAllAnnotationWithAnimated(false);
        const QList<MapPoint> connector { MapProjection::mapPointForCoordinate(phone), routeStart };
        if (findCarHasGone())
            return;
        m_map.getMapView()->addPolyline(connector);
        // Set only once the line is drawn; the early return above leaves it false.
        m_connected = true;
        m_map.showAllAnnotationWithAnimated(false);
        Scheduler::sharedInstance()->after(
            kZoomOutSeconds, m_visitCalls.context(), [this] { m_map.getMapView()->zoomOut(); });
    }
    // Also reached on the first fix, so both markers then start at the same place.
    m_map.removeAnnotationWithTitle(MapMarkerTitle::Phone);
    m_map.addAnnotation(phone, MapMarkerTitle::Phone);
}
