// The fence radius as the editor's slider holds it: bounds and steps from wherever a drag left it.

#include "vehicle/FenceRadius.h"

#include <gtest/gtest.h>

namespace {

// FenceRadius is checked as plain arithmetic: one table steps down and up from a start value, the
// other reads stored text, and both expect results between 200 and 5000.
struct StepCase
{
    float from;
    float minus;
    float plus;
};

TEST(FenceRadius, StepsOfAHundredStayWithinTheBounds)
{
    // A step counts from the exact value and does not snap to a multiple of 100, so 1234.5 gives
    // 1134.5 and 1334.5. Near a bound it is cut short: 4950 goes up to 5000.
    const StepCase cases[] = {
        { 200, 200, 300 },
        { 250, 200, 350 },
        { 1234.5f, 1134.5f, 1334.5f },
        { 4950, 4850, 5000 },
        { 5000, 4900, 5000 },
    };
    for (const StepCase& c : cases) {
        EXPECT_FLOAT_EQ(FenceRadius::minus(c.from), c.minus) << c.from;
        EXPECT_FLOAT_EQ(FenceRadius::plus(c.from), c.plus) << c.from;
    }
}

struct TextCase
{
    const char* text;
    float radius;
};

TEST(FenceRadius, StoredRadiusIsShownWithinTheBounds)
{
    const TextCase cases[] = {
        { "1500", 1500 },
        { "100", 200 },
        { "0", 200 },
        { "99999", 5000 },
        { "812.5", 812.5f },
        { "", 200 },
        { "wide", 200 },
    };
    for (const TextCase& c : cases)
        EXPECT_FLOAT_EQ(FenceRadius::fromText(QString::fromLatin1(c.text)), c.radius) << c.text;
    EXPECT_FLOAT_EQ(FenceRadius::kDefault, 200);
}

} // namespace
