/*
 * Runs callbacks through QtScheduler and watches the local flags and counters they change while
 * waitUntil lets the event loop turn. To show that something does not happen, a test schedules a
 * one-shot sentinel at 0.1 s, ten times the 0.01 s interval under test, and looks at the counter
 * once it has fired. The callbacks capture locals by reference, so those must outlive the wait.
 */
#include "platform/Scheduler.h"

#include "support/TestSupport.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

// The production scheduler on the real event loop; only whether and in what order things fire.
class QtSchedulerTest : public ::testing::Test
{
protected:
    QtScheduler scheduler;
};

TEST_F(QtSchedulerTest, PostRunsOnTheNextTurn)
{
    bool ran = false;
    scheduler.post([&] { ran = true; });
    // Checked before the event loop has turned: post() must not run the task inside the call.
    EXPECT_FALSE(ran);
    EXPECT_TRUE(waitUntil([&] { return ran; }));
}

TEST_F(QtSchedulerTest, AfterFiresOnce)
{
    int fires = 0;
    bool sentinel = false;
    scheduler.after(0.01, nullptr, [&] { ++fires; });
    scheduler.after(0.1, nullptr, [&] { sentinel = true; });
    ASSERT_TRUE(waitUntil([&] { return sentinel; }));
    EXPECT_EQ(fires, 1);
}

TEST_F(QtSchedulerTest, DestroyedContextCancels)
{
    auto context = std::make_unique<QObject>();
    bool cancelledRan = false;
    bool sentinel = false;
    scheduler.after(0.01, context.get(), [&] { cancelledRan = true; });
    auto timer = scheduler.every(0.01, context.get(), [&] { cancelledRan = true; });
    scheduler.post([&] { cancelledRan = true; }, context.get());
    // No event loop has turned since the three tasks were scheduled, so all of them are still
    // pending when their context goes.
    context.reset();
    // The handle is invalid at once, without waiting for the event loop.
    EXPECT_FALSE(timer->isValid());
    scheduler.after(0.1, nullptr, [&] { sentinel = true; });
    ASSERT_TRUE(waitUntil([&] { return sentinel; }));
    EXPECT_FALSE(cancelledRan);
}

TEST_F(QtSchedulerTest, RepeatingTimerPausesResumesAndStops)
{
    int fires = 0;
    std::shared_ptr<RepeatingTimer> timer = scheduler.every(0.01, nullptr, [&] { ++fires; });
    ASSERT_TRUE(waitUntil([&] { return fires >= 3; }));

    timer->pause();
    EXPECT_TRUE(timer->isPaused());
    const int whilePaused = fires;
    bool sentinel = false;
    scheduler.after(0.1, nullptr, [&] { sentinel = true; });
    ASSERT_TRUE(waitUntil([&] { return sentinel; }));
    EXPECT_EQ(fires, whilePaused);

    timer->resume();
    // At least three more fires, so the timer repeats again and did not just deliver one late
    // tick.
    ASSERT_TRUE(waitUntil([&] { return fires > whilePaused + 2; }));

    timer->invalidate();
    // Invalidating is final: resuming afterwards must not bring the timer back.
    timer->resume();
    EXPECT_FALSE(timer->isValid());
    const int afterInvalidate = fires;
    sentinel = false;
    scheduler.after(0.1, nullptr, [&] { sentinel = true; });
    ASSERT_TRUE(waitUntil([&] { return sentinel; }));
    EXPECT_EQ(fires, afterInvalidate);
}

TEST_F(QtSchedulerTest, TaskMayDropTheLastHandleOfItsOwnTimer)
{
    std::shared_ptr<RepeatingTimer> timer;
    int fires = 0;
    timer = scheduler.every(0.01, nullptr, [&] {
        ++fires;
        // The lambda holds the variable by reference, not a share of the timer, so this drops the
        // last handle while the task is still running. The timer must survive until the task
        // returns and then fire no more.
        timer.reset();
    });
    ASSERT_TRUE(waitUntil([&] { return fires == 1; }));
    bool sentinel = false;
    scheduler.after(0.1, nullptr, [&] { sentinel = true; });
    ASSERT_TRUE(waitUntil([&] { return sentinel; }));
    EXPECT_EQ(fires, 1);
}

TEST_F(QtSchedulerTest, NowIsTheWallClock)
{
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = scheduler.now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, QDateTime::currentDateTime());
}

// Qt's coarse timers move a deadline by up to 5 % to a round moment of the monotonic clock, so a
// timer started 30 ms past a whole second fires about 30 ms early. The scheduler's timers keep
// their time: started at that moment, none fires before its interval.
TEST_F(QtSchedulerTest, TimersNeverFireEarly)
{
    // Position within the current second of the monotonic clock, in milliseconds.
    const auto phase = [] {
        QElapsedTimer now;
        now.start();
        return now.msecsSinceReference() % 1000;
    };
    // Two waits catch the moment the clock passes 30 ms. With the second alone, a test begun at
    // 700 ms would go straight on and miss the spot where early firing shows.
    ASSERT_TRUE(waitUntil([&] { return phase() < 30; }, 2000));
    ASSERT_TRUE(waitUntil([&] { return phase() >= 30; }, 2000));

    QElapsedTimer started;
    started.start();
    qint64 afterFired = -1;
    qint64 tickFired = -1;
    scheduler.after(2.0, nullptr, [&] { afterFired = started.elapsed(); });
    auto timer = scheduler.every(1.0, nullptr, [&] {
        // Keeps the first tick only; the timer may tick again near 2 s, before the one-shot has
        // fired, and would overwrite it.
        if (tickFired < 0)
            tickFired = started.elapsed();
    });
    ASSERT_TRUE(waitUntil([&] { return afterFired >= 0 && tickFired >= 0; }, 4000));
    timer->invalidate();
    EXPECT_GE(tickFired, 1000);
    EXPECT_GE(afterFired, 2000);
}
