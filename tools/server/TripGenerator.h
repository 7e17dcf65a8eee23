#pragma once
// Makes believable trips with their track points: along the demo roads from one place to another,
// a fix every two seconds with the speed, course and stops of a real drive, and the trip's fuel,
// distance and driving events from that drive. Deterministic for a given seed.

#include "DemoPlace.h"
#include "RoadDrive.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QRandomGenerator>

class TripGenerator
{
public:
    TripGenerator(const QString& imei, double usualSpeedKmh, quint32 seed);

    // Adds one trip from one place to the other, leaving at start; returns when it arrives.
    QDateTime drive(const DemoPlace& from, const DemoPlace& to, const QDateTime& start);

    // SegmentByTimeData records, newest first.
    QList<QJsonObject> trips() const;
    // TrackByTime records of all trips, oldest first.
    const QList<QJsonObject>& track() const { return m_track; }

    // The TrackByTime record of one fix.
    static QJsonObject trackPoint(const RoadDrive::Fix& fix);
    // The SegmentByTimeData record of a drive's fixes, from one address to another.
    static QJsonObject segment(const QString& imei, const QString& startAddr, const QString& endAddr,
        const QList<RoadDrive::Fix>& fixes, const RoadDrive::Events& events, double litresPer100Km);

private:
    // The road path between two places, by way of a point off the direct line.
    QList<DemoRoads::Position> path(const DemoPlace& from, const DemoPlace& to);
    void addTrackPoints(const QList<RoadDrive::Fix>& fixes);
    double between(double low, double high);

    QString m_imei;
    double m_usualSpeedKmh;
    QRandomGenerator m_random;
    QList<QJsonObject> m_trips;
    QList<QJsonObject> m_track;
};
