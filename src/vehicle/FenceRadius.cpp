/*
 * Steps and parses radii, clamping the results: plus(4950) gives 5000 and minus(250) gives 200.
 */
#include "vehicle/FenceRadius.h"

#include "vehicle/MapScreenRules.h"

#include <algorithm>

namespace FenceRadius {

float clamp(float radius)
{
    return std::clamp(radius, kMinimum, kMaximum);
}

float minus(float radius)
{
    return clamp(radius - kStep);
}

float plus(float radius)
{
    return clamp(radius + kStep);
}

float fromText(const QString& text)
{
    return clamp(MapScreenRules::floatValue(text));
}

} // namespace FenceRadius
