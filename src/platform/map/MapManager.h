#pragma once
// The map platform's entry point: started once with the access key, it holds the service
// addresses, the shared tile loader and the search back end that the map views and searches use.

#include "platform/map/MapSettings.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class MapServiceBackend;
class TileLoader;

class MapManager : public QObject
{
    Q_OBJECT
public:
    static MapManager* sharedInstance();
    ~MapManager() override;

    // Keeps a well-formed key (letters, digits, "-" and "_"); false for anything else.
    bool start(const QString& key);
    bool isStarted() const { return m_started; }
    QString key() const { return m_key; }

    const MapSettings& settings() const { return m_settings; }
    void setSettings(const MapSettings& settings);

    // The searches' back end: the services over HTTP unless a test installs a scripted one.
    MapServiceBackend* services();
    void setServices(std::unique_ptr<MapServiceBackend> services);

    TileLoader* tileLoader() const { return m_tileLoader; }

    // "<application>/<version> Qt/<version>", sent with every request of the platform.
    static QByteArray userAgent();

signals:
    void settingsChanged();

private:
    MapManager();

    bool m_started = false;
    QString m_key;
    MapSettings m_settings;
    std::unique_ptr<MapServiceBackend> m_services;
    TileLoader* m_tileLoader;
};
