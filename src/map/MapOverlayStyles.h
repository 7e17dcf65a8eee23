#pragma once
// How the shared map strokes and fills its lines and circles.

#include "platform/map/OverlayView.h"

#include <optional>

class MapOverlay;

namespace MapOverlayStyles {

// Lines are opaque green, circles a half-transparent blue with an opaque rim; anything else is
// not drawn.
std::optional<OverlayView> viewFor(const MapOverlay* overlay);

} // namespace MapOverlayStyles
