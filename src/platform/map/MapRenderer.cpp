/*
 * Draws the map's layers through one camera, each layer by its own call. For tiles, tileSlots()
 * picks a whole zoom level and the rectangles on screen; where the loader gives no image, an
 * enlarged piece of a coarser tile is drawn, and failing that the grid stays visible. Lines are
 * gathered in m_line, which flushLine() strokes and empties, so one renderer paints one line at a
 * time.
 */
#include "platform/map/MapRenderer.h"

#include "platform/map/AnnotationView.h"
#include "platform/map/MapOverlay.h"
#include "platform/map/MapProjection.h"
#include "platform/map/MapTileSource.h"
#include "platform/map/OverlayView.h"
#include "platform/map/PointAnnotation.h"
#include "platform/map/TileLoader.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int tilePixels = 256;
// Parent tiles stand in for a missing tile this many levels up.
constexpr int standInLevels = 3;
// Points per stroke of a long line.
constexpr qsizetype strokePiece = 64;
// Labels and turned pictures may reach this far outside a marker's view.
constexpr double annotationReach = 200;

QRectF roundedRect(const QPointF& topLeft, const QPointF& bottomRight)
{
    // Neighbouring tiles round their shared corners to the same whole points, so neither gaps nor
    // overlaps show between them.
    return QRectF(QPointF(std::round(topLeft.x()), std::round(topLeft.y())),
        QPointF(std::round(bottomRight.x()), std::round(bottomRight.y())));
}

// Whether the segment's bounding box meets the rectangle (lines along an axis included).
bool reaches(const QPointF& from, const QPointF& to, const QRectF& rect)
{
    // A slanted segment may pass this test while missing the rectangle, which only costs a
    // needless stroke; a visible one is not lost. QRectF::intersects() would refuse boxes without
    // width or height.
    return std::min(from.x(), to.x()) <= rect.right() && std::max(from.x(), to.x()) >= rect.left()
        && std::min(from.y(), to.y()) <= rect.bottom() && std::max(from.y(), to.y()) >= rect.top();
}

void paintGrid(QPainter& painter, const MapCamera& camera)
{
    const QSizeF size = camera.viewSize();
    painter.fillRect(QRectF(QPointF(), size), MapRenderer::landColor());
    // Four lines per tile of the level drawn, so the grid moves and scales with the map.
    const double step = kMapWorldSize / std::exp2(MapRenderer::tileZoomLevel(camera.zoomLevel())) / 4;
    const MapRect visible = camera.visibleMapRect();
    painter.setPen(QPen(MapRenderer::gridColor(), 1));
    for (double x = std::floor(visible.left() / step) * step; x <= visible.right(); x += step) {
        // At one pixel per point, the added half centres the pen on a pixel column, which keeps
        // the line sharp.
        const double viewX = std::round(camera.toView(MapPoint(x, 0)).x()) + 0.5;
        painter.drawLine(QPointF(viewX, 0), QPointF(viewX, size.height()));
    }
    for (double y = std::floor(visible.top() / step) * step; y <= visible.bottom(); y += step) {
        const double viewY = std::round(camera.toView(MapPoint(0, y)).y()) + 0.5;
        painter.drawLine(QPointF(0, viewY), QPointF(size.width(), viewY));
    }
}

// A part of a tile a few levels up, enlarged, while the tile itself is not there.
bool paintStandIn(
    QPainter& painter, const MapRenderer::TileSlot& slot, const MapTileSource& source, const TileLoader& loader)
{
    // The nearest level comes first because it is the sharpest; the search ends at level 0, which
    // has no parent.
    for (int up = 1; up <= standInLevels && slot.zoom - up >= 0; ++up) {
        const int tiles = 1 << (slot.zoom - up);
        const int parentX = (slot.x >> up) % tiles;
        const QImage parent = loader.image(source.url(slot.zoom - up, parentX, slot.y >> up));
        if (parent.isNull())
            continue;
        const double part = double(parent.width()) / (1 << up);
        // The low bits of the slot's numbers choose the part within the parent. For column 13, row
        // 6 at level 4 and up = 2, the parent is (3, 1) and the part is column 1, row 2; in a
        // parent 256 pixels wide it starts at (64, 128) and is 64 wide.
        const QRectF from((slot.x & ((1 << up) - 1)) * part, (slot.y & ((1 << up) - 1)) * part, part, part);
        painter.drawImage(slot.rect, parent, from);
        return true;
    }
    return false;
}

} // namespace

int MapRenderer::tileZoomLevel(double zoomLevel)
{
    // Level 12.4 draws tiles of level 12 and 12.6 those of level 13, while 20.3 stays at 19.
    return std::clamp(int(std::lround(zoomLevel)), 0, MapTileSource::maxZoomLevel);
}

QList<MapRenderer::TileSlot> MapRenderer::tileSlots(const MapCamera& camera)
{
    const int zoom = tileZoomLevel(camera.zoomLevel());
    const int tiles = 1 << zoom;
    const double tileSize = kMapWorldSize / tiles;
    const MapRect visible = camera.visibleMapRect();
    // Columns may run below zero or past the last tile, because the map repeats sideways; rows are
    // held to the map's top and bottom.
    const int firstX = int(std::floor(visible.left() / tileSize));
    // A view ending exactly on a tile's edge does not take in the next tile: 3.0 tiles gives
    // column 2 as the last, 3.2 gives column 3.
    const int lastX = int(std::ceil(visible.right() / tileSize)) - 1;
    const int firstY = std::max(0, int(std::floor(visible.top() / tileSize)));
    const int lastY = std::min(tiles - 1, int(std::ceil(visible.bottom() / tileSize)) - 1);
    QList<TileSlot> cover;
    for (int y = firstY; y <= lastY; ++y) {
        for (int x = firstX; x <= lastX; ++x) {
            const QRectF rect = roundedRect(camera.toView(MapPoint(x * tileSize, y * tileSize)),
                camera.toView(MapPoint((x + 1) * tileSize, (y + 1) * tileSize)));
            // The remainder keeps its sign in C++, hence the second step: at level 2, column -1
            // gives -1, then 3. The rectangle keeps the unwrapped place, so the same tile can
            // appear twice in a wide view.
            cover.append(TileSlot { zoom, ((x % tiles) + tiles) % tiles, y, rect });
        }
    }
    const QPointF middle(camera.viewSize().width() / 2, camera.viewSize().height() / 2);
    // Squared distances sort like real ones without a root. The stable sort keeps tiles at equal
    // distance in row order, so the same camera gives the same order.
    std::stable_sort(cover.begin(), cover.end(), [middle](const TileSlot& a, const TileSlot& b) {
        const QPointF da = a.rect.center() - middle;
        const QPointF db = b.rect.center() - middle;
        return QPointF::dotProduct(da, da) < QPointF::dotProduct(db, db);
    });
    return cover;
}

void MapRenderer::paintBackground(
    QPainter& painter, const MapCamera& camera, const MapTileSource& source, const TileLoader& loader)
{
    paintGrid(painter, camera);
    if (!source.isEnabled())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const TileSlot& slot : tileSlots(camera)) {
        const QImage tile = loader.image(source.url(slot.zoom, slot.x, slot.y));
        if (!tile.isNull())
            painter.drawImage(slot.rect, tile);
        else
            paintStandIn(painter, slot, source, loader);
    }
    painter.restore();
}

void MapRenderer::paintOverlay(
    QPainter& painter, const MapCamera& camera, const MapOverlay& overlay, const OverlayView& view)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(view.strokeColor, view.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // A QPen of width 0 still draws a line one pixel wide, so a line without width needs NoPen.
    painter.setPen(view.lineWidth > 0 ? pen : QPen(Qt::NoPen));
    if (const auto* line = dynamic_cast<const MapPolyline*>(&overlay)) {
        paintPolyline(painter, camera, line->points(), view.lineWidth);
    } else if (const auto* circle = dynamic_cast<const MapCircle*>(&overlay)) {
        const MapRect bounds = circle->boundingMapRect();
        // An invalid fill colour means no fill; a solid brush made from it would paint black.
        painter.setBrush(view.fillColor.isValid() ? QBrush(view.fillColor) : QBrush(Qt::NoBrush));
        painter.drawEllipse(QRectF(camera.toView(bounds.topLeft()), camera.toView(bounds.bottomRight())));
    }
    painter.restore();
}

void MapRenderer::paintPolyline(
    QPainter& painter, const MapCamera& camera, const QList<MapPoint>& points, double lineWidth)
{
    if (points.size() < 2)
        return;
    // A stroke sticks out half its width from its line, so the view is widened before segments are
    // dropped: a width of 4 adds 6 points on each side.
    const double reach = lineWidth + 2;
    const QRectF clip(-reach, -reach, camera.viewSize().width() + 2 * reach, camera.viewSize().height() + 2 * reach);
    // Half a device pixel: closer points change nothing on screen.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    const double near = 0.5 / dpr;
    const double scale = camera.scale();
    // The camera's mapping is taken as one scale and one shift, which spares a toView() call for
    // each point of a long line.
    const QPointF shift = camera.toView(MapPoint(0, 0));
    m_line.clear();
    QPointF last;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF point(points[i].x() * scale + shift.x(), points[i].y() * scale + shift.y());
        if (!m_line.isEmpty()) {
            const bool lastPoint = i + 1 == points.size();
            // The comparison is with the last point kept, so small steps add up: at one pixel per
            // point, steps of 0.2 along an axis keep every third point. The final point is exempt
            // so that the line ends where it should.
            if (!lastPoint && std::abs(point.x() - last.x()) < near && std::abs(point.y() - last.y()) < near)
                continue;
            // A segment wholly outside ends the run at the last point and a new run starts at this
            // one. Along a stretch outside the view, runs hold a single point, which flushLine()
            // discards.
            if (!reaches(last, point, clip))
                flushLine(painter);
        }
        m_line.append(point);
        last = point;
    }
    flushLine(painter);
}

void MapRenderer::flushLine(QPainter& painter)
{
    if (m_line.size() < 2) {
        m_line.clear();
        return;
    }
    // Stroking a long line that crosses itself in one go costs far more than in short pieces.
    // With round caps and joins the pieces meet seamlessly; a see-through line is drawn whole so
    // its pieces do not darken where they meet.
    const qsizetype piece = painter.pen().color().alpha() == 255 ? strokePiece : m_line.size();
    // Each piece takes one point more than the step, so it ends where the next begins: 130 points
    // give 0 to 64, 64 to 128 and 128 to 129. The condition avoids a final piece of one point.
    for (qsizetype first = 0; first + 1 < m_line.size(); first += piece)
        painter.drawPolyline(m_line.constData() + first, int(std::min(piece + 1, m_line.size() - first)));
    m_line.clear();
}

void MapRenderer::paintAnnotation(QPainter& painter, const MapCamera& camera, const AnnotationView& view)
{
    const QRectF frame = view.frameAt(camera.toViewNearest(view.annotation()->mapPoint()));
    const QRectF reach = frame.adjusted(-annotationReach, -annotationReach, annotationReach, annotationReach);
    // The margin also lets a frame without size pass, which intersects() would otherwise refuse.
    if (!reach.intersects(QRectF(QPointF(), camera.viewSize())))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The marker's view paints in its own points, so the origin moves to its corner.
    painter.translate(frame.topLeft());
    view.paint(painter);
    painter.restore();
}

void MapRenderer::paintAttribution(QPainter& painter, const QRectF& uncovered)
{
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(10);
    // The font must be set before measuring, since fontMetrics() follows the painter's current
    // font.
    painter.setFont(font);
    const QString text = MapTileSource::attributionText();
    const QSizeF textSize = painter.fontMetrics().boundingRect(text).size() + QSizeF(8, 2);
    // In the corner of what the user sees, not under a bar over the map.
    const QRectF box(uncovered.right() - textSize.width(), uncovered.bottom() - textSize.height(), textSize.width(),
        textSize.height());
    painter.fillRect(box, QColor(255, 255, 255, 200));
    painter.setPen(QColor(40, 40, 40));
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}
