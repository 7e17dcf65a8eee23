/*
 * Holds the state that map views and searches share. The tile loader is made together with the
 * manager, but the search back end only at the first services() call, so one installed before that
 * call is used from the start.
 */
#include "platform/map/MapManager.h"

#include "platform/ProcessWide.h"
#include "platform/map/HttpMapServices.h"
#include "platform/map/TileLoader.h"

#include <QCoreApplication>
#include <QRegularExpression>

MapManager* MapManager::sharedInstance()
{
    static ProcessWide<MapManager> instance([] { return new MapManager; });
    return instance.get();
}

MapManager::MapManager()
    : m_tileLoader(new TileLoader(this))
{
}

MapManager::~MapManager() = default;

bool MapManager::start(const QString& key)
{
    static const QRegularExpression wellFormed(QStringLiteral("^[A-Za-z0-9_-]{1,128}$"));
    // A refused key leaves the earlier key and the started state as they were.
    if (!wellFormed.match(key).hasMatch())
        return false;
    m_key = key;
    m_started = true;
    return true;
}

void MapManager::setSettings(const MapSettings& settings)
{
    m_settings = settings;
    emit settingsChanged();
}

MapServiceBackend* MapManager::services()
{
    if (!m_services)
        m_services = std::make_unique<HttpMapServices>();
    return m_services.get();
}

void MapManager::setServices(std::unique_ptr<MapServiceBackend> services)
{
    // This destroys the previous back end, so pointers taken from services() before must not be
    // used afterwards. After a null, the next services() call creates the HTTP one.
    m_services = std::move(services);
}

QByteArray MapManager::userAgent()
{
    return QCoreApplication::applicationName().toUtf8() + '/' + QCoreApplication::applicationVersion().toUtf8() + " Qt/"
        + qVersion();
}
