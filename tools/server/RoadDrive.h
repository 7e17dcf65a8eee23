#pragma once
// One drive along a path of the demo roads, fix by fix every two seconds: the car speeds up to a
// cruising speed, slows for corners, stops at some crossings and at the end, and now and then
// brakes or accelerates hard or runs too fast. Deterministic for a given random generator.

#include "DemoRoads.h"

#include <QDateTime>
#include <QList>
#include <QRandomGenerator>

class RoadDrive
{
public:
    static constexpr int kFixSeconds = 2;

    struct Fix
    {
        double lat = 0;
        double lng = 0;
        double speedKmh = 0;
        double heading = 0; // degrees clockwise from north
        QDateTime time;
    };

    struct Events
    {
        int rapidAccelerations = 0;
        int rapidDecelerations = 0;
        int speeding = 0;
        int idleStops = 0;
    };

    RoadDrive(QRandomGenerator& random, double usualSpeedKmh);

    // The fixes from the first point of path (at start) to its last.
    QList<Fix> drive(const QList<DemoRoads::Position>& path, const QDateTime& start);
    const Events& events() const { return m_events; }

private:
    struct Limit
    {
        double at;    // metres along the path
        double speed; // metres per second to keep at that point
        bool stop;    // a red light: wait there
    };

    void planLimits();
    double targetSpeed(double along, double cruise) const;
    double acceleration(double speed, double target);
    Fix fixAt(double along, double speed, const QDateTime& time) const;
    double between(double low, double high) { return low + m_random.generateDouble() * (high - low); }

    QRandomGenerator& m_random;
    double m_usualSpeed; // metres per second
    QList<DemoRoads::Position> m_path;
    QList<double> m_along; // metres along the path at each point
    QList<Limit> m_limits;
    Events m_events;
};
