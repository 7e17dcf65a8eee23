#pragma once
// The drives a vehicle makes on its own clock, written into its trips and track as they go, so the
// trip list and the playback show them as any other trip: a drive is the newest trip from its first
// step on, growing with each step, and ends where the vehicle parks.

#include "DemoRoads.h"
#include "RoadDrive.h"

#include <QJsonObject>
#include <QList>
#include <QString>

class DemoWorld;

class DriveLog
{
public:
    DriveLog(DemoWorld& world, const QString& imei);

    // One step of driving, its fixes oldest first: the first step after parking opens a trip.
    void drove(const QList<RoadDrive::Fix>& way);
    // The vehicle stands: the open drive, if any, has ended.
    void parked();

private:
    // Town driving, without the generated trips' events.
    static constexpr double kLitresPer100Km = 7.2;

    QString addressAt(const RoadDrive::Fix& fix) const;
    // The open drive as a trip; endFlag "0" while it is under way, "1" once parked.
    QJsonObject trip(const QString& endFlag) const;

    DemoWorld& m_world;
    DemoRoads m_roads;
    QString m_imei;
    QList<RoadDrive::Fix> m_drive; // the open drive's fixes; empty while parked
};
