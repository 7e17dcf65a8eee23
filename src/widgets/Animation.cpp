/*
 * Each transition is an object of its own that repeats a step about 60 times a second and ends on
 * a separate one-shot timer. It belongs to the context, so destroying the context ends it without
 * calling done. Otherwise it deletes itself after the last step.
 */
#include "widgets/Animation.h"

#include "platform/Scheduler.h"

#include <QWidget>

namespace {

constexpr double frameInterval = 1.0 / 60.0;

// Rounds the offset, not the result: from 10 to 13 at 0.5 gives 12, and progress 1 gives exactly
// the target.
int interpolate(int from, int to, double progress)
{
    return from + qRound((to - from) * progress);
}

} // namespace

void Animation::run(QObject* context, double seconds, Step step, Done done)
{
    new Animation(context, seconds, std::move(step), std::move(done));
}

void Animation::moveTo(QWidget* widget, const QRect& target, double seconds, Done done)
{
    const QRect start = widget->geometry();
    run(
        widget, seconds,
        [widget, start, target](double progress) {
            widget->setGeometry(interpolate(start.x(), target.x(), progress),
                interpolate(start.y(), target.y(), progress), interpolate(start.width(), target.width(), progress),
                interpolate(start.height(), target.height(), progress));
        },
        std::move(done));
}

Animation::Animation(QObject* context, double seconds, Step step, Done done)
    : QObject(context)
    , m_seconds(seconds)
    , m_startMs(Scheduler::sharedInstance()->now().toMSecsSinceEpoch())
    , m_step(std::move(step))
    , m_done(std::move(done))
{
    Scheduler* scheduler = Scheduler::sharedInstance();
    m_frames = scheduler->every(frameInterval, this, [this] { frame(); });
    // The end lands exactly on the duration, not on the next frame.
    scheduler->after(seconds, this, [this] { finish(); });
}

void Animation::frame()
{
    const double elapsed = (Scheduler::sharedInstance()->now().toMSecsSinceEpoch() - m_startMs) / 1000.0;
    // A late frame is skipped, so progress 1 comes from finish() alone.
    if (elapsed < m_seconds)
        m_step(elapsed / m_seconds);
}

void Animation::finish()
{
    m_frames->invalidate();
    m_step(1.0);
    // Moved to a local because done may destroy the context, and this object with it.
    Done done = std::move(m_done);
    deleteLater();
    if (done)
        done();
}
