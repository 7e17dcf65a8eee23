/*
 * Renders one map tile by painting layers back to front: land colour, blocks, grain for the aerial
 * style, then roads and names. TileFrame turns latitude and longitude into pixels relative to the
 * tile's corner, and the painting functions share that frame and draw in 256-pixel units, which
 * the painter scales up for dense screens. Shapes running past the tile are clipped by the image.
 * Random-looking choices come from mix, fed with block indexes or world pixel positions, so
 * neighbouring tiles rendered separately still agree along their seams.
 */
#include "TileRenderer.h"

#include "PngBytes.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace {

constexpr int minorRoadsFrom = 12;
constexpr int majorRoadsFrom = 9;
constexpr int labelsFrom = 16;
constexpr double majorWidthMetres = 28;
constexpr double minorWidthMetres = 13;
// A block is a park when its hash divides by 9, so about one block in nine.
constexpr int parkEvery = 9;
constexpr int lotsFrom = 15;
constexpr int lotsPerSide = 5;

// One colour set per style. A casing with alpha 0 also acts as a switch: paintRoads then skips the
// casing pass.
struct Palette
{
    QColor land;
    QColor park;
    QColor casing;
    QColor minor;
    QColor major;
    QColor text;
    QColor halo;
};

const Palette streets { { 242, 239, 233 }, { 205, 235, 176 }, { 201, 193, 179 }, { 255, 255, 255 }, { 249, 210, 156 },
    { 85, 85, 85 }, { 255, 255, 255 } };
const Palette aerial { { 63, 74, 54 }, { 52, 82, 45 }, { 0, 0, 0, 0 }, { 118, 118, 112 }, { 142, 139, 132 },
    { 250, 250, 250 }, { 30, 30, 30 } };
const QColor roofs[]
    = { { 90, 94, 79 }, { 107, 102, 86 }, { 78, 90, 65 }, { 117, 112, 95 }, { 89, 84, 73 }, { 120, 116, 108 } };

// Scrambles two numbers into 32 bits that depend on nothing else, so a block or pixel gets the
// same value in whichever tile it is drawn. The arguments are treated differently, so swapping
// them generally gives another result.
quint32 mix(qint64 a, qint64 b)
{
    quint64 h = quint64(a) * 0x9E3779B97F4A7C15ULL ^ (quint64(b) + 0x632BE59BD9B4E019ULL + (quint64(a) << 6));
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 32;
    return quint32(h);
}

// Pixels of the whole world at a level, the tile's own origin taken off.
class TileFrame
{
public:
    // The origin is multiplied as int: at level 20 the largest x is 2^20 - 1, and times 256 that
    // stays below 2^28.
    TileFrame(int zoom, int x, int y)
        : m_world(TileRenderer::tileSize * std::exp2(zoom))
        , m_originX(x * TileRenderer::tileSize)
        , m_originY(y * TileRenderer::tileSize)
        , m_zoom(zoom)
    {
    }

    double worldX(double lng) const { return (lng + 180.0) / 360.0 * m_world; }
    // Mercator latitude, with y growing southwards: the equator gives log(1) = 0 and so half the
    // world's height. The formula diverges at the poles, so lat must stay clear of ±90.
    double worldY(double lat) const
    {
        const double rad = qDegreesToRadians(lat);
        return (1.0 - std::log(std::tan(rad) + 1.0 / std::cos(rad)) / M_PI) / 2.0 * m_world;
    }
    QPointF at(double lat, double lng) const { return QPointF(worldX(lng) - m_originX, worldY(lat) - m_originY); }
    double pixelsFor(double metres, double lat) const
    {
        // The constant is the metres per pixel on the equator at level 0 with 256-pixel tiles.
        // Each level halves it and the cosine shrinks it away from the equator: at level 16 on the
        // equator a pixel is about 2.39 m, so a 28 m road is about 11.7 pixels wide.
        const double metresPerPixel = 156543.03392 * std::cos(qDegreesToRadians(lat)) / std::exp2(m_zoom);
        return metres / metresPerPixel;
    }
    double originX() const { return m_originX; }
    double originY() const { return m_originY; }
    int zoom() const { return m_zoom; }

private:
    double m_world;
    double m_originX;
    double m_originY;
    int m_zoom;
};

// Keeps the order of roads.roads(); callers treat neighbouring entries as the two sides of a
// block.
QList<double> crossings(const DemoRoads& roads, DemoRoads::Axis axis)
{
    QList<double> at;
    for (const DemoRoads::Road& road : roads.roads()) {
        if (road.axis == axis)
            at.append(road.at);
    }
    return at;
}

// Seen from above, a block is a patchwork of roofs with lanes between them.
void paintLots(QPainter& painter, const QRectF& block, quint32 seed)
{
    const double width = block.width() / lotsPerSide;
    const double height = block.height() / lotsPerSide;
    // Each lot is inset by half a lane on every side, so two neighbours leave one full lane of
    // land colour between them. In a 100 by 100 block the cells are 20 wide, the lane is 2.4 and
    // each roof is 17.6.
    const double lane = std::min(width, height) * 0.12;
    for (int i = 0; i < lotsPerSide; ++i) {
        for (int j = 0; j < lotsPerSide; ++j) {
            const QRectF lot(
                block.left() + i * width + lane / 2, block.top() + j * height + lane / 2, width - lane, height - lane);
            // i * lotsPerSide + j numbers the lots 0 to 24, so each lot has its own input to the
            // hash.
            painter.fillRect(lot, roofs[mix(seed, i * lotsPerSide + j) % std::size(roofs)]);
        }
    }
}

void paintBlocks(
    QPainter& painter, const DemoRoads& roads, const TileFrame& frame, const Palette& palette, bool satellite)
{
    const QList<double> rows = crossings(roads, DemoRoads::Axis::EastWest);
    const QList<double> columns = crossings(roads, DemoRoads::Axis::NorthSouth);
    for (qsizetype r = 0; r + 1 < rows.size(); ++r) {
        for (qsizetype c = 0; c + 1 < columns.size(); ++c) {
            // Hashing the block's indexes, not its pixels, keeps its look the same at every level
            // and in both styles.
            const quint32 h = mix(r, c);
            const bool park = h % parkEvery == 0;
            if (!park && !satellite)
                continue;
            // The top left corner takes row r + 1 because y falls as latitude rises; this counts
            // on both lists being in ascending order.
            const QRectF block(frame.at(rows[r + 1], columns[c]), frame.at(rows[r], columns[c + 1]));
            if (!block.intersects(QRectF(0, 0, TileRenderer::tileSize, TileRenderer::tileSize)))
                continue;
            // The remainder by 9 has already decided the park, so the roof is picked from the
            // quotient. Below level 15 a block is one flat roof colour instead of 25 lots.
            if (park || frame.zoom() < lotsFrom)
                painter.fillRect(block, park ? palette.park : roofs[h / parkEvery % std::size(roofs)]);
            else
                paintLots(painter, block, h);
        }
    }
}

// A faint grain that lines up across tiles, so the aerial look is not flat.
void addGrain(QImage& image, double originX, double originY)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The shift runs from -12 to 12 and is the same for all three channels, so it changes
            // brightness more than hue. The origin must be in image pixels, already multiplied by
            // the scale, or the pattern would break at the seams.
            const int delta = int(mix(qint64(originX) + x, qint64(originY) + y) % 25) - 12;
            const QRgb pixel = line[x];
            line[x] = qRgb(std::clamp(qRed(pixel) + delta, 0, 255), std::clamp(qGreen(pixel) + delta, 0, 255),
                std::clamp(qBlue(pixel) + delta, 0, 255));
        }
    }
}

QLineF roadLine(const DemoRoads& roads, const DemoRoads::Road& road, const TileFrame& frame)
{
    if (road.axis == DemoRoads::Axis::EastWest)
        return QLineF(frame.at(road.at, roads.west()), frame.at(road.at, roads.east()));
    return QLineF(frame.at(roads.south(), road.at), frame.at(roads.north(), road.at));
}

void paintRoads(QPainter& painter, const DemoRoads& roads, const TileFrame& frame, const Palette& palette)
{
    const double lat = (roads.south() + roads.north()) / 2;
    // The lower limits keep roads visible when zoomed out: at level 12 on the equator 28 m is only
    // 0.73 pixels, so 1.5 is used. One latitude serves the whole map, so a road's width does not
    // change from tile to tile.
    const double majorWidth = std::max(1.5, frame.pixelsFor(majorWidthMetres, lat));
    const double minorWidth = std::max(1.0, frame.pixelsFor(minorWidthMetres, lat));
    const bool minorShown = frame.zoom() >= minorRoadsFrom;
    // Casings first, so crossings join cleanly.
    for (int pass = 0; pass < 2; ++pass) {
        for (const DemoRoads::Road& road : roads.roads()) {
            if (!road.major && !minorShown)
                continue;
            const double width = road.major ? majorWidth : minorWidth;
            const bool casing = pass == 0;
            if (casing && palette.casing.alpha() == 0)
                continue;
            const QColor color = casing ? palette.casing : (road.major ? palette.major : palette.minor);
            // A casing is 2 pixels wider than its road, which leaves a 1-pixel rim on each side
            // once the second pass covers the middle.
            painter.setPen(QPen(color, casing ? width + 2 : width, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(roadLine(roads, road, frame));
        }
    }
}

void paintLabels(QPainter& painter, const DemoRoads& roads, const TileFrame& frame, const Palette& palette)
{
    QFont font;
    font.setPixelSize(12);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QList<double> rows = crossings(roads, DemoRoads::Axis::EastWest);
    const QList<double> columns = crossings(roads, DemoRoads::Axis::NorthSouth);
    // The margin of 100 pixels lets a name centred in the neighbouring tile reach into this one,
    // so that both tiles draw their part of it.
    const QRectF tile(-100, -100, TileRenderer::tileSize + 200, TileRenderer::tileSize + 200);
    for (const DemoRoads::Road& road : roads.roads()) {
        const bool rowRoad = road.axis == DemoRoads::Axis::EastWest;
        const QList<double>& across = rowRoad ? columns : rows;
        // At the first level every other block carries the name in its middle; closer in, every
        // block, then two, four... per block, so a name stays in sight.
        const int perBlock = frame.zoom() > labelsFrom ? 1 << (frame.zoom() - labelsFrom - 1) : 1;
        const qsizetype everyBlocks = frame.zoom() > labelsFrom ? 1 : 2;
        // At level 16 the starting block follows the road's parity, so names on roads with odd and
        // even indexes are staggered. Level 17 has one name per block, and level 18 has two, at
        // 0.25 and 0.75 of the block.
        for (qsizetype k = everyBlocks == 2 ? (road.index & 1) : 0; k + 1 < across.size(); k += everyBlocks) {
            for (int part = 0; part < perBlock; ++part) {
                const double along = across[k] + (across[k + 1] - across[k]) * (part + 0.5) / perBlock;
                const QPointF centre = rowRoad ? frame.at(road.at, along) : frame.at(along, road.at);
                if (!tile.contains(centre))
                    continue;
                QPainterPath text;
                const double width = metrics.horizontalAdvance(road.name);
                text.addText(-width / 2, metrics.ascent() / 2 - 1, font, road.name);
                painter.save();
                // Moving to the centre before turning makes the name rotate about its own middle;
                // names on north-south roads read upwards.
                painter.translate(centre);
                if (!rowRoad)
                    painter.rotate(-90);
                // The halo goes first, so the fill covers its inner half and the letters keep
                // their full weight.
                painter.strokePath(text, QPen(palette.halo, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                painter.fillPath(text, palette.text);
                painter.restore();
            }
        }
    }
}

} // namespace

// Only a reference is kept, so the roads must outlive the renderer.
TileRenderer::TileRenderer(const DemoRoads& roads)
    : m_roads(roads)
{
}

QImage TileRenderer::render(Style style, int zoom, int x, int y, int scale) const
{
    const bool satellite = style == Style::Satellite;
    const Palette& palette = satellite ? aerial : streets;
    const TileFrame frame(zoom, x, y);
    QImage image(tileSize * scale, tileSize * scale, QImage::Format_RGB32);
    image.fill(palette.land);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        paintBlocks(painter, m_roads, frame, palette, satellite);
    }
    // The grain writes straight to the pixels, so the first painter has to be finished by now.
    // Running it before the roads and names keeps those free of grain.
    if (satellite)
        addGrain(image, frame.originX() * scale, frame.originY() * scale);
    // A new painter starts without a transformation, so the scale has to be set again.
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    if (zoom >= majorRoadsFrom)
        paintRoads(painter, m_roads, frame, palette);
    // Text needs a QGuiApplication. The cast gives null for a plain core application and for none
    // at all, and the tile is then drawn without names.
    if (zoom >= labelsFrom && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        paintLabels(painter, m_roads, frame, palette);
    return image;
}

QByteArray TileRenderer::png(Style style, int zoom, int x, int y, int scale) const
{
    return pngBytes(render(style, zoom, x, y, scale));
}
