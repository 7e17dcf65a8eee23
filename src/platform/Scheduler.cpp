/*
 * Maps delays and repeating work onto Qt timers and queued calls, behind a process-wide scheduler
 * that can be replaced. The shared pointer returned by every owns the repeating timer: when the
 * last reference goes, the firing stops. Work given a context is dropped once that object is
 * destroyed.
 */
#include "platform/Scheduler.h"

#include "platform/ProcessWide.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// Rounds to the nearest millisecond: 0.0126 s becomes 12.6, then 13.1, and is cut to 13. Zero and
// negative delays become 0.
int toMilliseconds(double seconds)
{
    return seconds <= 0 ? 0 : static_cast<int>(seconds * 1000.0 + 0.5);
}

class QtRepeatingTimer final : public RepeatingTimer, public std::enable_shared_from_this<QtRepeatingTimer>
{
public:
    QtRepeatingTimer(int intervalMs, QObject* context, Scheduler::Task fn)
        : m_fn(std::move(fn))
        , m_context(context)
        , m_hasContext(context != nullptr)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(intervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { fire(); });
        if (context)
            m_contextConnection = QObject::connect(context, &QObject::destroyed, [this] { invalidate(); });
        m_timer.start();
    }
    // The destroyed handler captures this, so it must be cut when the timer goes before its
    // context.
    ~QtRepeatingTimer() override { QObject::disconnect(m_contextConnection); }

    void pause() override
    {
        if (!m_valid)
            return;
        m_paused = true;
        m_timer.stop();
    }

    void resume() override
    {
        if (!m_valid)
            return;
        m_paused = false;
        m_timer.start();
        // The extra fire holds a weak pointer so that it does not prolong the timer's life. A
        // pause before it runs cancels it, and fire itself rejects an invalidated timer.
        std::weak_ptr<QtRepeatingTimer> weak = weak_from_this();
        QTimer::singleShot(0, [weak] {
            if (auto self = weak.lock(); self && !self->m_paused)
                self->fire();
        });
    }

    void invalidate() override
    {
        m_valid = false;
        m_timer.stop();
        QObject::disconnect(m_contextConnection);
    }

    bool isValid() const override { return m_valid; }
    bool isPaused() const override { return m_paused; }

private:
    void fire()
    {
        // A QPointer turns null when its object dies, which looks the same as having been given no
        // context; m_hasContext tells the two apart.
        if (!m_valid || (m_hasContext && !m_context))
            return;
        auto keepAlive = shared_from_this();  // the task may drop the last outside reference
        m_fn();
    }

    QTimer m_timer;
    Scheduler::Task m_fn;
    QPointer<QObject> m_context;
    bool m_hasContext;
    bool m_valid = true;
    bool m_paused = false;
    QMetaObject::Connection m_contextConnection;
};

// Shared by the getter and the setter: a scheduler installed before the first get fills the slot,
// and no QtScheduler is made.
ProcessWide<Scheduler>& instanceSlot()
{
    static ProcessWide<Scheduler> slot([]() -> Scheduler* { return new QtScheduler; });
    return slot;
}

} // namespace

Scheduler* Scheduler::sharedInstance()
{
    return instanceSlot().get();
}

void Scheduler::setSharedInstance(std::unique_ptr<Scheduler> scheduler)
{
    instanceSlot().set(std::move(scheduler));
}

void Scheduler::post(Task fn, QObject* context)
{
    QObject* receiver = context ? context : QCoreApplication::instance();
    // Queued even when the caller is already on the receiver's thread, so fn does not run inside
    // post.
    QMetaObject::invokeMethod(receiver, std::move(fn), Qt::QueuedConnection);
}

// Precise timers: Qt's default coarse ones may fire 5 % early, and from 20 s on snap to whole seconds.
void QtScheduler::after(double seconds, QObject* context, Task fn)
{
    if (context)
        QTimer::singleShot(toMilliseconds(seconds), Qt::PreciseTimer, context, std::move(fn));
    else
        QTimer::singleShot(toMilliseconds(seconds), Qt::PreciseTimer, std::move(fn));
}

std::shared_ptr<RepeatingTimer> QtScheduler::every(double seconds, QObject* context, Task fn)
{
    return std::make_shared<QtRepeatingTimer>(toMilliseconds(seconds), context, std::move(fn));
}

QDateTime QtScheduler::now() const
{
    return QDateTime::currentDateTime();
}
