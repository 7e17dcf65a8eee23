#include "MapCoordinates.h"

#include "platform/CoordinateConverter.h"

namespace {

// The shift changes by a few thousandths of itself over its own length, so each round of undoing it
// gains three digits: four rounds leave well under a millimetre.
constexpr int undoingRounds = 4;

} // namespace

QGeoCoordinate MapCoordinates::toMap(const DemoRoads::Position& position)
{
    return CoordinateConverter::convert(QGeoCoordinate(position.lat, position.lng));
}

std::optional<DemoRoads::Position> MapCoordinates::fromMap(double lat, double lng)
{
    if (!QGeoCoordinate(lat, lng).isValid())
        return std::nullopt;
    DemoRoads::Position guess { lat, lng };
    for (int round = 0; round < undoingRounds; ++round) {
        const QGeoCoordinate drawn = toMap(guess);
        if (!drawn.isValid())
            return std::nullopt;
        guess = { guess.lat + lat - drawn.latitude(), guess.lng + lng - drawn.longitude() };
    }
    return guess;
}
