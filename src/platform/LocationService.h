#pragma once
// The map platform's phone-location service: start, stop, and a delegate told of each fix and of a
// failure. A desktop's phone position comes from an NMEA source when one is named (a log replayed
// in real time, or a GPS receiver's serial device), else from Qt Positioning's default source
// where the desktop runs one (GeoClue on Linux); with neither the delegate hears a failure at once.
// Tests script the phone's position with setSourceFactory.

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QObject>
#include <QPointer>

#include <functional>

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
    static void setNmeaSource(const QString& path);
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

    QPointer<QGeoPositionInfoSource> m_source;
    LocationServiceDelegate* m_delegate = nullptr;
    bool m_running = false;
};
