#include "platform/map/MapCamera.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double unitZoomLevel = 20; // where one map point is one point of the view

// How far the extents reach on the view at a scale: the least and the most x and y.
QRectF reach(const QList<MapExtent>& extents, double scale)
{
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    for (const MapExtent& extent : extents) {
        const QPointF at(extent.point.x() * scale, extent.point.y() * scale);
        left = std::min(left, at.x() + extent.box.left());
        right = std::max(right, at.x() + extent.box.right());
        top = std::min(top, at.y() + extent.box.top());
        bottom = std::max(bottom, at.y() + extent.box.bottom());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

double scaleAt(double zoomLevel)
{
    return std::exp2(zoomLevel - unitZoomLevel);
}

} // namespace

MapCamera::MapCamera(const MapPoint& center, double zoomLevel, const QSizeF& viewSize)
    : m_center(center)
    , m_zoom(zoomLevel)
    , m_viewSize(viewSize)
    , m_scale(scaleAt(zoomLevel))
{
}

QPointF MapCamera::toView(const MapPoint& point) const
{
    return QPointF((point.x() - m_center.x()) * m_scale + m_viewSize.width() / 2,
        (point.y() - m_center.y()) * m_scale + m_viewSize.height() / 2);
}

MapPoint MapCamera::toMap(const QPointF& viewPoint) const
{
    return MapPoint((viewPoint.x() - m_viewSize.width() / 2) / m_scale + m_center.x(),
        (viewPoint.y() - m_viewSize.height() / 2) / m_scale + m_center.y());
}

MapRect MapCamera::visibleMapRect() const
{
    return MapRect(toMap(QPointF(0, 0)), toMap(QPointF(m_viewSize.width(), m_viewSize.height())));
}

MapCamera MapCamera::lookingAt(const MapPoint& center, double zoomLevel) const
{
    const double x = std::fmod(std::fmod(center.x(), kMapWorldSize) + kMapWorldSize, kMapWorldSize);
    const double y = std::clamp(center.y(), 0.0, kMapWorldSize);
    return MapCamera(MapPoint(x, y), std::clamp(zoomLevel, minZoomLevel, maxZoomLevel), m_viewSize);
}

MapCamera MapCamera::fitting(const MapRect& rect, double padding) const
{
    const double width = m_viewSize.width() - 2 * padding;
    const double height = m_viewSize.height() - 2 * padding;
    if (width <= 0 || height <= 0 || (rect.width() <= 0 && rect.height() <= 0))
        return lookingAt(rect.center(), m_zoom);
    // The scale that fits both sides, as a zoom level.
    const double scale = std::min(
        rect.width() > 0 ? width / rect.width() : HUGE_VAL, rect.height() > 0 ? height / rect.height() : HUGE_VAL);
    return lookingAt(rect.center(), std::log2(scale) + unitZoomLevel);
}

MapCamera MapCamera::fitting(const QList<MapExtent>& extents, const QRectF& area) const
{
    if (extents.isEmpty() || area.isEmpty())
        return *this;
    const bool onePoint = std::all_of(extents.begin(), extents.end(),
        [&](const MapExtent& extent) { return extent.point == extents.first().point; });
    // The boxes alone may be larger than the area; they then get all the room there is.
    const QSizeF least = reach(extents, 0).size();
    const QSizeF room(std::max(area.width(), least.width()), std::max(area.height(), least.height()));
    const auto fits = [&](double zoom) {
        const QSizeF size = reach(extents, scaleAt(zoom)).size();
        return size.width() <= room.width() + 1e-9 && size.height() <= room.height() + 1e-9;
    };
    double zoom = m_zoom;
    if (!onePoint) {
        // The reach grows with the zoom level: the last level that fits.
        double low = minZoomLevel, high = maxZoomLevel;
        if (fits(high)) {
            low = high;
        } else {
            while (high - low > 1e-6) {
                const double middle = (low + high) / 2;
                (fits(middle) ? low : high) = middle;
            }
        }
        zoom = low;
    }
    const double scale = scaleAt(zoom);
    const QPointF middle = reach(extents, scale).center();
    const QPointF offset = area.center() - QPointF(m_viewSize.width() / 2, m_viewSize.height() / 2);
    return lookingAt(MapPoint((middle.x() - offset.x()) / scale, (middle.y() - offset.y()) / scale), zoom);
}
