/*
 * Shifts positions into the map's system in two stages, WGS-84 to GCJ-02 and GCJ-02 to BD-09. A
 * GPS position takes both stages, any other kind only the second. The test for China guards the
 * first stage alone, so a position abroad still receives the BD-09 shift. Computed results pass
 * through earthCoordinate, which keeps them in range.
 */
#include "platform/CoordinateConverter.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// Krasovsky 1940, the ellipsoid of GCJ-02.
constexpr double semiMajorAxis = 6378245.0;
constexpr double eccentricitySquared = 0.00669342162296594323;
constexpr double bdPi = M_PI * 3000.0 / 180.0;

// x and y are degrees east of 105 and north of 35, not a plain position, and the result is in
// metres. At 105 E, 35 N the sines vanish and -100 is left, which wgs84ToGcj02 turns into about
// -0.0009 degrees.
double latitudeOffset(double x, double y)
{
    double offset = -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::abs(x));
    offset += (20.0 * std::sin(6.0 * x * M_PI) + 20.0 * std::sin(2.0 * x * M_PI)) * 2.0 / 3.0;
    offset += (20.0 * std::sin(y * M_PI) + 40.0 * std::sin(y / 3.0 * M_PI)) * 2.0 / 3.0;
    offset += (160.0 * std::sin(y / 12.0 * M_PI) + 320.0 * std::sin(y * M_PI / 30.0)) * 2.0 / 3.0;
    return offset;
}

// Takes the same relative degrees as latitudeOffset and also gives metres: 300 at 105 E, 35 N, or
// about 0.0033 degrees of longitude there.
double longitudeOffset(double x, double y)
{
    double offset = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::abs(x));
    offset += (20.0 * std::sin(6.0 * x * M_PI) + 20.0 * std::sin(2.0 * x * M_PI)) * 2.0 / 3.0;
    offset += (20.0 * std::sin(x * M_PI) + 40.0 * std::sin(x / 3.0 * M_PI)) * 2.0 / 3.0;
    offset += (150.0 * std::sin(x / 12.0 * M_PI) + 300.0 * std::sin(x / 30.0 * M_PI)) * 2.0 / 3.0;
    return offset;
}

} // namespace

QGeoCoordinate CoordinateConverter::convert(const QGeoCoordinate& coordinate, int sourceKind)
{
    if (!coordinate.isValid())
        return coordinate;
    const QGeoCoordinate gcj = sourceKind == Gps ? wgs84ToGcj02(coordinate) : coordinate;
    return gcj02ToBd09(gcj);
}

bool CoordinateConverter::isOutsideChina(const QGeoCoordinate& coordinate)
{
    return coordinate.longitude() < 72.004 || coordinate.longitude() > 137.8347 || coordinate.latitude() < 0.8293
        || coordinate.latitude() > 55.8271;
}

QGeoCoordinate CoordinateConverter::wgs84ToGcj02(const QGeoCoordinate& coordinate)
{
    if (isOutsideChina(coordinate))
        return coordinate;
    const double lat = coordinate.latitude();
    const double lng = coordinate.longitude();
    const double radLat = lat / 180.0 * M_PI;
    const double magic = 1 - eccentricitySquared * std::sin(radLat) * std::sin(radLat);
    const double sqrtMagic = std::sqrt(magic);
    // Metres become degrees through the ellipsoid's radius along the meridian at this latitude.
    const double dLat = latitudeOffset(lng - 105.0, lat - 35.0) * 180.0
        / ((semiMajorAxis * (1 - eccentricitySquared)) / (magic * sqrtMagic) * M_PI);
    // A degree of longitude shrinks with the cosine of the latitude. The test above keeps the
    // latitude below 56 degrees, so the divisor stays well away from zero.
    const double dLng
        = longitudeOffset(lng - 105.0, lat - 35.0) * 180.0 / (semiMajorAxis / sqrtMagic * std::cos(radLat) * M_PI);
    return earthCoordinate(lat + dLat, lng + dLng);
}

QGeoCoordinate CoordinateConverter::gcj02ToBd09(const QGeoCoordinate& coordinate)
{
    if (!coordinate.isValid())
        return coordinate;
    const double x = coordinate.longitude();
    const double y = coordinate.latitude();
    // The position is treated as a plane point in polar form: radius and angle are each nudged
    // slightly, then fixed offsets are added. The sine gives the latitude and the cosine the
    // longitude, since the angle was taken from the longitude axis.
    const double z = std::sqrt(x * x + y * y) + 0.00002 * std::sin(y * bdPi);
    const double theta = std::atan2(y, x) + 0.000003 * std::cos(x * bdPi);
    return earthCoordinate(z * std::sin(theta) + 0.006, z * std::cos(theta) + 0.0065);
}

// The shifts carry a position just west of the date line past 180 degrees, or near a pole past 90:
// the longitude goes round the earth, the latitude stops at the pole.
QGeoCoordinate CoordinateConverter::earthCoordinate(double latitude, double longitude)
{
    return QGeoCoordinate(std::clamp(latitude, -90.0, 90.0), wrappedLongitude(longitude));
}

double CoordinateConverter::wrappedLongitude(double longitude)
{
    // fmod keeps the sign of its first argument, hence the correction below: -190 gives -10, then
    // 350, then 170. A longitude of 190 gives 10 and then -170, and exactly 180 becomes -180.
    const double wrapped = std::fmod(longitude + 180.0, 360.0);
    return (wrapped < 0 ? wrapped + 360.0 : wrapped) - 180.0;
}
