#include "lock/LayerAnim.h"

#include "widgets/Animation.h"

#include <QVariant>
#include <QWidget>

#include <array>
#include <cmath>

namespace {

constexpr std::array<double, 8> kKeyFrames = {-16, 0, 16, 0, -16, 0, 16, 0};
// The widget's own x while it shakes, and which shake moves it now.
const char* const kRestingX = "shakeRestingX";
const char* const kShakeId = "shakeId";

} // namespace

namespace LayerAnim {

double shakeOffset(double progress)
{
    if (progress <= 0 || progress >= 1)
        return progress >= 1 ? 0 : kKeyFrames.front();
    const double swing = std::fmod(progress * kShakeRepeats, 1.0) * (kKeyFrames.size() - 1);
    const auto index = size_t(swing);
    const double fraction = swing - double(index);
    return kKeyFrames[index] + (kKeyFrames[index + 1] - kKeyFrames[index]) * fraction;
}

// A shake that starts while another runs takes over from the same resting place.
void shake(QWidget* layer)
{
    const int id = layer->property(kShakeId).toInt() + 1;
    layer->setProperty(kShakeId, id);
    if (!layer->property(kRestingX).isValid())
        layer->setProperty(kRestingX, layer->x());
    Animation::run(layer, kShakeSeconds * kShakeRepeats, [layer, id](double progress) {
        if (layer->property(kShakeId).toInt() != id)
            return;
        layer->move(layer->property(kRestingX).toInt() + qRound(shakeOffset(progress)), layer->y());
        if (progress >= 1)
            layer->setProperty(kRestingX, QVariant());
    });
}

} // namespace LayerAnim
