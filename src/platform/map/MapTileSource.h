#pragma once
// The tile addresses of one map type, from the settings' address template.

#include "platform/map/MapSettings.h"
#include "platform/map/MapTypes.h"

#include <QString>

class MapTileSource
{
public:
    // The deepest level the tile services cut; closer views enlarge its tiles.
    static constexpr int maxZoomLevel = 19;

    // pixelRatio: device pixels per point of the screen the tiles are shown on.
    MapTileSource(const MapSettings& settings, MapType type, double pixelRatio = 1);

    // An address is set and tiles are not switched off.
    bool isEnabled() const { return !m_template.isEmpty(); }
    QString url(int zoom, int x, int y) const;
    // The OpenStreetMap tile servers ask for their attribution to stay visible on the map.
    bool needsAttribution() const { return m_needsAttribution; }

    static QString attributionText();

private:
    QString m_template;
    QString m_typeName;
    QString m_density;
    bool m_needsAttribution = false;
};
