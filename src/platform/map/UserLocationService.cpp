#include "platform/map/UserLocationService.h"

#include "platform/map/MapProjection.h"

#include <cmath>

UserLocationService::UserLocationService(QObject* parent)
    : QObject(parent)
    , m_service(new LocationService(this))
{
    m_service->setDelegate(this);
}

UserLocationService::~UserLocationService()
{
    m_service->setDelegate(nullptr);
}

void UserLocationService::start()
{
    m_service->startUserLocationService();
}

void UserLocationService::stop()
{
    m_service->stopUserLocationService();
}

void UserLocationService::didUpdateUserLocation(const QGeoPositionInfo& location)
{
    const QGeoCoordinate coordinate = MapProjection::coordinateForWgs84(location.coordinate());
    // A fix the map cannot place (no position, a latitude past a pole) is no fix at all.
    if (!coordinate.isValid()) {
        emit locationFailed(QStringLiteral("no usable position"));
        return;
    }
    emit locationUpdated(UserLocation { coordinate, location.timestamp() });
    if (!location.hasAttribute(QGeoPositionInfo::Direction))
        return;
    // The direction is from true north; the variation turns it to magnetic north.
    double heading = location.attribute(QGeoPositionInfo::Direction);
    if (location.hasAttribute(QGeoPositionInfo::MagneticVariation))
        heading -= location.attribute(QGeoPositionInfo::MagneticVariation);
    emit headingUpdated(std::fmod(std::fmod(heading, 360.0) + 360.0, 360.0));
}

void UserLocationService::didFailToLocateUserWithError(const QString& error)
{
    emit locationFailed(error);
}
