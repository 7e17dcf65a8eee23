#include "map/MapOverlayStyles.h"

#include "platform/map/MapOverlay.h"

namespace MapOverlayStyles {

namespace {

constexpr double kLineWidth = 3;

} // namespace

std::optional<OverlayView> viewFor(const MapOverlay* overlay)
{
    if (dynamic_cast<const MapPolyline*>(overlay))
        return OverlayView { QColor(0, 255, 0), kLineWidth, QColor() };
    if (dynamic_cast<const MapCircle*>(overlay)) {
        const QColor blue(14, 128, 250);
        QColor fill = blue;
        fill.setAlphaF(0.5);
        return OverlayView { blue, kLineWidth, fill };
    }
    return std::nullopt;
}

} // namespace MapOverlayStyles
