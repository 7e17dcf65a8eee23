#include "DrivingDemoCar.h"

#include "MovingVehicle.h"
#include "TrackServer.h"
#include "WorldAlerts.h"

DrivingDemoCar::DrivingDemoCar(TrackServer& server, WorldAlerts& alerts)
    : m_car(server.movingVehicle())
    , m_alerts(alerts)
    , m_drives(server.world(), m_car.imei())
{
    placeFence(server);
    m_alerts.watch(m_car.imei());
    m_car.driveOnOwnClock();
}

// Centred on the round's first corner with half a side's radius: the car starts inside, leaves on
// the first side and comes back on the last.
void DrivingDemoCar::placeFence(TrackServer& server)
{
    DemoVehicle* vehicle = server.world().vehicle(m_car.imei());
    if (!vehicle || m_car.corners().size() < 2)
        return;
    const DemoRoads::Position start = m_car.corners().at(0);
    const double radius = DemoRoads::metresBetween(start, m_car.corners().at(1)) / 2;
    vehicle->fence = DemoFence { QString::number(start.lat, 'f', 6), QString::number(start.lng, 'f', 6),
        QString::number(radius, 'f', 6) };
    vehicle->fenceAlarm = true;
}

void DrivingDemoCar::step()
{
    if (m_steps % (kDrivingSteps + kParkedSteps) < kDrivingSteps) {
        m_drives.drove(m_car.advance());
    } else {
        m_car.standStill();
        m_drives.parked();
    }
    ++m_steps;
    m_alerts.look();
}
