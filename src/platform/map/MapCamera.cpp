#include "platform/map/MapCamera.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double unitZoomLevel = 20; // where one map point is one point of the view

} // namespace

MapCamera::MapCamera(const MapPoint& center, double zoomLevel, const QSizeF& viewSize)
    : m_center(center)
    , m_zoom(zoomLevel)
    , m_viewSize(viewSize)
    , m_scale(std::exp2(zoomLevel - unitZoomLevel))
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
