#pragma once
// Where the map looks: the map point at the middle of the view and the zoom level, for a view of
// a size. It maps between map points and the view's points.

#include "platform/map/MapTypes.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>

// A map point that must show together with the view's points round it (a marker's view, a call-out).
struct MapExtent
{
    MapPoint point;
    QRectF box; // in view points, relative to the point
};

class MapCamera
{
public:
    // Level 0 holds the whole world in one tile of the view's points.
    static constexpr double minZoomLevel = 0;
    static constexpr double maxZoomLevel = 21;

    MapCamera() = default;
    MapCamera(const MapPoint& center, double zoomLevel, const QSizeF& viewSize);

    MapPoint center() const { return m_center; }
    double zoomLevel() const { return m_zoom; }
    QSizeF viewSize() const { return m_viewSize; }
    // Points of the view per map point.
    double scale() const { return m_scale; }

    QPointF toView(const MapPoint& point) const;
    // The world repeats east and west: a marker shows at the copy of its point nearest the centre.
    QPointF toViewNearest(const MapPoint& point) const;
    MapPoint toMap(const QPointF& viewPoint) const;
    MapRect visibleMapRect() const;

    // The same view looking elsewhere; the level is kept within the limits and the centre on the world.
    MapCamera lookingAt(const MapPoint& center, double zoomLevel) const;
    // The same level moved the least so that rect (in the view's points) lies inside bounds, on each
    // axis where it fits.
    MapCamera bringing(const QRectF& rect, const QRectF& bounds) const;
    // The camera that shows rect whole, as large as the view less padding on each side allows.
    MapCamera fitting(const MapRect& rect, double padding = 0) const;
    // The closest camera that shows every extent whole inside area (a part of the view). Extents
    // at one point keep the zoom level; what cannot fit at any level is centred in area.
    MapCamera fitting(const QList<MapExtent>& extents, const QRectF& area) const;
    // The same for markers (their views' boxes) and the call-out open over one of them, with no
    // other marker under the call-out. The padding round the markers is given up where it alone
    // keeps them from showing clear; none where nothing does.
    std::optional<MapCamera> fittingClearOf(
        const MapExtent& callout, const QList<MapExtent>& markers, const QRectF& area, double padding) const;
    // Where markers and a call-out open over one of them show, at the copies of their points that lie
    // closest together: clear of each other in whichever area (parts of the view, the first the main
    // one) some level allows that; else all whole in the first area with a marker under the
    // call-out; else the call-out whole at the least level, turned towards the others. Without a
    // call-out, the markers fitted in the first area. padding: room round the markers, where it fits.
    MapCamera showing(const std::optional<MapExtent>& callout, const QList<MapExtent>& markers,
        const QList<QRectF>& areas, double padding) const;

private:
    // The zoom level of fitting(extents, area), and the camera at a level with the extents' middle
    // at the area's.
    double fittedZoom(const QList<MapExtent>& extents, const QRectF& area) const;
    MapCamera placing(const QList<MapExtent>& extents, const QRectF& area, double zoom) const;
    // The closest camera that shows every extent whole inside area, with the padding round the
    // markers where it fits; none where no level does.
    std::optional<MapCamera> fittingWhole(const QList<MapExtent>& markers, const std::optional<MapExtent>& callout,
        const QRectF& area, double padding) const;

    MapPoint m_center { kMapWorldSize / 2, kMapWorldSize / 2 };
    double m_zoom = minZoomLevel;
    QSizeF m_viewSize;
    double m_scale = 0;
};
