#pragma once
// Paints the map's layers for a camera: tiles over a light grid, overlays, marker views and the
// tile attribution. Lines are taken to the view's points once per frame, dropping points that
// fall on the one before and stretches that lie wholly outside.

#include "platform/map/MapCamera.h"

#include <QColor>
#include <QList>
#include <QPolygonF>
#include <QString>

class AnnotationView;
class MapOverlay;
class MapTileSource;
class QPainter;
class TileLoader;
struct OverlayView;

class MapRenderer
{
public:
    struct TileSlot
    {
        int zoom = 0;
        int x = 0;
        int y = 0;
        QRectF rect; // in the view's points
    };

    // The tiles that cover the camera's view, the middle ones first.
    static QList<TileSlot> tileSlots(const MapCamera& camera);
    static int tileZoomLevel(double zoomLevel);
    // The plain background where no tile is shown, and its grid.
    static QColor landColor() { return QColor(242, 239, 233); }
    static QColor gridColor() { return QColor(222, 217, 208); }

    static void paintBackground(
        QPainter& painter, const MapCamera& camera, const MapTileSource& source, const TileLoader& loader);
    void paintOverlay(QPainter& painter, const MapCamera& camera, const MapOverlay& overlay, const OverlayView& view);
    static void paintAnnotation(QPainter& painter, const MapCamera& camera, const AnnotationView& view);
    static void paintAttribution(QPainter& painter, const QRectF& uncovered);

private:
    void paintPolyline(QPainter& painter, const MapCamera& camera, const QList<MapPoint>& points, double lineWidth);
    void flushLine(QPainter& painter);

    QPolygonF m_line;
};
