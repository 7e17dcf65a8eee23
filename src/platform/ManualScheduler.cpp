/*
 * Keeps a clock that moves only when told to, and runs tasks from a queue ordered by due time and
 * then by a rising id. advance() steps the clock from one due task to the next and lets Qt deliver
 * its posted events in between, so chains of timers and events play out in order without real
 * waiting. A repeating timer's handle and the queue share one entry, through which the handle
 * pauses, resumes or ends the task. The handle refers to the scheduler weakly and may outlive it.
 */
#include "platform/ManualScheduler.h"

#include <QCoreApplication>
#include <QEvent>

struct ManualScheduler::Entry
{
    Task fn;
    // Turns null when the context is destroyed. The flag below tells that case from a task that
    // never had a context and so stays live.
    QPointer<QObject> context;
    bool hasContext = false;
    qint64 intervalMs = 0;  // 0 for a one-shot task
    bool valid = true;
    bool paused = false;
    // The id under which the entry is queued, or -1 when it is not queued.
    qint64 queuedId = -1;

    bool live() const { return valid && (!hasContext || context); }
};

class ManualRepeatingTimer final : public RepeatingTimer
{
public:
    ManualRepeatingTimer(std::weak_ptr<ManualScheduler*> scheduler, std::shared_ptr<ManualScheduler::Entry> entry)
        : m_scheduler(std::move(scheduler))
        , m_entry(std::move(entry))
    {
    }
    // Dropping the last reference to the handle ends the timer, so the caller must keep it for as
    // long as the task should repeat.
    ~ManualRepeatingTimer() override { invalidate(); }

    void pause() override
    {
        if (!m_entry->valid)
            return;
        // The entry leaves the queue, so advance() needs no check for paused tasks.
        m_entry->paused = true;
        if (ManualScheduler* scheduler = clock())
            scheduler->unschedule(m_entry->queuedId);
    }

    // Due at the current time: it fires on the next advance, even advance(0).
    void resume() override
    {
        if (!m_entry->valid)
            return;
        m_entry->paused = false;
        if (ManualScheduler* scheduler = clock()) {
            // A timer that was not paused is still queued; without this it would be queued twice
            // and fire twice per interval.
            scheduler->unschedule(m_entry->queuedId);
            scheduler->schedule(scheduler->m_nowMs, m_entry);
        }
    }

    void invalidate() override
    {
        if (!m_entry->valid)
            return;
        m_entry->valid = false;
        if (ManualScheduler* scheduler = clock())
            scheduler->unschedule(m_entry->queuedId);
    }

    bool isValid() const override { return m_entry->live(); }
    bool isPaused() const override { return m_entry->paused; }

private:
    ManualScheduler* clock() const
    {
        // Once the scheduler is gone this gives null, and the handle's calls change only the
        // entry.
        const std::shared_ptr<ManualScheduler*> scheduler = m_scheduler.lock();
        return scheduler ? *scheduler : nullptr;
    }

    std::weak_ptr<ManualScheduler*> m_scheduler;
    std::shared_ptr<ManualScheduler::Entry> m_entry;
};

ManualScheduler::ManualScheduler(const QDateTime& start)
    : m_nowMs(start.toMSecsSinceEpoch())
{
}

ManualScheduler::~ManualScheduler() = default;

void ManualScheduler::after(double seconds, QObject* context, Task fn)
{
    auto entry = std::make_shared<Entry>();
    entry->fn = std::move(fn);
    entry->context = context;
    entry->hasContext = context != nullptr;
    schedule(m_nowMs + qRound64(qMax(0.0, seconds) * 1000.0), entry);
}

std::shared_ptr<RepeatingTimer> ManualScheduler::every(double seconds, QObject* context, Task fn)
{
    auto entry = std::make_shared<Entry>();
    entry->fn = std::move(fn);
    entry->context = context;
    entry->hasContext = context != nullptr;
    // At least 1 ms, since an interval of 0 marks a one-shot task: 0.0004 seconds rounds to 0 and
    // becomes 1.
    entry->intervalMs = qMax<qint64>(1, qRound64(seconds * 1000.0));
    schedule(m_nowMs + entry->intervalMs, entry);
    return std::make_shared<ManualRepeatingTimer>(m_self, entry);
}

QDateTime ManualScheduler::now() const
{
    return QDateTime::fromMSecsSinceEpoch(m_nowMs);
}

void ManualScheduler::setNow(const QDateTime& time)
{
    // Runs nothing and leaves due times as they are; tasks that are now overdue run on the next
    // advance.
    m_nowMs = time.toMSecsSinceEpoch();
}

int ManualScheduler::pendingCount() const
{
    // Includes entries whose context has been destroyed, until advance() reaches and drops them.
    return static_cast<int>(m_queue.size());
}

QDateTime ManualScheduler::nextDueTime() const
{
    return m_queue.empty() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(m_queue.begin()->first.first);
}

void ManualScheduler::advance(double seconds)
{
    // With a timer every second, advance(2.5) fires it at 1 and 2, ends at 2.5 and leaves the next
    // firing at 3.
    const qint64 target = m_nowMs + qRound64(qMax(0.0, seconds) * 1000.0);
    processPostedEvents();
    while (!m_queue.empty() && m_queue.begin()->first.first <= target) {
        auto node = m_queue.begin();
        std::shared_ptr<Entry> entry = node->second;
        // The clock does not step back for an overdue task. If a 1-second timer was due at 1 and
        // the clock was set to 5, it fires once at 5 and is next due at 6; missed firings are not
        // made up.
        m_nowMs = qMax(m_nowMs, node->first.first);
        m_queue.erase(node);
        entry->queuedId = -1;
        if (!entry->live())
            continue;
        // Queued again before the task runs, so that a task pausing or ending its own timer finds
        // the entry and removes it.
        if (entry->intervalMs > 0)
            schedule(m_nowMs + entry->intervalMs, entry);
        Task task = entry->fn;  // a copy: the task may invalidate its own timer
        task();
        processPostedEvents();
    }
    m_nowMs = target;
    processPostedEvents();
}

qint64 ManualScheduler::schedule(qint64 dueMs, std::shared_ptr<Entry> entry)
{
    const qint64 id = ++m_nextId;
    // Set before the entry is moved into the queue. Ids only rise, so tasks due at the same
    // millisecond run in the order they were queued.
    entry->queuedId = id;
    m_queue.emplace(std::make_pair(dueMs, id), std::move(entry));
    return id;
}

void ManualScheduler::unschedule(qint64 id)
{
    if (id < 0)
        return;
    // The queue is ordered by due time first, so finding an id takes a walk through it.
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (it->first.second == id) {
            it->second->queuedId = -1;
            m_queue.erase(it);
            return;
        }
    }
}

void processPostedEvents()
{
    // Deferred deletions need a call of their own, as the plain one leaves them waiting outside an
    // event loop. Repeating the round picks up work that a deletion or a processed event has
    // posted in turn.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}
