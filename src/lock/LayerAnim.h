#pragma once
// The sideways shake of a wrong entry: the widget swings 16 points left and right twice and comes
// back to where it stood.

class QWidget;

namespace LayerAnim {

// One swing lasts 0.1 s and is run twice.
constexpr double kShakeSeconds = 0.1;
constexpr int kShakeRepeats = 2;

void shake(QWidget* layer);
// The horizontal offset in points at progress 0 to 1 of the whole shake.
double shakeOffset(double progress);

} // namespace LayerAnim
