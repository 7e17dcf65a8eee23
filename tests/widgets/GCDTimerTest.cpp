/*
 * Checks a countdown that reports once a second to a callback: the remaining seconds as text, then
 * a final tick with an empty text. The fixture starts it on the manual clock, and each report is
 * stored with the second it came at. The length is set after the start but before the first turn
 * of the event loop, when the first tick falls. The later tests cover lifetime: the countdown
 * keeps itself alive until its end, even without its starter or its listener.
 */
#include "widgets/GCDTimer.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One report of the countdown, stamped with the manual clock's time so that tests can check when
// it came as well as what it said.
struct Tick
{
    qint64 second; // since the start
    bool finished;
    QString text;
};

class GCDTimerTest : public ::testing::Test
{
protected:
    std::shared_ptr<GCDTimer> start()
    {
        // Taken before the countdown exists, so the first tick counts as second 0.
        m_start = manualClock()->now();
        return GCDTimer::startDCDTimerBlock(qApp, [this](bool finished, const QString& text) {
            m_ticks.push_back({ m_start.secsTo(manualClock()->now()), finished, text });
        });
    }

    // Runs the first turn, then the clock second by second.
    void runFor(int seconds)
    {
        processPostedEvents();
        for (int i = 0; i < seconds; ++i)
            manualClock()->advance(1.0);
    }

    // Runs one countdown and returns a copy of all ticks so far. The ticks are not cleared here,
    // so a test with several runs must clear them in between.
    std::vector<Tick> runCountdown(qint32 length, int seconds)
    {
        auto countdown = start();
        countdown->setTimeout(length);
        runFor(seconds);
        return m_ticks;
    }

    QDateTime m_start;
    std::vector<Tick> m_ticks;
};

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

TEST_F(GCDTimerTest, SixtySecondsCountDownFromSixtyToOneThenFinish)
{
    const auto ticks = runCountdown(60, 65);
    // Sixty texts at seconds 0 to 59 and the final tick at second 60. The five further seconds
    // show that nothing follows it.
    ASSERT_EQ(ticks.size(), 61u);
    for (int second = 0; second < 60; ++second) {
        EXPECT_EQ(ticks[second].second, second);
        EXPECT_FALSE(ticks[second].finished);
        EXPECT_EQ(ticks[second].text, twoDigits(60 - second));
    }
    EXPECT_EQ(ticks[60].second, 60);
    EXPECT_TRUE(ticks[60].finished);
    EXPECT_TRUE(ticks[60].text.isEmpty());
}

TEST_F(GCDTimerTest, LongerCountdownsShowSecondsWithinTheMinuteExceptAtWholeMinutes)
{
    struct Case
    {
        qint32 length;
        std::vector<std::pair<int, const char*>> textsAt; // second -> text
    };
    // The text is the remainder within the minute, except that a whole number of minutes is shown
    // in full. With 90 the first text is 90 - 60 = "30", second 29 has 61 left and shows "01", and
    // second 30 has 60 left and shows "60".
    const Case cases[] = {
        { 90, { { 0, "30" }, { 1, "29" }, { 29, "01" }, { 30, "60" }, { 31, "59" }, { 89, "01" } } },
        { 120, { { 0, "120" }, { 1, "59" }, { 59, "01" }, { 60, "60" }, { 61, "59" }, { 119, "01" } } },
        { 150, { { 0, "30" }, { 30, "120" }, { 90, "60" }, { 149, "01" } } },
    };
    for (const auto& c : cases) {
        m_ticks.clear();
        const auto ticks = runCountdown(c.length, c.length + 3);
        ASSERT_EQ(ticks.size(), static_cast<size_t>(c.length + 1)) << c.length;
        for (const auto& [second, text] : c.textsAt)
            EXPECT_EQ(ticks[second].text, QString::fromLatin1(text)) << c.length << " at " << second;
        EXPECT_TRUE(ticks.back().finished);
        EXPECT_EQ(ticks.back().second, c.length);
    }
}

// A countdown whose length was never set acts like one of length zero: the single tick at second 0
// is already the final one.
TEST_F(GCDTimerTest, LengthZeroOrNeverSetFinishesOnTheFirstTick)
{
    auto neverSet = start();
    runFor(5);
    ASSERT_EQ(m_ticks.size(), 1u);
    EXPECT_TRUE(m_ticks[0].finished);
    EXPECT_TRUE(m_ticks[0].text.isEmpty());
    EXPECT_EQ(m_ticks[0].second, 0);

    m_ticks.clear();
    const auto ticks = runCountdown(0, 5);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_TRUE(ticks[0].finished);
}

TEST_F(GCDTimerTest, LengthOneShowsOneThenFinishes)
{
    const auto ticks = runCountdown(1, 5);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_FALSE(ticks[0].finished);
    EXPECT_EQ(ticks[0].text, QStringLiteral("01"));
    EXPECT_EQ(ticks[0].second, 0);
    EXPECT_TRUE(ticks[1].finished);
    EXPECT_EQ(ticks[1].second, 1);
}

TEST_F(GCDTimerTest, NoTickBeforeTheNextTurn)
{
    auto countdown = start();
    countdown->setTimeout(3);
    EXPECT_TRUE(m_ticks.empty());
    processPostedEvents();
    ASSERT_EQ(m_ticks.size(), 1u);
    // The tick lowers the remaining time after taking its text, so 3 has become 2 by now.
    EXPECT_EQ(countdown->timeout(), 2);
}

TEST_F(GCDTimerTest, RunsToItsEndWhenTheStarterLetsGo)
{
    // Watches the countdown without keeping it alive; the block below drops the only reference the
    // test owned.
    std::weak_ptr<GCDTimer> weak;
    {
        auto countdown = start();
        countdown->setTimeout(3);
        weak = countdown;
    }
    runFor(2);
    EXPECT_FALSE(weak.expired());
    runFor(3);
    // "03", "02", "01" and the end, at seconds 0 to 3.
    ASSERT_EQ(m_ticks.size(), 4u);
    EXPECT_EQ(m_ticks[2].text, QStringLiteral("01"));
    EXPECT_TRUE(m_ticks[3].finished);
    EXPECT_TRUE(weak.expired()); // released once over
    // Nothing may stay scheduled on the shared clock, where it would run on into later tests.
    EXPECT_EQ(manualClock()->pendingCount(), 0);
}

// The countdown outlives whoever it reports to: once the listener is gone it hears nothing more,
// and the countdown still runs to its end.
TEST_F(GCDTimerTest, AGoneListenerHearsNothingMoreWhileTheCountdownRunsToItsEnd)
{
    auto listener = std::make_unique<QObject>();
    QStringList heard;
    auto countdown = GCDTimer::startDCDTimerBlock(
        listener.get(), [&heard](bool finished, const QString& text) { heard << (finished ? "end" : text); });
    countdown->setTimeout(5);
    runFor(2);
    // Two seconds give three reports, as the first comes at second 0.
    EXPECT_EQ(heard, (QStringList { "05", "04", "03" }));

    listener.reset();
    runFor(5);
    EXPECT_EQ(heard, (QStringList { "05", "04", "03" }));
    EXPECT_EQ(countdown->timeout(), 0);
    EXPECT_FALSE(countdown->timer()->isValid());
}
