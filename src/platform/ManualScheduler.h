#pragma once
// A scheduler whose clock moves only when a test advances it, so a 60-second countdown
// or a 30-second guard runs in microseconds.

#include "platform/Scheduler.h"

#include <map>

class ManualScheduler final : public Scheduler
{
public:
    explicit ManualScheduler(const QDateTime& start = QDateTime(QDate(2024, 1, 15), QTime(9, 0)));
    ~ManualScheduler() override;

    void after(double seconds, QObject* context, Task fn) override;
    std::shared_ptr<RepeatingTimer> every(double seconds, QObject* context, Task fn) override;
    QDateTime now() const override;

    // Moves the clock forward, running every task that falls due, in time order.
    // Posted tasks (the real event loop) are processed before and between due tasks.
    void advance(double seconds);
    void setNow(const QDateTime& time);
    int pendingCount() const;
    // When the earliest queued task falls due; invalid when none is queued.
    QDateTime nextDueTime() const;

    struct Entry;

private:
    friend class ManualRepeatingTimer;
    qint64 schedule(qint64 dueMs, std::shared_ptr<Entry> entry);
    void unschedule(qint64 id);

    qint64 m_nowMs;
    qint64 m_nextId = 0;
    std::multimap<std::pair<qint64, qint64>, std::shared_ptr<Entry>> m_queue;  // (due, id) -> entry
    // What its timers hold of it: a timer may outlive the clock (a renewed one).
    std::shared_ptr<ManualScheduler*> m_self = std::make_shared<ManualScheduler*>(this);
};

// Runs the real event loop once, then lets queued events settle (used with ManualScheduler).
void processPostedEvents();
