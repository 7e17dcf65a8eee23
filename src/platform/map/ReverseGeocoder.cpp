/*
 * Hands a valid coordinate to the shared map services with the handler bound to its context; an
 * invalid one never reaches them.
 */
#include "platform/map/ReverseGeocoder.h"

#include "platform/ContextBound.h"
#include "platform/map/MapManager.h"
#include "platform/map/MapServiceBackend.h"

bool ReverseGeocoder::reverseGeocode(const QGeoCoordinate& coordinate, QObject* context, Handler handler)
{
    if (!coordinate.isValid())
        return false;
    MapManager::sharedInstance()->services()->reverseGeocode(
        coordinate, ContextBound::handler(context, std::move(handler)));
    return true;
}
