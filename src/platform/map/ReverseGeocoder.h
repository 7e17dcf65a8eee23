#pragma once
// Finds the address at a position of the map through the configured geocoding service.

#include "platform/map/MapSearchResults.h"

#include <QGeoCoordinate>

#include <functional>

class QObject;

class ReverseGeocoder
{
public:
    using Handler = std::function<void(const ReverseGeocodeResult& result)>;

    // Sends the request and answers later, while context lives. Refuses (false, no answer) a
    // coordinate that is not valid.
    static bool reverseGeocode(const QGeoCoordinate& coordinate, QObject* context, Handler handler);
};
