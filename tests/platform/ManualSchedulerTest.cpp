/*
 * Checks a scheduler whose time moves when a test tells it to, so long intervals pass without real
 * waiting. Tasks write "label@seconds" into a log, which lets one list comparison cover what ran,
 * in which order and what the clock showed at that moment. One-off, repeating and posted tasks
 * share the same clock, and advance() runs whatever falls due on the way. A task can be tied to a
 * context object whose destruction cancels it.
 */
#include "platform/ManualScheduler.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class ManualSchedulerTest : public ::testing::Test
{
protected:
    // Seconds since the test's start at which something ran, with a label.
    void record(const QString& label) { m_log << QStringLiteral("%1@%2").arg(label).arg(elapsed()); }
    // Measured from the test's own start, as the clock is shared and its absolute time is unknown.
    // QString::arg prints 2.0 as "2", hence labels such as "a@2".
    double elapsed() const { return m_start.msecsTo(manualClock()->now()) / 1000.0; }
    // The time is read when the task runs, not when it is made, so the log shows the clock as the
    // task saw it.
    Scheduler::Task recorder(const QString& label)
    {
        return [this, label] { record(label); };
    }

    ManualScheduler* clock = manualClock();
    QDateTime m_start = manualClock()->now();
    QStringList m_log;
};

} // namespace

TEST_F(ManualSchedulerTest, AfterRunsOnceWhenDue)
{
    clock->after(2.0, nullptr, recorder("a"));
    // One millisecond short of the due time nothing runs; the next step lands exactly on 2 and
    // that counts as due.
    clock->advance(1.999);
    EXPECT_TRUE(m_log.isEmpty());
    clock->advance(0.001);
    clock->advance(10);
    EXPECT_EQ(m_log, QStringList({ "a@2" }));
    EXPECT_EQ(clock->pendingCount(), 0);
}

TEST_F(ManualSchedulerTest, EveryFiresAtEachIntervalWithTheClockAtItsDueTime)
{
    // The handle is kept because a repeating timer stops when its last handle goes.
    auto timer = clock->every(5.0, nullptr, recorder("t"));
    clock->advance(4.999);
    EXPECT_TRUE(m_log.isEmpty());
    // This single step ends at 20 and passes four due times. Each firing sees its own due time,
    // not the end of the step.
    clock->advance(15.001);
    EXPECT_EQ(m_log, QStringList({ "t@5", "t@10", "t@15", "t@20" }));
    EXPECT_DOUBLE_EQ(elapsed(), 20.0);
    EXPECT_TRUE(timer->isValid());
}

TEST_F(ManualSchedulerTest, DueTasksRunInTimeOrderThenInSchedulingOrder)
{
    clock->after(3.0, nullptr, recorder("late"));
    clock->after(1.0, nullptr, recorder("first"));
    clock->after(1.0, nullptr, recorder("second"));
    auto timer = clock->every(2.0, nullptr, recorder("tick"));
    clock->advance(4.0);
    // "first" and "second" are both due at 1 and keep the order in which they were queued. The
    // tick at 4 still runs, as the end of the step is included.
    EXPECT_EQ(m_log, QStringList({ "first@1", "second@1", "tick@2", "late@3", "tick@4" }));
}

TEST_F(ManualSchedulerTest, TaskScheduledByATaskRunsInTheSameAdvanceWhenDue)
{
    clock->after(1.0, nullptr, [this] {
        record("outer");
        // Delays count from the running task's time, 1: "now" is due at 1 and "later" at 3, both
        // within this advance, while "beyond" at 6 stays queued.
        clock->after(0.0, nullptr, recorder("now"));
        clock->after(2.0, nullptr, recorder("later"));
        clock->after(5.0, nullptr, recorder("beyond"));
    });
    clock->advance(3.0);
    EXPECT_EQ(m_log, QStringList({ "outer@1", "now@1", "later@3" }));
}

TEST_F(ManualSchedulerTest, PauseStopsFiringAndResumeFiresAtOnceThenKeepsTheInterval)
{
    auto timer = clock->every(5.0, nullptr, recorder("t"));
    clock->advance(5.0);
    timer->pause();
    EXPECT_TRUE(timer->isPaused());
    EXPECT_TRUE(timer->isValid());
    clock->advance(100.0);
    EXPECT_EQ(m_log, QStringList({ "t@5" }));

    timer->resume();
    EXPECT_FALSE(timer->isPaused());
    // Moves no time but runs what is due now: resume() made the timer due at once, at 105. The
    // next firing is then 5 seconds later, at 110, so 109.999 is still too early.
    clock->advance(0.0);
    clock->advance(4.999);
    EXPECT_EQ(m_log, QStringList({ "t@5", "t@105" }));
    clock->advance(0.001);
    EXPECT_EQ(m_log, QStringList({ "t@5", "t@105", "t@110" }));
}

TEST_F(ManualSchedulerTest, ResumeOfARunningTimerRestartsItsInterval)
{
    auto timer = clock->every(5.0, nullptr, recorder("t"));
    clock->advance(3.0);
    // At 3 seconds the timer was due at 5. Resuming fires it at 3 and counts anew from there, so
    // the next one comes at 8.
    timer->resume();
    clock->advance(7.0);
    EXPECT_EQ(m_log, QStringList({ "t@3", "t@8" }));
}

TEST_F(ManualSchedulerTest, InvalidatedTimerStaysSilentAndIgnoresPauseAndResume)
{
    auto timer = clock->every(1.0, nullptr, recorder("t"));
    timer->invalidate();
    // Neither call may bring the timer back or mark it paused; invalidation is final.
    timer->pause();
    timer->resume();
    clock->advance(10.0);
    EXPECT_TRUE(m_log.isEmpty());
    EXPECT_FALSE(timer->isValid());
    EXPECT_FALSE(timer->isPaused());
    EXPECT_EQ(clock->pendingCount(), 0);
}

TEST_F(ManualSchedulerTest, TaskInvalidatingItsOwnTimerStopsIt)
{
    // Declared before it is assigned, so the task can reach its own handle by reference.
    std::shared_ptr<RepeatingTimer> timer;
    int fires = 0;
    timer = clock->every(1.0, nullptr, [&] {
        // Invalidated from inside its third run, the timer must not be queued again once the task
        // returns, though seven more seconds pass.
        if (++fires == 3)
            timer->invalidate();
    });
    clock->advance(10.0);
    EXPECT_EQ(fires, 3);
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(clock->pendingCount(), 0);
}

TEST_F(ManualSchedulerTest, TaskPausingItsOwnTimerStopsItUntilResumed)
{
    std::shared_ptr<RepeatingTimer> timer;
    int fires = 0;
    timer = clock->every(1.0, nullptr, [&] {
        ++fires;
        // Pausing during the run has to hold after the task returns, so the rest of the advance
        // stays silent.
        timer->pause();
    });
    clock->advance(10.0);
    EXPECT_EQ(fires, 1);
    timer->resume();
    clock->advance(0.0);
    EXPECT_EQ(fires, 2);
}

TEST_F(ManualSchedulerTest, DestroyedContextCancelsTasksAndTimers)
{
    auto context = std::make_unique<QObject>();
    clock->after(1.0, context.get(), recorder("once"));
    auto timer = clock->every(1.0, context.get(), recorder("every"));
    clock->post(recorder("posted"), context.get());
    // The one-off, the repeating timer and the posted task are all still waiting here, and
    // destroying the context cancels the three together.
    context.reset();
    clock->advance(5.0);
    EXPECT_TRUE(m_log.isEmpty());
    EXPECT_FALSE(timer->isValid());
}

TEST_F(ManualSchedulerTest, ContextDestroyedByAnEarlierTaskCancelsLaterOnes)
{
    auto* context = new QObject;
    clock->after(1.0, nullptr, [&context] { delete context; });
    // Due at the same moment as the task that deletes its context, but queued after it, so the
    // context has to be checked right before a task runs and not once per advance.
    clock->after(1.0, context, recorder("same time"));
    clock->after(2.0, context, recorder("later"));
    clock->advance(3.0);
    EXPECT_TRUE(m_log.isEmpty());
}

TEST_F(ManualSchedulerTest, DroppingTheLastHandleStopsATimer)
{
    // The returned handle is dropped at once, so the timer is gone before its first firing.
    clock->every(1.0, nullptr, recorder("t"));
    clock->advance(5.0);
    EXPECT_TRUE(m_log.isEmpty());
}

TEST_F(ManualSchedulerTest, PostedTasksRunOnTheNextTurnInOrder)
{
    clock->post(recorder("a"));
    clock->post(recorder("b"));
    EXPECT_TRUE(m_log.isEmpty());
    // Posted tasks need a turn of the event loop, not a later time, so they are logged at 0.
    processPostedEvents();
    EXPECT_EQ(m_log, QStringList({ "a@0", "b@0" }));
}

TEST_F(ManualSchedulerTest, PostedTasksRunBeforeAndBetweenDueTasks)
{
    clock->after(1.0, nullptr, [this] {
        record("due");
        clock->post(recorder("posted by due"));
    });
    clock->after(2.0, nullptr, recorder("next due"));
    clock->post(recorder("posted"));
    clock->advance(2.0);
    // Posted work goes first at every stop: "posted" runs before the clock leaves 0, and "posted
    // by due" runs at 1 before it moves on to 2.
    EXPECT_EQ(m_log, QStringList({ "posted@0", "due@1", "posted by due@1", "next due@2" }));
}

TEST_F(ManualSchedulerTest, NowFollowsTheClock)
{
    const QDateTime start = clock->now();
    clock->advance(90.5);
    EXPECT_EQ(start.msecsTo(clock->now()), 90500);
    const QDateTime noon(QDate(2024, 6, 1), QTime(12, 0));
    // Jumps straight to a given date. Later tests don't mind, since they measure from their own
    // start.
    clock->setNow(noon);
    EXPECT_EQ(clock->now(), noon);
}

TEST_F(ManualSchedulerTest, NextDueTimeIsThatOfTheEarliestQueuedTask)
{
    // With nothing queued there is no due time, and an invalid date says so.
    EXPECT_FALSE(clock->nextDueTime().isValid());
    clock->after(3.0, nullptr, recorder("late"));
    auto timer = clock->every(1.5, nullptr, recorder("t"));
    EXPECT_EQ(m_start.msecsTo(clock->nextDueTime()), 1500);
    clock->advance(1.5);
    // The timer's second firing, 1.5 + 1.5, and the one-off now fall on the same moment.
    EXPECT_EQ(m_start.msecsTo(clock->nextDueTime()), 3000);
    timer->invalidate();
    // With the timer invalidated, just "late" is left; this step passes its due time and empties
    // the queue.
    clock->advance(3.0);
    EXPECT_FALSE(clock->nextDueTime().isValid());
}
