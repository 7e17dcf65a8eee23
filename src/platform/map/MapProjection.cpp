#include "platform/map/MapProjection.h"

#include "platform/CoordinateConverter.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double earthRadiusMetres = 6378137.0;
constexpr double mercatorLatitudeLimit = 85.0511287798;
// About a millimetre on the ground; the conversion's slope is so close to one that three or
// four steps get there.
constexpr double inverseTolerance = 1e-11;
constexpr int inverseStepLimit = 12;

} // namespace

MapPoint MapProjection::mapPointForCoordinate(const QGeoCoordinate& coordinate)
{
    return mapPointForWgs84(wgs84ForCoordinate(coordinate));
}

QGeoCoordinate MapProjection::coordinateForMapPoint(const MapPoint& point)
{
    return coordinateForWgs84(wgs84ForMapPoint(point));
}

QGeoCoordinate MapProjection::coordinateForWgs84(const QGeoCoordinate& wgs84)
{
    return CoordinateConverter::convert(wgs84, CoordinateConverter::Gps);
}

// Fixed-point iteration: the conversion is a small, smooth shift, so stepping back by the
// remaining difference converges quickly.
QGeoCoordinate MapProjection::wgs84ForCoordinate(const QGeoCoordinate& coordinate)
{
    if (!coordinate.isValid())
        return coordinate;
    double lat = coordinate.latitude();
    double lng = coordinate.longitude();
    for (int step = 0; step < inverseStepLimit; ++step) {
        const QGeoCoordinate forward = coordinateForWgs84(QGeoCoordinate(lat, lng));
        const double dLat = coordinate.latitude() - forward.latitude();
        // The shortest way round: near the date line the two lie on either side of it.
        const double dLng = CoordinateConverter::wrappedLongitude(coordinate.longitude() - forward.longitude());
        lat = std::clamp(lat + dLat, -90.0, 90.0);
        lng = CoordinateConverter::wrappedLongitude(lng + dLng);
        if (std::abs(dLat) < inverseTolerance && std::abs(dLng) < inverseTolerance)
            break;
    }
    return QGeoCoordinate(lat, lng);
}

MapPoint MapProjection::mapPointForWgs84(const QGeoCoordinate& wgs84)
{
    const double lat = qDegreesToRadians(std::clamp(wgs84.latitude(), -mercatorLatitudeLimit, mercatorLatitudeLimit));
    const double x = (wgs84.longitude() + 180.0) / 360.0 * kMapWorldSize;
    const double y = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / M_PI) / 2.0 * kMapWorldSize;
    return MapPoint(x, y);
}

QGeoCoordinate MapProjection::wgs84ForMapPoint(const MapPoint& point)
{
    const double lng = point.x() / kMapWorldSize * 360.0 - 180.0;
    const double lat = qRadiansToDegrees(std::atan(std::sinh(M_PI * (1.0 - 2.0 * point.y() / kMapWorldSize))));
    return QGeoCoordinate(lat, lng);
}

double MapProjection::mapPointsPerMetre(double latitude)
{
    return kMapWorldSize / (2.0 * M_PI * earthRadiusMetres * std::cos(qDegreesToRadians(latitude)));
}

MapRect MapProjection::mapRectForCircle(const QGeoCoordinate& centre, double radiusMetres)
{
    const MapPoint middle = mapPointForCoordinate(centre);
    const double half = radiusMetres * mapPointsPerMetre(wgs84ForCoordinate(centre).latitude());
    return MapRect(middle.x() - half, middle.y() - half, 2 * half, 2 * half);
}
