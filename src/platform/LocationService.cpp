#include "platform/LocationService.h"

#include "platform/Scheduler.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QNmeaPositionInfoSource>

namespace {

LocationService::SourceFactory& sourceFactory()
{
    static LocationService::SourceFactory factory;
    return factory;
}

QString& nmeaPath()
{
    static QString path;
    return path;
}

// A log is replayed at the pace of its own time stamps; a device is read as a receiver writes.
QGeoPositionInfoSource* nmeaSource(const QString& path, QObject* parent)
{
    const QFileInfo named(path);
    if (!named.exists()) {
        qWarning() << "no position source at" << path;
        return nullptr;
    }
    if (named.isFile()) {
        auto* source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, parent);
        auto* log = new QFile(path, source);
        if (!log->open(QIODevice::ReadOnly)) {
            qWarning() << "position log not readable:" << path;
            delete source;
            return nullptr;
        }
        source->setDevice(log);
        return source;
    }
    QGeoPositionInfoSource* receiver = QGeoPositionInfoSource::createSource(
        QStringLiteral("nmea"), { { QStringLiteral("nmea.source"), QStringLiteral("serial:") + path } }, parent);
    if (!receiver)
        qWarning() << "no position receiver at" << path;
    return receiver;
}

// Qt picks GeoClue on Linux, whose source waits for ever where no GeoClue service runs.
bool geoClueRuns()
{
    const QDBusConnection bus = QDBusConnection::systemBus();
    const QDBusConnectionInterface* registry = bus.isConnected() ? bus.interface() : nullptr;
    if (!registry)
        return false;
    const QString service = QStringLiteral("org.freedesktop.GeoClue2");
    return registry->isServiceRegistered(service).value()
        || registry->activatableServiceNames().value().contains(service);
}

QGeoPositionInfoSource* platformSource(QObject* parent)
{
    QGeoPositionInfoSource* source = QGeoPositionInfoSource::createDefaultSource(parent);
    if (source && source->sourceName() == QLatin1String("geoclue2") && !geoClueRuns()) {
        delete source;
        return nullptr;
    }
    return source;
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

void LocationService::setNmeaSource(const QString& path)
{
    nmeaPath() = path;
}

QGeoPositionInfoSource* LocationService::createSource(QObject* parent)
{
    return nmeaPath().isEmpty() ? platformSource(parent) : nmeaSource(nmeaPath(), parent);
}

void LocationService::startUserLocationService()
{
    if (m_running)
        return;
    m_running = true;
    if (!m_source) {
        const SourceFactory& factory = sourceFactory();
        m_source = factory ? factory(this) : createSource(this);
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
    // As a phone's service does, the last fix comes at once (a replayed log that has ended keeps
    // its last position).
    const QGeoPositionInfo last = m_source->lastKnownPosition();
    if (last.isValid())
        Scheduler::sharedInstance()->post([this, last] { positionUpdated(last); }, this);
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
