#pragma once
// Drives one demo vehicle round a block of the demo roads, so that the live-position and tracking
// screens see it move: every position asked for finds it a step further along, with its time, speed
// and course, unless it drives on a clock of its own. Off until switched on; a stationary world keeps
// the other tests' answers fixed.

#include "ApiRouter.h"
#include "DemoRoads.h"
#include "RoadDrive.h"

#include <QDateTime>
#include <QList>
#include <QString>

class DemoWorld;
class VehicleApi;

class MovingVehicle
{
public:
    // Seconds of a step: between two positions asked for (the screens ask every 20 s), or one tick of
    // the vehicle's own clock.
    static constexpr double kStepSeconds = 20.0;

    explicit MovingVehicle(DemoWorld& world);

    // Takes over "getLocation": the vehicle moves, then the vehicle API answers as before.
    void install(ApiRouter& router, VehicleApi& vehicles);

    // Which vehicle drives; empty: none.
    QString imei() const { return m_imei; }
    void setImei(const QString& imei);

    // Moves the vehicle kStepSeconds further along and writes its new fix into the world. Returns
    // the way it went, a fix every RoadDrive::kFixSeconds from where it stood to where it is.
    QList<RoadDrive::Fix> advance();
    // kStepSeconds pass with the vehicle where it is: it reports no new fix.
    void standStill();
    // From now on only advance() moves the vehicle; asking for its position does not.
    void driveOnOwnClock() { m_movesWhenAsked = false; }

    // The round, corner by corner (WGS-84), for tests.
    const QList<DemoRoads::Position>& corners() const { return m_corners; }

private:
    void planRound(const DemoRoads::Position& start);
    void writeFix(const RoadDrive::Fix& fix);
    RoadDrive::Fix fixAt(double metres, double speedKmh, const QDateTime& time) const;
    DemoRoads::Position pointAt(double metres, double* course) const;
    double roundMetres() const;

    DemoWorld& m_world;
    DemoRoads m_roads;
    QString m_imei;
    QList<DemoRoads::Position> m_corners;
    double m_travelled = 0;
    QDateTime m_clock;
    int m_steps = 0;
    bool m_movesWhenAsked = true;
};
