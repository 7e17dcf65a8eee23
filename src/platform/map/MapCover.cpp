#include "platform/map/MapCover.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace MapCover {

namespace {

enum Edge { Top, Bottom, Left, Right };

// The edge of visible that the cover takes: the cheapest, or (next) the cheapest of the other
// orientation. Ties go to the sides. None for a cover outside the map or over its middle.
std::optional<std::pair<Edge, double>> edgeFor(const QRectF& visible, const QRectF& cover, bool next)
{
    const QRectF over = cover & visible;
    if (over.isEmpty() || (over.width() > visible.width() / 2 && over.height() > visible.height() / 2))
        return std::nullopt;
    const double fromTop = over.bottom() - visible.top();
    const double fromBottom = visible.bottom() - over.top();
    const double fromLeft = over.right() - visible.left();
    const double fromRight = visible.right() - over.left();
    const std::pair<Edge, double> side
        = fromRight <= fromLeft ? std::pair { Right, fromRight } : std::pair { Left, fromLeft };
    const std::pair<Edge, double> end
        = fromTop <= fromBottom ? std::pair { Top, fromTop } : std::pair { Bottom, fromBottom };
    const bool sideFirst = side.second <= end.second;
    return sideFirst != next ? side : end;
}

// The part left when each cover takes its edge; those whose edge is moved take their next one.
QRectF uncoveredWith(const QRectF& visible, const QList<QRectF>& covers, std::optional<Edge> moved)
{
    double cut[4] = { 0, 0, 0, 0 };
    for (const QRectF& cover : covers) {
        auto edge = edgeFor(visible, cover, false);
        if (edge && edge->first == moved)
            edge = edgeFor(visible, cover, true);
        if (edge)
            cut[edge->first] = std::max(cut[edge->first], edge->second);
    }
    const QRectF uncovered = visible.adjusted(cut[Left], cut[Top], -cut[Right], -cut[Bottom]);
    return uncovered.isValid() ? uncovered : QRectF(visible.center(), QSizeF(0, 0));
}

} // namespace

QRectF uncoveredRect(const QRectF& visible, const QList<QRectF>& covers)
{
    return uncoveredWith(visible, covers, std::nullopt);
}

QList<QRectF> uncoveredRects(const QRectF& visible, const QList<QRectF>& covers)
{
    QList<QRectF> rects { uncoveredRect(visible, covers) };
    for (const Edge moved : { Top, Bottom, Left, Right }) {
        const QRectF other = uncoveredWith(visible, covers, moved);
        if (!other.isEmpty() && !rects.contains(other))
            rects.append(other);
    }
    return rects;
}

} // namespace MapCover
