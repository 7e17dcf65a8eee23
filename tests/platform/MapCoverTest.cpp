// Which edges of a map the widgets over it cover: each takes the edge it costs least to leave out;
// the other uncovered rectangles where the covers of one edge take their next edge instead.

#include "platform/map/MapCover.h"

#include <gtest/gtest.h>

TEST(MapCoverTest, EachCoverTakesTheEdgeItCostsLeastToLeaveOut)
{
    const QRectF map(0, 0, 375, 603);
    struct Case
    {
        const char* name;
        QList<QRectF> covers;
        QRectF uncovered;
    };
    for (const Case& test : {
             Case { "nothing over the map", {}, map },
             Case { "a bar along the bottom", { QRectF(0, 553, 375, 50) }, QRectF(0, 0, 375, 553) },
             Case { "a strip along the top", { QRectF(0, 0, 375, 50) }, QRectF(0, 50, 375, 553) },
             Case { "a button column on the right",
                 { QRectF(325, 10, 40, 40), QRectF(325, 55, 40, 40), QRectF(325, 100, 40, 40) },
                 QRectF(0, 0, 325, 603) },
             Case { "a lone button in a corner goes to the side", { QRectF(325, 10, 40, 40) }, QRectF(0, 0, 325, 603) },
             Case { "a wide box near the top goes to the top", { QRectF(20, 20, 335, 50) }, QRectF(0, 70, 375, 533) },
             Case { "a button near the bottom", { QRectF(100, 533, 40, 40) }, QRectF(0, 0, 375, 533) },
             Case { "the bar, the strip and the buttons together",
                 { QRectF(0, 553, 375, 50), QRectF(0, 0, 375, 50), QRectF(325, 60, 40, 40), QRectF(325, 105, 40, 40) },
                 QRectF(0, 50, 325, 503) },
             Case { "something over the middle is no edge", { QRectF(0, 0, 375, 603) }, map },
             Case { "something beside the map", { QRectF(0, 700, 375, 50) }, map },
         }) {
        EXPECT_EQ(MapCover::uncoveredRect(map, test.covers), test.uncovered) << test.name;
    }
}

// A call-out that does not fit beside a column of buttons may fit under it: the column then leaves
// the top out instead. A cover whose next edge would leave nothing gives no other rectangle.
TEST(MapCoverTest, TheCoversOfAnEdgeMayLeaveTheirNextEdgeOutInstead)
{
    const QRectF map(0, 0, 320, 400);
    const QList<QRectF> column { QRectF(270, 10, 40, 40), QRectF(270, 55, 40, 40), QRectF(270, 100, 40, 40) };
    const QRectF bar(0, 350, 320, 50);
    struct Case
    {
        const char* name;
        QList<QRectF> covers;
        QList<QRectF> uncovered;
    };
    for (const Case& test : {
             Case { "nothing over the map", {}, { map } },
             Case { "the column", column, { QRectF(0, 0, 270, 400), QRectF(0, 140, 320, 260) } },
             Case { "the column and the bar", column + QList<QRectF> { bar },
                 { QRectF(0, 0, 270, 350), QRectF(0, 140, 320, 210) } },
             Case { "a button low on the left goes to the side, else the bottom", { QRectF(0, 300, 40, 40) },
                 { QRectF(40, 0, 280, 400), QRectF(0, 0, 320, 300) } },
         }) {
        EXPECT_EQ(MapCover::uncoveredRects(map, test.covers), test.uncovered) << test.name;
    }
}
