#pragma once
// The geo-fence radius in metres as the fence editor's slider holds it: 200 to 5000, stepped by
// 100 with the minus and plus buttons from wherever a drag left it.

#include <QString>

namespace FenceRadius {

constexpr float kMinimum = 200.0f;
constexpr float kMaximum = 5000.0f;
constexpr float kStep = 100.0f;
// The radius of a fence that the server does not have yet.
constexpr float kDefault = kMinimum;

float clamp(float radius);
float minus(float radius);
float plus(float radius);
// A stored radius text as the slider shows it; text that is not a number reads as 0, so 200.
float fromText(const QString& text);

} // namespace FenceRadius
