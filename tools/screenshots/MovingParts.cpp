/*
 * Freezes running animations by pausing them and then setting their time, so the picture does not
 * depend on when it is taken.
 */
#include "MovingParts.h"

#include "vehicle/StatusStrip.h"

#include <QPropertyAnimation>
#include <QWidget>

namespace {

void holdMarquee(StatusStrip* strip)
{
    auto* marquee = strip->findChild<QPropertyAnimation*>(QString(), Qt::FindDirectChildrenOnly);
    if (!marquee || marquee->state() != QAbstractAnimation::Running)
        return;
    const int from = marquee->startValue().toRect().x();
    const int to = marquee->endValue().toRect().x();
    if (from <= to)
        return;
    // The text runs from the right edge to the left at an even speed.
    const double share = double(from - MovingParts::kMarqueeInset) / (from - to);
    marquee->pause();
    // With a run from 300 to -200 the share is 290 / 500 = 0.58, so a 10 second run is held at 5.8
    // seconds.
    marquee->setCurrentTime(qRound(marquee->duration() * qBound(0.0, share, 1.0)));
}

} // namespace

void MovingParts::holdStill(QWidget* window)
{
    for (StatusStrip* strip : window->findChildren<StatusStrip*>())
        holdMarquee(strip);
    // The marquees paused above no longer count as running, so this loop leaves them at their
    // inset.
    for (QAbstractAnimation* animation : window->findChildren<QAbstractAnimation*>()) {
        if (animation->loopCount() < 0 && animation->state() == QAbstractAnimation::Running) {
            animation->pause();
            animation->setCurrentTime(0);
        }
    }
}
