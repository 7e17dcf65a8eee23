/*
 * Collects the fixes of the open drive in m_drive and rebuilds the whole trip from them after each
 * step, replacing the record at the front of the vehicle's trips. parked() rewrites the last point
 * and the trip as a standstill, then empties m_drive, which makes the next step open a new trip.
 * While a drive is open, its trip must stay trips.first() and its newest point track.last(), since
 * both are overwritten by position.
 */
#include "DriveLog.h"

#include "DemoWorld.h"
#include "TripGenerator.h"

using namespace Qt::StringLiterals;

DriveLog::DriveLog(DemoWorld& world, const QString& imei)
    : m_world(world)
    , m_imei(imei)
{
}

void DriveLog::drove(const QList<RoadDrive::Fix>& way)
{
    DemoVehicle* vehicle = m_world.vehicle(m_imei);
    if (!vehicle || way.isEmpty())
        return;
    // Has to be read before the loop, which fills m_drive.
    const bool opening = m_drive.isEmpty();
    for (RoadDrive::Fix fix : way) {
        // A step starts where the last one ended.
        if (!m_drive.isEmpty() && fix.time <= m_drive.last().time)
            continue;
        // A drive starts from standing.
        if (m_drive.isEmpty())
            fix.speedKmh = 0;
        m_drive.append(fix);
        vehicle->track.append(TripGenerator::trackPoint(fix));
    }
    // m_drive cannot be empty here, because the first fix is taken whatever its time; trip()
    // depends on that for first() and last().
    const QJsonObject underWay = trip(u"0"_s);
    if (opening)
        vehicle->trips.prepend(underWay);
    else
        vehicle->trips.first() = underWay;
}

void DriveLog::parked()
{
    DemoVehicle* vehicle = m_world.vehicle(m_imei);
    if (!vehicle || m_drive.isEmpty())
        return;
    // It came to a stop where it was last seen.
    m_drive.last().speedKmh = 0;
    // Replaces the point already stored with its driving speed; appending would put two points at
    // the same time.
    vehicle->track.last() = TripGenerator::trackPoint(m_drive.last());
    vehicle->trips.first() = trip(u"1"_s);
    m_drive.clear();
}

QString DriveLog::addressAt(const RoadDrive::Fix& fix) const
{
    const std::optional<DemoRoads::Address> address = m_roads.addressAt({ fix.lat, fix.lng });
    return address ? address->text : QString();
}

QJsonObject DriveLog::trip(const QString& endFlag) const
{
    QJsonObject trip = TripGenerator::segment(
        m_imei, addressAt(m_drive.first()), addressAt(m_drive.last()), m_drive, {}, kLitresPer100Km);
    trip.insert(u"endFlag"_s, endFlag);
    return trip;
}
