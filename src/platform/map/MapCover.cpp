#include "platform/map/MapCover.h"

#include <algorithm>

namespace MapCover {

QRectF uncoveredRect(const QRectF& visible, const QList<QRectF>& covers)
{
    double top = 0, bottom = 0, left = 0, right = 0;
    for (const QRectF& cover : covers) {
        const QRectF over = cover & visible;
        if (over.isEmpty() || (over.width() > visible.width() / 2 && over.height() > visible.height() / 2))
            continue;
        const double fromTop = over.bottom() - visible.top();
        const double fromBottom = visible.bottom() - over.top();
        const double fromLeft = over.right() - visible.left();
        const double fromRight = visible.right() - over.left();
        const double least = std::min({ fromTop, fromBottom, fromLeft, fromRight });
        if (fromRight == least)
            right = std::max(right, fromRight);
        else if (fromLeft == least)
            left = std::max(left, fromLeft);
        else if (fromTop == least)
            top = std::max(top, fromTop);
        else
            bottom = std::max(bottom, fromBottom);
    }
    const QRectF uncovered = visible.adjusted(left, top, -right, -bottom);
    return uncovered.isValid() ? uncovered : QRectF(visible.center(), QSizeF(0, 0));
}

} // namespace MapCover
