/*
 * Builds tile addresses by filling in a template. The type name and density mark are fixed at
 * construction, so a change of settings, map type or screen needs a new object.
 */
#include "platform/map/MapTileSource.h"

#include <QUrl>

MapTileSource::MapTileSource(const MapSettings& settings, MapType type, double pixelRatio)
    : m_template(settings.tilesOff ? QString() : settings.tileUrl)
    , m_typeName(type == MapType::Satellite ? QStringLiteral("satellite") : QStringLiteral("standard"))
    , m_density(pixelRatio >= 1.5 ? QStringLiteral("@2x") : QString())
{
    // The leading dot in the suffix admits subdomains but not another domain whose name merely
    // ends the same way. An empty template has no host and so asks for no attribution.
    const QString host = QUrl(m_template).host().toLower();
    m_needsAttribution
        = host == QLatin1String("openstreetmap.org") || host.endsWith(QLatin1String(".openstreetmap.org"));
}

QString MapTileSource::url(int zoom, int x, int y) const
{
    QString address = m_template;
    address.replace(QLatin1String("{z}"), QString::number(zoom));
    address.replace(QLatin1String("{x}"), QString::number(x));
    address.replace(QLatin1String("{y}"), QString::number(y));
    address.replace(QLatin1String("{type}"), m_typeName);
    address.replace(QLatin1String("{r}"), m_density);
    return address;
}

QString MapTileSource::attributionText()
{
    return QStringLiteral("© OpenStreetMap contributors");
}
