/*
 * Picks the stroke and fill from the overlay's runtime type, giving lines and circles the same
 * stroke width.
 */
#include "map/MapOverlayStyles.h"

#include "platform/map/MapOverlay.h"
#include "widgets/Theme.h"

namespace MapOverlayStyles {

namespace {

constexpr double kLineWidth = 3;

} // namespace

std::optional<OverlayView> viewFor(const MapOverlay* overlay)
{
    if (dynamic_cast<const MapPolyline*>(overlay))
        return OverlayView { QColor(0, 255, 0), kLineWidth, QColor() };
    if (dynamic_cast<const MapCircle*>(overlay)) {
        // A copy, so that halving the alpha leaves the rim's colour opaque.
        QColor fill = Theme::systemBlue;
        fill.setAlphaF(0.5);
        return OverlayView { Theme::systemBlue, kLineWidth, fill };
    }
    return std::nullopt;
}

} // namespace MapOverlayStyles
