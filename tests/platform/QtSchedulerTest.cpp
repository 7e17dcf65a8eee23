#include "platform/Scheduler.h"

#include "support/TestSupport.h"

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
    context.reset();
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
    ASSERT_TRUE(waitUntil([&] { return fires > whilePaused + 2; }));

    timer->invalidate();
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
