#pragma once
// Where the map looks: the map point at the middle of the view and the zoom level, for a view of
// a size. It maps between map points and the view's points.

#include "platform/map/MapTypes.h"

#include <QSizeF>

class MapCamera
{
public:
    static constexpr double minZoomLevel = 3;
    static constexpr double maxZoomLevel = 21;

    MapCamera() = default;
    MapCamera(const MapPoint& center, double zoomLevel, const QSizeF& viewSize);

    MapPoint center() const { return m_center; }
    double zoomLevel() const { return m_zoom; }
    QSizeF viewSize() const { return m_viewSize; }
    // Points of the view per map point.
    double scale() const { return m_scale; }

    QPointF toView(const MapPoint& point) const;
    MapPoint toMap(const QPointF& viewPoint) const;
    MapRect visibleMapRect() const;

    // The same view looking elsewhere; the level is kept within the limits and the centre on the world.
    MapCamera lookingAt(const MapPoint& center, double zoomLevel) const;
    // The camera that shows rect whole, as large as the view less padding on each side allows.
    MapCamera fitting(const MapRect& rect, double padding = 0) const;

private:
    MapPoint m_center { kMapWorldSize / 2, kMapWorldSize / 2 };
    double m_zoom = minZoomLevel;
    QSizeF m_viewSize;
    double m_scale = 0;
};
