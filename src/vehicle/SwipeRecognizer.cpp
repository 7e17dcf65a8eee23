/*
 * Watches the target's mouse events, remembers where a press began and judges the movement at the
 * release.
 */
#include "vehicle/SwipeRecognizer.h"

#include <QMouseEvent>
#include <QWidget>

namespace {

constexpr int swipeDistance = 50;

} // namespace

SwipeRecognizer::SwipeRecognizer(QWidget* target)
    : QObject(target)
    , m_target(target)
{
    target->installEventFilter(this);
}

bool SwipeRecognizer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_target)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        m_start = static_cast<QMouseEvent*>(event)->position().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const QPoint moved = static_cast<QMouseEvent*>(event)->position().toPoint() - m_start;
        // Moving 60 right and 59 down counts, 60 and 60 does not.
        if (moved.x() >= swipeDistance && qAbs(moved.y()) < moved.x())
            emit swipedRight();
    }
    // The event is never consumed, so the target still handles its own clicks.
    return false;
}
