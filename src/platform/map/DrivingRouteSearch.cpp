/*
 * Checks both ends, then hands the request to the map manager's services with the handler bound to
 * context, so a true result only means it was passed on.
 */
#include "platform/map/DrivingRouteSearch.h"

#include "platform/ContextBound.h"
#include "platform/map/MapManager.h"
#include "platform/map/MapServiceBackend.h"

bool DrivingRouteSearch::search(
    const QGeoCoordinate& start, const QGeoCoordinate& end, QObject* context, Handler handler)
{
    if (!start.isValid() || !end.isValid())
        return false;
    MapManager::sharedInstance()->services()->drivingRoute(
        start, end, ContextBound::handler(context, std::move(handler)));
    return true;
}
