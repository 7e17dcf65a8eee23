// The grid's flow layout by table, and taps and scrolling on a real grid.

#include "support/TestSupport.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewController.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(CollectionViewFlowLayoutTest, RowsFillTheWidthBetweenTheInsets)
{
    struct Case
    {
        const char* name;
        QSize item;
        int spacing;
        QMargins inset;
        int width;
        int index;
        QRect frame;
        int columns;
    };
    // First case: the insets leave 345 of 375, and three items of 100 with two gaps of 10 fit. The
    // spare 45 is split over two gaps, 22.5 each, so item 1 starts at 15 + 100 + 22.5, cut to 137.
    // Spacing is thus a minimum. The item of 400 in a room of 320 still counts as one column.
    const Case cases[] = {
        {"three across with the room shared out", {100, 150}, 10, {15, 15, 15, 15}, 375, 1, {137, 15, 100, 150}, 3},
        {"the fourth starts the second row", {100, 150}, 10, {15, 15, 15, 15}, 375, 3, {15, 175, 100, 150}, 3},
        {"narrower screen, two across", {100, 150}, 10, {15, 15, 15, 15}, 240, 1, {125, 15, 100, 150}, 2},
        {"an item wider than the room still gets a row", {400, 100}, 10, {10, 0, 10, 0}, 320, 1, {10, 110, 400, 100}, 1},
        {"no insets, exact fit", {75, 75}, 0, {}, 375, 4, {300, 0, 75, 75}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollectionViewFlowLayout layout;
        layout.itemSize = c.item;
        layout.minimumInteritemSpacing = c.spacing;
        layout.minimumLineSpacing = c.spacing;
        layout.sectionInset = c.inset;
        EXPECT_EQ(layout.columns(c.width), c.columns);
        EXPECT_EQ(layout.frameForItem(c.index, c.width), c.frame);
    }
    CollectionViewFlowLayout layout;
    layout.itemSize = {100, 150};
    layout.minimumLineSpacing = 10;
    layout.sectionInset = {15, 15, 15, 15};
    // Seven items in three columns need three rows, with line spacing between rows but not after
    // the last. With no items just the top and bottom insets remain.
    EXPECT_EQ(layout.contentHeight(7, 375), 15 + 3 * 150 + 2 * 10 + 15);
    EXPECT_EQ(layout.contentHeight(0, 375), 30);
}

namespace {

// Each cell shows its own index, so a label's text tells which item the grid asked for.
class Pictures : public CollectionViewDataSource
{
public:
    int count = 12;
    int numberOfItems(CollectionView*) override { return count; }
    QWidget* cellForItemAtIndex(CollectionView*, int index) override
    {
        return new QLabel(QString::number(index));
    }
};

} // namespace

TEST(CollectionViewTest, TapSelectsTheItemUnderTheFingerAndADragScrollsWithoutSelecting)
{
    // Without animations the offsets can be checked straight after the input.
    ViewController::setAnimationsEnabled(false);
    CollectionViewFlowLayout layout;
    layout.itemSize = {100, 150};
    layout.sectionInset = {15, 15, 15, 15};
    CollectionView grid(layout);
    grid.resize(375, 400);
    Pictures pictures;
    grid.setDataSource(&pictures);
    grid.reloadData();
    grid.show();
    QSignalSpy selected(&grid, &CollectionView::didSelectItemAtIndex);

    EXPECT_EQ(grid.numberOfItems(), 12);
    // Twelve items make four rows, 660 in height against a view of 400, which leaves 260 to
    // scroll.
    EXPECT_EQ(grid.contentSize().height(), 15 + 4 * 150 + 3 * 10 + 15);
    EXPECT_EQ(qobject_cast<QLabel*>(grid.cellForItem(4))->text(), QStringLiteral("4"));
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellForItem(4)->geometry().center());
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.takeFirst().at(0).toInt(), 4);
    EXPECT_EQ(grid.selectedIndex(), 4);

    // Item 0 ends at x = 115 and item 1 starts at 137, so x = 120 hits neither.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(120, 100));  // between two items
    EXPECT_EQ(selected.count(), 0);

    QTest::mousePress(&grid, Qt::LeftButton, {}, QPoint(60, 350));
    for (int i = 1; i <= 5; ++i)
        QTest::mouseMove(&grid, QPoint(60, 350 - 40 * i));
    // The finger rests for half a second before it lifts, and the offset must be exactly the 200
    // dragged, with no run-on.
    manualClock()->advance(0.5);
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(60, 150));
    EXPECT_EQ(grid.contentOffset(), QPointF(0, 200));
    EXPECT_EQ(selected.count(), 0);
    // With the offset at 200, y = 10 is 210 in the content. Row 1 spans 175 to 325, so the first
    // column gives item 3.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(60, 10));  // row 1 now shows at the top
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.takeFirst().at(0).toInt(), 3);
}
