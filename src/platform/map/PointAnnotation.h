#pragma once
// A marker on the map: one coordinate of the map's system and a title. The map view owns it;
// moving it moves its view.

#include "platform/map/MapTypes.h"

#include <QGeoCoordinate>
#include <QObject>
#include <QString>

class PointAnnotation : public QObject
{
    Q_OBJECT
public:
    PointAnnotation(const QGeoCoordinate& coordinate, const QString& title, QObject* parent = nullptr);

    QGeoCoordinate coordinate() const { return m_coordinate; }
    void setCoordinate(const QGeoCoordinate& coordinate);
    QString title() const { return m_title; }
    // Where it lies on the flat map (kept, as the conversion takes a few steps).
    MapPoint mapPoint() const { return m_mapPoint; }

signals:
    void coordinateChanged();

private:
    QGeoCoordinate m_coordinate;
    QString m_title;
    MapPoint m_mapPoint;
};
