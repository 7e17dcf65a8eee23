// The fence alert switch's reading of the status reply and the value each position sends.

#include "vehicle/FenceAlarmRules.h"

#include <gtest/gtest.h>

namespace {

// Tables of status replies go through switchPosition and both switch states go through
// enableValue, so reading the status and writing it are checked as two separate mappings.
struct StatusCase
{
    OptionalText data;
    int position;
};

TEST(FenceAlarmRules, NonZeroStatusShowsTheSwitchOn)
{
    // Zero is the one number here that reads as off: "-1" still gives 1. Empty, non-numeric and
    // absent data all fall back to 0.
    const StatusCase cases[] = {
        { QStringLiteral("1"), 1 },
        { QStringLiteral("2"), 1 },
        { QStringLiteral("-1"), 1 },
        { QStringLiteral("0"), 0 },
        { QStringLiteral(""), 0 },
        { QStringLiteral("on"), 0 },
        { std::nullopt, 0 },
    };
    for (const StatusCase& c : cases)
        EXPECT_EQ(FenceAlarmRules::switchPosition(c.data), c.position)
            << c.data.value_or(QStringLiteral("<none>")).toStdString();
}

TEST(FenceAlarmRules, OnSendsOneOffSendsZero)
{
    EXPECT_EQ(FenceAlarmRules::enableValue(true), QStringLiteral("1"));
    EXPECT_EQ(FenceAlarmRules::enableValue(false), QStringLiteral("0"));
}

} // namespace
