#pragma once
// The map platform's phone-location service: start, stop, and a delegate told of each fix and of a
// failure. A desktop's phone position comes from an NMEA source when one is named (a log replayed
// in real time, or a GPS receiver's serial device), else from Qt Positioning's default source
// where the desktop runs one (GeoClue on Linux); with neither the delegate hears a failure at once.
// A source that gives no fix within the fix time-out of a start is a failure too; a later fix still
// counts. Tests script the phone's position with setSourceFactory.

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class LocationServiceDelegate
{
public:
    virtual ~LocationServiceDelegate() = default;
    virtual void didUpdateUserLocation(const QGeoPositionInfo& location) = 0;
    virtual void didFailToLocateUserWithError(const QString& error) = 0;
};

class LocationService : public QObject
{
    Q_OBJECT
public:
    // Makes the position source, parented to the given object; null means the phone has none.
    using SourceFactory = std::function<QGeoPositionInfoSource*(QObject* parent)>;

    explicit LocationService(QObject* parent = nullptr);
    ~LocationService() override;

    // Replaces the process-wide source factory; an empty one restores the platform's default.
    static void setSourceFactory(SourceFactory factory);
    // The NMEA source of the default factory: a log file, or a receiver's device; empty: none.
    // Returns what makes the path unusable (empty when it is usable); an unusable one is no source.
    static QString setNmeaSource(const QString& path);
    // How long a start waits for the first fix before the delegate hears of a failure.
    static constexpr double kDefaultFixTimeoutSeconds = 15;
    static double fixTimeout();
    static void setFixTimeout(double seconds);
    // The default factory's source: the NMEA source when one is named, else the platform's.
    static QGeoPositionInfoSource* createSource(QObject* parent);

    void startUserLocationService();
    void stopUserLocationService();
    bool isRunning() const { return m_running; }

    // The delegate is only referenced; it clears itself before it goes.
    LocationServiceDelegate* delegate() const { return m_delegate; }
    void setDelegate(LocationServiceDelegate* delegate) { m_delegate = delegate; }

private:
    void positionUpdated(const QGeoPositionInfo& info);
    void failed(const QString& error);
    void sourceFailed(QGeoPositionInfoSource::Error error);
    void waitForFix();
    void noFixInTime();

    QPointer<QGeoPositionInfoSource> m_source;
    // Lives while a start waits for its first fix: the context of the time-out.
    std::unique_ptr<QObject> m_fixWait;
    LocationServiceDelegate* m_delegate = nullptr;
    bool m_running = false;
};
