/*
 * Builds the log by stepping a point round a square and printing one RMC sentence per fix, each
 * wrapped with its checksum. The course is worked out afresh from the current point, so the walk
 * heads for the next corner whatever rounding went before.
 */
#include "NmeaWalk.h"

#include <QList>
#include <QTimeZone>

#include <cmath>

namespace NmeaWalk {

namespace {

constexpr double kWalkingMetresPerSecond = 1.4;
// RMC carries speed in knots; 1.4 m/s prints as 2.7.
constexpr double kMetresPerKnot = 1852.0 / 3600;

// "ddmm.mmmm" (or "dddmm.mmmm") and the hemisphere.
QByteArray angle(double degrees, int degreeDigits, char positive, char negative)
{
    const double absolute = std::abs(degrees);
    // With two degree digits, 22.5 becomes "2230.0000"; padding keeps minutes below ten at two
    // digits before the point.
    const int whole = int(absolute);
    const double minutes = (absolute - whole) * 60;
    return QByteArray::number(whole).rightJustified(degreeDigits, '0')
        + QByteArray::number(minutes, 'f', 4).rightJustified(7, '0') + ',' + (degrees < 0 ? negative : positive);
}

} // namespace

QByteArray sentence(const QByteArray& body)
{
    // XOR of the characters between '$' and '*': "AB" gives 0x41 ^ 0x42, written as 03.
    quint8 checksum = 0;
    for (const char c : body)
        checksum ^= quint8(c);
    return '$' + body + '*' + QByteArray::number(checksum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

QByteArray log(const QGeoCoordinate& place, const QDateTime& start, int seconds)
{
    // A block of about 200 by 200 metres, its nearest corner some 250 metres north-west of place.
    const QGeoCoordinate corner = place.atDistanceAndAzimuth(250, 315);
    const QList<QGeoCoordinate> block { corner, corner.atDistanceAndAzimuth(200, 0),
        corner.atDistanceAndAzimuth(200, 0).atDistanceAndAzimuth(200, 270), corner.atDistanceAndAzimuth(200, 270) };
    QByteArray text;
    int leg = 0;
    QGeoCoordinate at = block.first();
    const QDateTime utcStart = start.toTimeZone(QTimeZone::utc());
    // Both ends count, so 60 seconds give 61 sentences.
    for (int second = 0; second <= seconds; second += kFixSeconds) {
        const QGeoCoordinate& next = block.at((leg + 1) % block.size());
        const double course = at.azimuthTo(next);
        const QDateTime time = utcStart.addSecs(second);
        text += sentence("GPRMC," + time.toString(QStringLiteral("HHmmss.zzz")).left(9).toLatin1() + ",A,"
            + angle(at.latitude(), 2, 'N', 'S') + ',' + angle(at.longitude(), 3, 'E', 'W') + ','
            + QByteArray::number(kWalkingMetresPerSecond / kMetresPerKnot, 'f', 1) + ','
            + QByteArray::number(course, 'f', 1) + ',' + time.toString(QStringLiteral("ddMMyy")).toLatin1()
            + ",,,A");
        const double step = kWalkingMetresPerSecond * kFixSeconds;
        // Within one step the walk lands on the corner itself instead of passing it; a 200 m side
        // takes about 143 steps.
        if (at.distanceTo(next) <= step) {
            at = next;
            leg = (leg + 1) % block.size();
        } else {
            at = at.atDistanceAndAzimuth(step, course);
        }
    }
    return text;
}

} // namespace NmeaWalk
