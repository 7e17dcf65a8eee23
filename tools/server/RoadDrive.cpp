#include "RoadDrive.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double comfortableBraking = 2.0; // m/s²
constexpr double comfortableAcceleration = 1.8;
constexpr double hardAcceleration = 3.2; // above this an event is counted
constexpr double hardBraking = 4.5;
constexpr double cornerSpeed = 5.0; // m/s, about 18 km/h
constexpr double speedLimitKmh = 60;
constexpr double idleSeconds = 30; // a stop this long counts as idling
constexpr double cornerDegrees = 30;

double bearing(const DemoRoads::Position& a, const DemoRoads::Position& b)
{
    const double lat1 = qDegreesToRadians(a.lat);
    const double lat2 = qDegreesToRadians(b.lat);
    const double dLng = qDegreesToRadians(b.lng - a.lng);
    const double y = qSin(dLng) * qCos(lat2);
    const double x = qCos(lat1) * qSin(lat2) - qSin(lat1) * qCos(lat2) * qCos(dLng);
    return std::fmod(qRadiansToDegrees(qAtan2(y, x)) + 360.0, 360.0);
}

double turn(double from, double to)
{
    const double difference = std::fmod(std::abs(to - from), 360.0);
    return difference > 180 ? 360 - difference : difference;
}

} // namespace

RoadDrive::RoadDrive(QRandomGenerator& random, double usualSpeedKmh)
    : m_random(random)
    , m_usualSpeed(usualSpeedKmh / 3.6)
{
}

QList<RoadDrive::Fix> RoadDrive::drive(const QList<DemoRoads::Position>& path, const QDateTime& start)
{
    m_path = path;
    m_along = { 0 };
    for (qsizetype i = 1; i < path.size(); ++i)
        m_along.append(m_along.last() + DemoRoads::metresBetween(path[i - 1], path[i]));
    m_events = {};
    planLimits();

    const double total = m_along.last();
    double along = 0;
    double speed = 0;
    double cruise = m_usualSpeed * between(1.0, 1.35);
    double waited = 0;
    bool wasSpeeding = false;
    // A fixed offset from UTC makes each step plain arithmetic: in local time every step and every
    // text of a fix asks the C library for the zone again, which made seeding the world take seconds.
    // The offset the drive starts with holds for the whole drive (a drive of hours by day does not
    // cross a daylight-saving change).
    QDateTime time = start.toOffsetFromUtc(start.offsetFromUtc());
    QList<Fix> fixes { fixAt(0, 0, time) };
    while (along < total) {
        // A red light ahead and the car at rest in front of it: wait, then drive on.
        if (!m_limits.isEmpty() && m_limits.first().stop && speed < 0.5 && m_limits.first().at - along < 8) {
            waited += kFixSeconds;
            if (waited >= between(12, 50)) {
                m_events.idleStops += waited >= idleSeconds ? 1 : 0;
                m_limits.removeFirst();
                waited = 0;
            }
        } else {
            if (m_random.bounded(40) == 0)
                cruise = m_usualSpeed * between(0.9, 1.7);
            const double a = acceleration(speed, targetSpeed(along, cruise));
            const double next = std::max(0.0, speed + a * kFixSeconds);
            along = std::min(total, along + (speed + next) / 2 * kFixSeconds);
            if (total - along < 1)
                along = total;
            speed = next;
            while (!m_limits.isEmpty() && !m_limits.first().stop && m_limits.first().at <= along)
                m_limits.removeFirst();
        }
        const bool speeding = speed * 3.6 > speedLimitKmh;
        m_events.speeding += speeding && !wasSpeeding ? 1 : 0;
        wasSpeeding = speeding;
        time = time.addSecs(kFixSeconds);
        fixes.append(fixAt(along, along >= total ? 0 : speed, time));
    }
    return fixes;
}

void RoadDrive::planLimits()
{
    m_limits.clear();
    for (qsizetype i = 1; i + 1 < m_path.size(); ++i) {
        const double corner = turn(bearing(m_path[i - 1], m_path[i]), bearing(m_path[i], m_path[i + 1]));
        if (m_random.bounded(4) == 0)
            m_limits.append({ m_along[i], 0, true });
        else if (corner > cornerDegrees)
            m_limits.append({ m_along[i], cornerSpeed, false });
    }
    m_limits.append({ m_along.last(), 0, false });
}

double RoadDrive::targetSpeed(double along, double cruise) const
{
    // The fastest speed from which every limit ahead can still be kept by braking comfortably.
    double target = cruise;
    for (const Limit& limit : m_limits) {
        const double ahead = std::max(0.0, limit.at - along);
        target = std::min(target, std::sqrt(limit.speed * limit.speed + 2 * comfortableBraking * ahead));
        if (ahead > 400)
            break;
    }
    // Creep up to a stop line, and to the end, instead of halting short of it.
    const bool atStopLine = m_limits.first().stop && m_limits.first().at - along < 3;
    return std::max(target, atStopLine ? 0.0 : 1.5);
}

double RoadDrive::acceleration(double speed, double target)
{
    double a = std::clamp((target - speed) / kFixSeconds, -comfortableBraking * 1.6, comfortableAcceleration);
    if (a > 0.5 && m_random.bounded(60) == 0)
        a = between(hardAcceleration, 4.2);
    else if (a < -0.5 && m_random.bounded(40) == 0)
        a = -between(hardBraking, 6.0);
    m_events.rapidAccelerations += a > hardAcceleration ? 1 : 0;
    m_events.rapidDecelerations += a < -hardBraking ? 1 : 0;
    return a;
}

RoadDrive::Fix RoadDrive::fixAt(double along, double speed, const QDateTime& time) const
{
    const qsizetype i = std::clamp<qsizetype>(
        std::upper_bound(m_along.cbegin(), m_along.cend(), along) - m_along.cbegin(), 1, m_path.size() - 1);
    const DemoRoads::Position& a = m_path[i - 1];
    const DemoRoads::Position& b = m_path[i];
    const double length = m_along[i] - m_along[i - 1];
    const double t = length > 0 ? std::clamp((along - m_along[i - 1]) / length, 0.0, 1.0) : 1.0;
    return { a.lat + (b.lat - a.lat) * t, a.lng + (b.lng - a.lng) * t, speed * 3.6, bearing(a, b), time };
}
