#include "platform/map/MapCamera.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

// Whether the extents' reach at the scale is no larger than the size.
bool within(const QList<MapExtent>& extents, const QSizeF& size, double scale)
{
    const QSizeF reached = reach(extents, scale).size();
    return reached.width() <= size.width() + 1e-9 && reached.height() <= size.height() + 1e-9;
}

double scaleAt(double zoomLevel)
{
    return std::exp2(zoomLevel - unitZoomLevel);
}

// x on the world's first copy.
double wrapped(double x)
{
    return x - std::floor(x / kMapWorldSize) * kMapWorldSize;
}

// The copies of the extents' points that lie closest together east to west: the world is cut at
// the widest gap between them (across its edge where that is the widest, where nothing moves).
QList<MapExtent> closestCopies(QList<MapExtent> extents)
{
    QList<double> xs;
    for (const MapExtent& extent : std::as_const(extents))
        xs.append(wrapped(extent.point.x()));
    std::sort(xs.begin(), xs.end());
    double widest = xs.first() + kMapWorldSize - xs.last();
    double start = xs.first();
    for (qsizetype i = 1; i < xs.size(); ++i) {
        if (xs[i] - xs[i - 1] > widest) {
            widest = xs[i] - xs[i - 1];
            start = xs[i];
        }
    }
    for (MapExtent& extent : extents) {
        const double x = wrapped(extent.point.x());
        extent.point.setX(x < start ? x + kMapWorldSize : x);
    }
    return extents;
}

// Each marker's box with room round it.
QList<MapExtent> padded(QList<MapExtent> markers, double room)
{
    for (MapExtent& marker : markers)
        marker.box.adjust(-room, -room, room, room);
    return markers;
}

// Each marker's box with room round its point: a single marker keeps its point in the middle.
QList<MapExtent> roomed(QList<MapExtent> markers, double room)
{
    for (MapExtent& marker : markers)
        marker.box |= QRectF(-room, -room, 2 * room, 2 * room);
    return markers;
}

// The scales (open, from 0) at which low < offset * scale < high: where a box lies across a
// bound on one axis.
struct ScaleRange
{
    double low = 0;
    double high = 0;
    bool contains(double scale) const { return scale > low * (1 + 1e-9) && scale < high * (1 - 1e-9); }
};

ScaleRange scalesBetween(double offset, double low, double high)
{
    if (offset == 0)
        return low < 0 && high > 0 ? ScaleRange { 0, HUGE_VAL } : ScaleRange {};
    const double a = low / offset, b = high / offset;
    return ScaleRange { std::max(0.0, std::min(a, b)), std::max(0.0, std::max(a, b)) };
}

// The scales at which the marker's box overlaps the call-out's, on both axes at once.
ScaleRange scalesUnder(const MapExtent& callout, const MapExtent& marker)
{
    const MapPoint offset = marker.point - callout.point;
    const ScaleRange x
        = scalesBetween(offset.x(), callout.box.left() - marker.box.right(), callout.box.right() - marker.box.left());
    const ScaleRange y
        = scalesBetween(offset.y(), callout.box.top() - marker.box.bottom(), callout.box.bottom() - marker.box.top());
    return ScaleRange { std::max(x.low, y.low), std::min(x.high, y.high) };
}

// The largest scale up to most, and not below least, at which no marker away from the call-out's
// own lies under it. A marker is clear at the ends of the range where it lies under it.
std::optional<double> clearScale(const MapExtent& callout, const QList<MapExtent>& markers, double least, double most)
{
    QList<ScaleRange> under;
    QList<double> candidates { most };
    for (const MapExtent& marker : markers) {
        const ScaleRange range = scalesUnder(callout, marker);
        if (marker.point == callout.point || range.low >= range.high)
            continue;
        under.append(range);
        candidates << range.low << range.high;
    }
    std::optional<double> best;
    for (const double scale : std::as_const(candidates)) {
        const bool clear
            = std::none_of(under.begin(), under.end(), [scale](const ScaleRange& r) { return r.contains(scale); });
        if (clear && scale >= least && scale <= most && (!best || scale > *best))
            best = scale;
    }
    return best;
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

QPointF MapCamera::toViewNearest(const MapPoint& point) const
{
    const double copies = std::round((m_center.x() - point.x()) / kMapWorldSize);
    return toView(MapPoint(point.x() + copies * kMapWorldSize, point.y()));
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

MapCamera MapCamera::bringing(const QRectF& rect, const QRectF& bounds) const
{
    const auto shift = [](double low, double high, double boundLow, double boundHigh) {
        if (high - low > boundHigh - boundLow + 0.5)
            return 0.0;
        return low < boundLow ? low - boundLow : (high > boundHigh ? high - boundHigh : 0.0);
    };
    const QPointF by(shift(rect.left(), rect.right(), bounds.left(), bounds.right()),
        shift(rect.top(), rect.bottom(), bounds.top(), bounds.bottom()));
    return lookingAt(m_center + by / m_scale, m_zoom);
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
    return placing(extents, area, fittedZoom(extents, area));
}

double MapCamera::fittedZoom(const QList<MapExtent>& extents, const QRectF& area) const
{
    const bool onePoint = std::all_of(
        extents.begin(), extents.end(), [&](const MapExtent& extent) { return extent.point == extents.first().point; });
    // The boxes alone may be larger than the area; they then get all the room there is.
    const QSizeF least = reach(extents, 0).size();
    const QSizeF room(std::max(area.width(), least.width()), std::max(area.height(), least.height()));
    const auto fits = [&](double zoom) { return within(extents, room, scaleAt(zoom)); };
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
    return zoom;
}

MapCamera MapCamera::placing(const QList<MapExtent>& extents, const QRectF& area, double zoom) const
{
    const double scale = scaleAt(zoom);
    const QPointF middle = reach(extents, scale).center();
    const QPointF offset = area.center() - QPointF(m_viewSize.width() / 2, m_viewSize.height() / 2);
    return lookingAt(MapPoint((middle.x() - offset.x()) / scale, (middle.y() - offset.y()) / scale), zoom);
}

std::optional<MapCamera> MapCamera::fittingClearOf(
    const MapExtent& callout, const QList<MapExtent>& markers, const QRectF& area, double padding) const
{
    if (area.isEmpty())
        return std::nullopt;
    for (const double room : { padding, 0.0 }) {
        const QList<MapExtent> extents = QList<MapExtent> { callout } + padded(markers, room);
        const double zoom = fittedZoom(extents, area);
        // Past the least level the extents no longer fit whole.
        if (!within(extents, area.size(), scaleAt(zoom)))
            continue;
        if (const std::optional<double> scale = clearScale(callout, markers, scaleAt(minZoomLevel), scaleAt(zoom)))
            return placing(extents, area, std::log2(*scale) + unitZoomLevel);
    }
    return std::nullopt;
}

std::optional<MapCamera> MapCamera::fittingWhole(
    const QList<MapExtent>& markers, const std::optional<MapExtent>& callout, const QRectF& area, double padding) const
{
    for (const double room : { padding, 0.0 }) {
        QList<MapExtent> extents = roomed(markers, room);
        if (callout)
            extents.append(*callout);
        const double zoom = fittedZoom(extents, area);
        if (within(extents, area.size(), scaleAt(zoom)))
            return placing(extents, area, zoom);
    }
    return std::nullopt;
}

MapCamera MapCamera::showing(const std::optional<MapExtent>& callout, const QList<MapExtent>& markers,
    const QList<QRectF>& areas, double padding) const
{
    if (markers.isEmpty() || areas.isEmpty() || areas.first().isEmpty())
        return *this;
    QList<MapExtent> near = closestCopies(callout ? QList<MapExtent> { *callout } + markers : markers);
    const std::optional<MapExtent> open = callout ? std::optional(near.takeFirst()) : std::nullopt;
    const QRectF& main = areas.first();
    if (!open)
        return fittingWhole(near, open, main, padding).value_or(fitting(roomed(near, padding), main));
    for (const QRectF& area : areas) {
        if (const std::optional<MapCamera> clear = fittingClearOf(*open, near, area, padding))
            return *clear;
    }
    if (const std::optional<MapCamera> whole = fittingWhole(near, open, main, padding))
        return *whole;
    // The car and its call-out come first; the others as near the area as the least level brings them.
    const MapCamera widest = placing(near + QList<MapExtent> { *open }, main, minZoomLevel);
    return widest.bringing(open->box.translated(widest.toViewNearest(open->point)), main);
}
