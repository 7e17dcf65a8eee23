#include "platform/LocationService.h"

#include "platform/ProcessWide.h"
#include "platform/Scheduler.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QNmeaPositionInfoSource>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

namespace {

LocationService::SourceFactory& sourceFactory()
{
    static ProcessWide<LocationService::SourceFactory> factory;
    return *factory;
}

QString& nmeaPath()
{
    static ProcessWide<QString> path;
    return *path;
}

// False when the named NMEA source was found unusable; it is then no source, and said so once.
bool& nmeaUsable()
{
    static ProcessWide<bool> usable([] { return new bool(true); });
    return *usable;
}

double& fixTimeoutSeconds()
{
    static ProcessWide<double> seconds([] { return new double(LocationService::kDefaultFixTimeoutSeconds); });
    return *seconds;
}

bool holdsNmeaSentence(QFile& log)
{
    // "$", a talker and sentence name, a comma: "$GPRMC,", "$GNGGA,", "$PUBX,".
    static const QRegularExpression sentence(QStringLiteral("^\\$[A-Z][A-Z0-9]{3,8},"));
    // Lines are read in bounded pieces, so a binary file without line ends costs no more memory.
    constexpr qint64 kPiece = 4096;
    while (!log.atEnd()) {
        if (sentence.match(QString::fromLatin1(log.readLine(kPiece)).trimmed()).hasMatch())
            return true;
    }
    return false;
}

// A receiver is read through a serial port, which is a terminal; any other device (/dev/null, a
// pipe) would only make the receiver plug-in fail at each start, in words of its own.
QString deviceProblem(const QString& path)
{
    const int device = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (device < 0)
        return QStringLiteral("the device cannot be read");
    const bool serialPort = ::isatty(device) == 1;
    ::close(device);
    if (!serialPort)
        return QStringLiteral("it is neither an NMEA log nor a GPS receiver's serial device");
    return {};
}

// What keeps a named path from being an NMEA source; empty when it may be one.
QString nmeaProblem(const QString& path)
{
    const QFileInfo named(path);
    if (!named.exists())
        return QStringLiteral("nothing is there");
    if (named.isDir())
        return QStringLiteral("it is a folder, not an NMEA log or a GPS receiver's device");
    if (!named.isFile())
        return deviceProblem(path);
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly))
        return QStringLiteral("the file cannot be read");
    if (log.size() == 0)
        return QStringLiteral("the file is empty");
    if (!holdsNmeaSentence(log))
        return QStringLiteral("the file holds no NMEA sentence");
    return {};
}

// A log is replayed at the pace of its own time stamps; a device is read as a receiver writes.
QGeoPositionInfoSource* nmeaSource(const QString& path, QObject* parent)
{
    const QFileInfo named(path);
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

QString LocationService::setNmeaSource(const QString& path)
{
    nmeaPath() = path;
    const QString problem = path.isEmpty() ? QString() : nmeaProblem(path);
    nmeaUsable() = problem.isEmpty();
    return problem;
}

double LocationService::fixTimeout()
{
    return fixTimeoutSeconds();
}

void LocationService::setFixTimeout(double seconds)
{
    fixTimeoutSeconds() = seconds;
}

QGeoPositionInfoSource* LocationService::createSource(QObject* parent)
{
    if (nmeaPath().isEmpty())
        return platformSource(parent);
    return nmeaUsable() ? nmeaSource(nmeaPath(), parent) : nullptr;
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
            connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, &LocationService::sourceFailed);
        }
    }
    if (!m_source) {
        // Told on the next turn, as a source would, so the caller finishes its set-up first.
        Scheduler::sharedInstance()->post([this] { failed(QStringLiteral("no position source")); }, this);
        return;
    }
    m_source->startUpdates();
    waitForFix();
    // As a phone's service does, the last fix comes at once (a replayed log that has ended keeps
    // its last position).
    const QGeoPositionInfo last = m_source->lastKnownPosition();
    if (last.isValid())
        Scheduler::sharedInstance()->post([this, last] { positionUpdated(last); }, this);
}

// The source's own time-out is asked for with the same bound (a source that cannot read at all
// says so at once); the scheduler's keeps the bound on the program's clock. Whichever ends the wait
// first is the one failure of this start.
void LocationService::waitForFix()
{
    m_fixWait = std::make_unique<QObject>();
    m_source->requestUpdate(int(fixTimeout() * 1000));
    Scheduler::sharedInstance()->after(fixTimeout(), m_fixWait.get(), [this] { noFixInTime(); });
}

// The source's own time-out ends the wait for the first fix as the bound does.
void LocationService::sourceFailed(QGeoPositionInfoSource::Error error)
{
    if (error == QGeoPositionInfoSource::UpdateTimeoutError)
        noFixInTime();
    else
        failed(errorText(error));
}

void LocationService::noFixInTime()
{
    if (!m_fixWait)
        return;
    // Ended from its own time-out task: the context goes after the task has run.
    m_fixWait.release()->deleteLater();
    failed(errorText(QGeoPositionInfoSource::UpdateTimeoutError));
}

void LocationService::stopUserLocationService()
{
    if (!m_running)
        return;
    m_running = false;
    m_fixWait.reset();
    if (m_source)
        m_source->stopUpdates();
}

void LocationService::positionUpdated(const QGeoPositionInfo& info)
{
    m_fixWait.reset();
    if (m_running && m_delegate)
        m_delegate->didUpdateUserLocation(info);
}

void LocationService::failed(const QString& error)
{
    if (m_running && m_delegate)
        m_delegate->didFailToLocateUserWithError(error);
}
