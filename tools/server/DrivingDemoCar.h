#pragma once
// The run command's demo car, living as a real one does whether or not anyone looks: on its own
// clock it drives about one round of its block, parks for a while, and drives again. Its fence lies
// across the round, so it leaves and re-enters it on each drive, and after every step the world's
// alerts look at it: engine on and off, fence left and entered. Each drive becomes one of its trips.

#include "DriveLog.h"

class TrackServer;
class MovingVehicle;
class WorldAlerts;

class DrivingDemoCar
{
public:
    // Takes over the server's moving vehicle, which is set to the car already.
    DrivingDemoCar(TrackServer& server, WorldAlerts& alerts);

    // Steps of MovingVehicle::kStepSeconds: driving, then parked.
    static constexpr int kDrivingSteps = 18;
    static constexpr int kParkedSteps = 9;

    // One tick of the car's clock.
    void step();

private:
    void placeFence(TrackServer& server);

    MovingVehicle& m_car;
    WorldAlerts& m_alerts;
    DriveLog m_drives;
    int m_steps = 0;
};
