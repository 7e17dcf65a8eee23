#pragma once
// Makes believable trips with their track points: a slightly bent path between two places,
// a fix every 30 seconds, speeds around the vehicle's usual speed. Deterministic for a given seed.

#include "DemoPlace.h"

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

private:
    struct Fix
    {
        double lat;
        double lng;
        QDateTime time;
    };

    QList<Fix> route(const DemoPlace& from, const DemoPlace& to, const QDateTime& start);
    void addTrackPoints(const QList<Fix>& fixes, double averageSpeedKmh);
    QJsonObject segment(const DemoPlace& from, const DemoPlace& to, const QList<Fix>& fixes, double metres);
    double between(double low, double high);

    QString m_imei;
    double m_usualSpeedKmh;
    QRandomGenerator m_random;
    QList<QJsonObject> m_trips;
    QList<QJsonObject> m_track;
};
