#pragma once
// The texts of the trip summary panel, filled once from the trip.

#include "net/Models.h"

#include <QString>

struct PathwaySummary
{
    QString f_speedUp;
    QString speedUp;
    QString f_speedDown;
    QString speedDown;
    QString f_speedOver;
    QString speedOver;
    QString f_noCutoff;
    QString noCutoff;
    QString oilUsed;
    QString driveLength;
    QString perOilUsed;
    QString perSpeed;
    QString driveHours;

    static PathwaySummary fromSegment(const SegmentByTimeData& trip);
};
