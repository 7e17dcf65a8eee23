#include "platform/LocationService.h"

#include "platform/Scheduler.h"

#include <QDebug>

namespace {

LocationService::SourceFactory& sourceFactory()
{
    static LocationService::SourceFactory factory;
    return factory;
}

QString errorText(QGeoPositionInfoSource::Error error)
{
    switch (error) {
    case QGeoPositionInfoSource::AccessError: return QStringLiteral("access denied");
    case QGeoPositionInfoSource::ClosedError: return QStringLiteral("source closed");
    case QGeoPositionInfoSource::UpdateTimeoutError: return QStringLiteral("no fix in time");
    case QGeoPositionInfoSource::UnknownSourceError: return QStringLiteral("unknown source error");
    case QGeoPositionInfoSource::NoError: break;
    }
    return QStringLiteral("no error");
}

} // namespace

LocationService::LocationService(QObject* parent)
    : QObject(parent)
{
}

LocationService::~LocationService()
{
    stopUserLocationService();
}

void LocationService::setSourceFactory(SourceFactory factory)
{
    sourceFactory() = std::move(factory);
}

void LocationService::startUserLocationService()
{
    if (m_running)
        return;
    m_running = true;
    if (!m_source) {
        const SourceFactory& factory = sourceFactory();
        m_source = factory ? factory(this) : QGeoPositionInfoSource::createDefaultSource(this);
        if (m_source) {
            connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, &LocationService::positionUpdated);
            connect(m_source, &QGeoPositionInfoSource::errorOccurred, this,
                    [this](QGeoPositionInfoSource::Error error) { failed(errorText(error)); });
        }
    }
    if (!m_source) {
        // Told on the next turn, as a source would, so the caller finishes its set-up first.
        Scheduler::sharedInstance()->post([this] { failed(QStringLiteral("no position source")); }, this);
        return;
    }
    m_source->startUpdates();
}

void LocationService::stopUserLocationService()
{
    if (!m_running)
        return;
    m_running = false;
    if (m_source)
        m_source->stopUpdates();
}

void LocationService::positionUpdated(const QGeoPositionInfo& info)
{
    if (m_running && m_delegate)
        m_delegate->didUpdateUserLocation(info);
}

void LocationService::failed(const QString& error)
{
    if (m_running && m_delegate)
        m_delegate->didFailToLocateUserWithError(error);
}
