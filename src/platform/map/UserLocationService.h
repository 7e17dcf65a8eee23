#pragma once
// The map's phone-location service: the phone's fixes converted into the map's coordinate system,
// the heading where a fix carries one, and failures. Any number may run; each has its own source
// (see LocationService, whose source factory tests script).

#include "platform/LocationService.h"

#include <QDateTime>
#include <QGeoCoordinate>
#include <QObject>

struct UserLocation
{
    QGeoCoordinate coordinate; // in the map's coordinate system
    QDateTime timestamp;
};

class UserLocationService : public QObject, private LocationServiceDelegate
{
    Q_OBJECT
public:
    explicit UserLocationService(QObject* parent = nullptr);
    ~UserLocationService() override;

    void start();
    void stop();
    bool isRunning() const { return m_service->isRunning(); }

signals:
    void locationUpdated(const UserLocation& location);
    // Degrees clockwise from magnetic north, for fixes that carry a direction.
    void headingUpdated(double magneticHeading);
    void locationFailed(const QString& error);

private:
    void didUpdateUserLocation(const QGeoPositionInfo& location) override;
    void didFailToLocateUserWithError(const QString& error) override;

    LocationService* m_service;
};
