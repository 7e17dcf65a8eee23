#include "TripGenerator.h"

#include <QtMath>

#include <algorithm>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

constexpr int fixIntervalSeconds = 30;
constexpr double roadFactor = 1.3; // roads are longer than the straight line
const QString timeFormat = u"yyyy-MM-dd HH:mm:ss"_s;

double metresBetween(double lat1, double lng1, double lat2, double lng2)
{
    constexpr double earthRadius = 6371000.0;
    const double dLat = qDegreesToRadians(lat2 - lat1);
    const double dLng = qDegreesToRadians(lng2 - lng1);
    const double a = qPow(qSin(dLat / 2), 2)
        + qCos(qDegreesToRadians(lat1)) * qCos(qDegreesToRadians(lat2)) * qPow(qSin(dLng / 2), 2);
    return 2 * earthRadius * qAsin(qSqrt(a));
}

double bearing(double lat1, double lng1, double lat2, double lng2)
{
    const double y = qSin(qDegreesToRadians(lng2 - lng1)) * qCos(qDegreesToRadians(lat2));
    const double x = qCos(qDegreesToRadians(lat1)) * qSin(qDegreesToRadians(lat2))
        - qSin(qDegreesToRadians(lat1)) * qCos(qDegreesToRadians(lat2)) * qCos(qDegreesToRadians(lng2 - lng1));
    return std::fmod(qRadiansToDegrees(qAtan2(y, x)) + 360.0, 360.0);
}

QString coordinate(double degrees)
{
    return QString::number(degrees, 'f', 6);
}

QString decimal(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

TripGenerator::TripGenerator(const QString& imei, double usualSpeedKmh, quint32 seed)
    : m_imei(imei)
    , m_usualSpeedKmh(usualSpeedKmh)
    , m_random(seed)
{
}

QDateTime TripGenerator::drive(const DemoPlace& from, const DemoPlace& to, const QDateTime& start)
{
    const QList<Fix> fixes = route(from, to, start);
    double metres = 0;
    for (qsizetype i = 1; i < fixes.size(); ++i)
        metres += metresBetween(fixes[i - 1].lat, fixes[i - 1].lng, fixes[i].lat, fixes[i].lng);
    const double seconds = double(start.secsTo(fixes.last().time));
    addTrackPoints(fixes, metres / seconds * 3.6);
    m_trips.append(segment(from, to, fixes, metres));
    return fixes.last().time;
}

QList<TripGenerator::Fix> TripGenerator::route(const DemoPlace& from, const DemoPlace& to, const QDateTime& start)
{
    const double speed = m_usualSpeedKmh * between(0.8, 1.25) / 3.6;
    const double seconds = metresBetween(from.lat, from.lng, to.lat, to.lng) * roadFactor / speed;
    const int steps = std::max(4, qRound(seconds / fixIntervalSeconds));
    const double bend = between(0.08, 0.2) * (m_random.bounded(2) == 0 ? 1 : -1);
    QList<Fix> fixes;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double offset = bend * qSin(std::numbers::pi * t);
        const double jitter = (i == 0 || i == steps) ? 0 : 1;
        fixes.append(
            { from.lat + (to.lat - from.lat) * t + offset * (to.lng - from.lng) + jitter * between(-2e-4, 2e-4),
                from.lng + (to.lng - from.lng) * t - offset * (to.lat - from.lat) + jitter * between(-2e-4, 2e-4),
                start.addSecs(qint64(i) * fixIntervalSeconds) });
    }
    return fixes;
}

void TripGenerator::addTrackPoints(const QList<Fix>& fixes, double averageSpeedKmh)
{
    double heading = 0;
    for (qsizetype i = 0; i < fixes.size(); ++i) {
        const Fix& fix = fixes[i];
        if (i + 1 < fixes.size())
            heading = bearing(fix.lat, fix.lng, fixes[i + 1].lat, fixes[i + 1].lng);
        const bool standing = i == 0 || i + 1 == fixes.size();
        m_track.append({ { u"direction"_s, QString::number(qRound(heading)) },
            { u"gpsSpeed"_s, decimal(standing ? 0 : averageSpeedKmh * between(0.6, 1.4), 1) },
            { u"gpsTime"_s, fix.time.toString(timeFormat) }, { u"lat"_s, coordinate(fix.lat) },
            { u"lng"_s, coordinate(fix.lng) } });
    }
}

QJsonObject TripGenerator::segment(const DemoPlace& from, const DemoPlace& to, const QList<Fix>& fixes, double metres)
{
    const qint64 seconds = fixes.first().time.secsTo(fixes.last().time);
    const double litresPer100Km = between(6.5, 9.5);
    return { { u"avgFuel"_s, decimal(litresPer100Km, 1) },
        { u"avgSpeed"_s, decimal(metres / double(seconds) * 3.6, 1) }, { u"distance"_s, qRound(metres * 10) / 10.0 },
        { u"enabledFlag"_s, u"1"_s }, { u"endAddr"_s, to.address }, { u"endFlag"_s, u"1"_s },
        { u"endLng"_s, coordinate(fixes.last().lng) }, { u"endTime"_s, fixes.last().time.toString(timeFormat) },
        { u"fuel"_s, decimal(metres / 1000 * litresPer100Km / 100, 2) }, { u"imei"_s, m_imei },
        { u"lastLat"_s, coordinate(fixes.last().lat) }, { u"lastLng"_s, coordinate(fixes.last().lng) },
        { u"runTimeSecond"_s, QString::number(seconds) }, { u"startAddr"_s, from.address },
        { u"startLat"_s, coordinate(fixes.first().lat) }, { u"startLng"_s, coordinate(fixes.first().lng) },
        { u"startTime"_s, fixes.first().time.toString(timeFormat) },
        { u"speeding"_s, QString::number(m_random.bounded(3)) }, { u"rapida"_s, QString::number(m_random.bounded(4)) },
        { u"rapidd"_s, QString::number(m_random.bounded(4)) }, { u"stopacc"_s, QString::number(m_random.bounded(3)) } };
}

QList<QJsonObject> TripGenerator::trips() const
{
    QList<QJsonObject> newestFirst = m_trips;
    std::reverse(newestFirst.begin(), newestFirst.end());
    return newestFirst;
}

double TripGenerator::between(double low, double high)
{
    return low + m_random.generateDouble() * (high - low);
}
