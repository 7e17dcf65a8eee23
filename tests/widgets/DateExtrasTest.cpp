/*
 * Checks two duration formats: a clock-like one from milliseconds and one with localized unit
 * words from seconds. Both cut towards zero and put the sign on each non-zero part.
 */
#include "widgets/DateExtras.h"

#include "platform/Localizer.h"

#include <gtest/gtest.h>

TEST(DateExtras, DurationFromMilliseconds)
{
    // 3725000 ms is 3725 s, or 1 h, 2 min and 5 s. Hours run on past 24.
    const std::pair<qint64, const char*> cases[] = {
        { 3725000, "01:02:05" },
        { 999, "00:00:00" },
        { 0, "00:00:00" },
        { 59999, "00:00:59" },
        { 60000, "00:01:00" },
        { 86399999, "23:59:59" },
        { 360000000, "100:00:00" },
        { -3725000, "-01:-02:-05" },
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(DateExtras::getDateStringWithMillisecond(ms), QString::fromLatin1(text)) << ms;
}

TEST(DateExtras, DurationFromSecondsWithUnitWords)
{
    const QString h = L(QStringLiteral("Hour"));
    const QString m = L(QStringLiteral("Minute"));
    const QString s = L(QStringLiteral("Second"));
    // The hour is left out while it is zero, but minutes and seconds stay: 3599 has two parts,
    // 3600 has three.
    const std::pair<qint64, QString> cases[] = {
        { 0, "0" + m + "0" + s },
        { 65, "1" + m + "5" + s },
        { 3599, "59" + m + "59" + s },
        { 3600, "1" + h + "0" + m + "0" + s },
        { 3725, "1" + h + "2" + m + "5" + s },
        { 90061, "25" + h + "1" + m + "1" + s },
        { -65, "-1" + m + "-5" + s },
        { -3599, "-59" + m + "-59" + s },
        { -3600, "-1" + h + "0" + m + "0" + s },
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(DateExtras::getChStringWithSecond(seconds), text) << seconds;
}
