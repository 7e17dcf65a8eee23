#pragma once
// Draws the demo map's 256-pixel Web-Mercator tiles from its roads: a street map ("standard") and
// an aerial look ("satellite"). Road names are written from level 16 on when the program has fonts
// (a GUI application object).

#include "DemoRoads.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class TileRenderer
{
public:
    enum class Style { Standard, Satellite };
    static constexpr int tileSize = 256;
    static constexpr int maxZoom = 20;

    explicit TileRenderer(const DemoRoads& roads);

    // scale: 2 draws the same tile with twice the pixels each way, for dense screens.
    QImage render(Style style, int zoom, int x, int y, int scale = 1) const;
    // The tile as PNG.
    QByteArray png(Style style, int zoom, int x, int y, int scale = 1) const;

private:
    const DemoRoads& m_roads;
};
