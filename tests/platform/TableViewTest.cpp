/*
 * Drives the table view with synthetic mouse and wheel events and checks which rows get cells,
 * where rows and headers lie, what is selected and how far the content has scrolled. One helper
 * object acts as data source and delegate: a test edits its lists first and then tells the table
 * by reloading, inserting or deleting. Long presses, flicks and screen transitions depend on a
 * manual clock, so a test decides exactly how much time passes. The last part puts the table
 * inside a list screen to see how taps behave while another screen opens.
 */
#include "RecordingScreen.h"
#include "support/TestSupport.h"

#include "platform/Localizer.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Rows named "s.r", 44 points high unless a height is given; records what the table asks.
class Rows : public TableViewDataSource, public TableViewDelegate
{
public:
    // Starts with one empty section, so fill(5) fills section 0 and the table has a single
    // section.
    QList<QStringList> sections{{}};
    // Keyed by the row's text and not by its index path, so a height follows its row when rows are
    // inserted or removed before it.
    QHash<QString, double> heights;
    int cellRequests = 0;
    int newCells = 0;
    QList<IndexPath> selected;
    QList<IndexPath> longPressed;
    // An entry here does two jobs: it gives the section's header height, and its presence decides
    // whether the section gets a header view.
    QHash<int, int> headerHeights;

    // Appends to what the section already holds and adds empty sections up to the one asked for.
    // Numbering restarts at 0 on each call, so fill(20) followed by fill(10) gives 30 rows with
    // "0.0" to "0.9" twice.
    void fill(int count, int section = 0)
    {
        while (sections.size() <= section)
            sections.append(QStringList());
        for (int i = 0; i < count; ++i)
            sections[section].append(QStringLiteral("%1.%2").arg(section).arg(i));
    }

    int numberOfSections(TableView*) override { return int(sections.size()); }
    int numberOfRowsInSection(TableView*, int section) override { return int(sections.at(section).size()); }
    TableViewCell* cellForRowAtIndexPath(TableView* table, const IndexPath& indexPath) override
    {
        ++cellRequests;
        // Asks for a used cell first. The identifier must match the one given to new cells below,
        // or no cell would ever be found for reuse.
        TableViewCell* cell = table->dequeueReusableCell(QStringLiteral("row"));
        if (!cell) {
            // Counts only the requests that found no cell to reuse, which is how a test measures
            // reuse while scrolling.
            ++newCells;
            cell = new TableViewCell(TableViewCell::Style::Value1, QStringLiteral("row"));
        }
        // Set on reused cells as well, since such a cell still carries the text of its former row.
        cell->textLabel()->setText(sections.at(indexPath.section).at(indexPath.row));
        return cell;
    }
    double heightForRowAtIndexPath(TableView*, const IndexPath& indexPath) override
    {
        // A height of -1 leaves the choice to the table, which uses 44 in these tests.
        return heights.value(sections.at(indexPath.section).at(indexPath.row), -1);
    }
    double heightForHeaderInSection(TableView*, int section) override { return headerHeights.value(section, -1); }
    QWidget* viewForHeaderInSection(TableView*, int section) override
    {
        if (!headerHeights.contains(section))
            return nullptr;
        return new QLabel(QStringLiteral("header %1").arg(section));
    }
    void didSelectRowAtIndexPath(TableView*, const IndexPath& indexPath) override { selected.append(indexPath); }
    void didLongPressRowAtIndexPath(TableView*, const IndexPath& indexPath) override
    {
        longPressed.append(indexPath);
    }
};

// Gives each test a table of 375 by 440 points, already shown and wired to an empty set of rows.
// The table knows nothing of rows added later until the test calls reloadData().
class TableViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A static switch shared by the whole process, so a test that turns animations on has to
        // turn them off again.
        ViewController::setAnimationsEnabled(false);
        table.resize(375, 440);  // ten rows of 44
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        table.show();
    }

    // Gives an empty string when the row has no cell, either because it is off screen or because
    // it does not exist.
    QString textAt(const IndexPath& indexPath)
    {
        TableViewCell* cell = table.cellForRow(indexPath);
        return cell ? cell->textLabel()->text() : QString();
    }

    // rectForRow() answers in content coordinates, while mouse events need positions in the table.
    // Subtracting the scroll offset converts one to the other.
    QPoint centreOf(const IndexPath& indexPath)
    {
        return table.rectForRow(indexPath).center() - QPoint(0, int(table.contentOffset()));
    }

    // Presses and moves but does not release, so a test can look at the table in mid-drag; the
    // caller has to send the release. The way is split into eight moves, and the last lands
    // exactly on the end point. The manual clock stands still throughout.
    void drag(const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(&table, Qt::LeftButton, {}, from);
        const int steps = 8;
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(&table, from + (to - from) * i / steps);
    }

    // Declared before the table, which holds pointers to it, so that it is destroyed after the
    // table.
    Rows rows;
    TableView table;
};

} // namespace

TEST_F(TableViewTest, OnlyVisibleRowsGetCellsAndCellsAreReused)
{
    rows.fill(300);
    table.reloadData();
    EXPECT_EQ(table.numberOfRowsInSection(0), 300);
    EXPECT_EQ(table.contentHeight(), 300 * 44);
    // Ten rows of 44 fill the 440 points. When the offset cuts through a row at the top, part of
    // an eleventh shows at the bottom.
    EXPECT_LE(table.visibleCells().size(), 11);
    EXPECT_EQ(textAt({0, 0}), QStringLiteral("0.0"));
    EXPECT_EQ(table.cellForRow({0, 50}), nullptr);

    const int created = rows.newCells;
    // Steps of 100 are shorter than the visible height, so each step keeps some rows on screen and
    // retires only a few cells for reuse.
    for (int offset = 0; offset <= int(table.maximumOffset()); offset += 100)
        table.setContentOffset(offset);
    // The content is 13200 high, so the largest offset is 12760. The loop stops at 12700, and this
    // goes the rest of the way.
    table.setContentOffset(table.maximumOffset());
    EXPECT_EQ(textAt({0, 299}), QStringLiteral("0.299"));
    EXPECT_LE(rows.newCells, created + 3) << "scrolling reuses the cells that left the screen";
    EXPECT_EQ(table.cellForRow({0, 0}), nullptr);
    EXPECT_EQ(table.indexPathForCell(table.cellForRow({0, 299})), IndexPath({0, 299}));
}

TEST_F(TableViewTest, SectionsHeadersAndRowHeightsLayOutTheRows)
{
    rows.fill(2, 0);
    rows.fill(3, 1);
    rows.headerHeights.insert(1, 30);
    rows.heights.insert(QStringLiteral("0.1"), 100);
    table.setTableHeaderView(new QLabel(QStringLiteral("top")));
    // A new label has no useful size yet. Its height of 50 has to be set before the reload, since
    // the layout starts the rows below it.
    table.tableHeaderView()->resize(375, 50);
    table.reloadData();

    // Section 0 has no header entry, so its first row starts right under the 50 points of the
    // table header.
    EXPECT_EQ(table.rectForRow({0, 0}), QRect(0, 50, 375, 44));
    EXPECT_EQ(table.rectForRow({0, 1}), QRect(0, 94, 375, 100));
    // Row 0.1 starts at 94 and is 100 high, so it ends at 194. The 30-point header of section 1
    // follows, and its first row starts at 224.
    EXPECT_EQ(table.rectForRow({1, 0}), QRect(0, 194 + 30, 375, 44));
    EXPECT_EQ(table.indexPathForRowAtPoint(QPoint(10, 100)), IndexPath({0, 1}));
    // Point y = 200 lies between 194 and 224, inside the header of section 1.
    EXPECT_EQ(table.indexPathForRowAtPoint(QPoint(10, 200)), std::nullopt) << "a section header is no row";
    EXPECT_EQ(table.contentHeight(), 50 + 44 + 100 + 30 + 3 * 44);
    auto* header = table.findChild<QLabel*>(QString(), Qt::FindChildrenRecursively);
    ASSERT_NE(header, nullptr);
}

// A header view the delegate gives without a height takes the table's section header height, not the
// size of a widget nobody has sized yet (the brand list's letter headers).
TEST_F(TableViewTest, AnUnsizedHeaderViewTakesTheTablesSectionHeaderHeight)
{
    // Replaces the view callback only. The inherited height callback still answers -1, as no
    // header heights are entered, so the table has to find a height itself.
    struct LetterHeaders : Rows
    {
        QWidget* viewForHeaderInSection(TableView*, int section) override
        {
            return new QLabel(QStringLiteral("letter %1").arg(section));
        }
    } letters;
    letters.fill(2, 0);
    letters.fill(1, 1);
    // Both roles move to the new object: row counts come from the data source and header views
    // from the delegate.
    table.setDelegate(&letters);
    table.setDataSource(&letters);
    table.setSectionHeaderHeight(30);
    table.reloadData();

    EXPECT_EQ(table.rectForRow({0, 0}), QRect(0, 30, 375, 44));
    // The first header takes 30 and the two rows after it 88, so the second header starts at 118
    // and its first row at 148.
    EXPECT_EQ(table.rectForRow({1, 0}), QRect(0, 30 + 2 * 44 + 30, 375, 44));
    EXPECT_EQ(table.contentHeight(), 2 * 30 + 3 * 44);
}

TEST_F(TableViewTest, ClickSelectsTheRow)
{
    rows.fill(5);
    table.reloadData();
    // The click is sent to the cell, not to the table, so this also covers the way from a child
    // widget to the table's selection.
    QTest::mouseClick(table.cellForRow({0, 2}), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(rows.selected, QList<IndexPath>({{0, 2}}));
    EXPECT_EQ(table.indexPathForSelectedRow(), IndexPath({0, 2}));
    EXPECT_TRUE(table.cellForRow({0, 2})->isSelected());

    // Deselecting has to clear both the cell's own flag and the index path the table remembers.
    table.deselectRow({0, 2}, true);
    EXPECT_FALSE(table.cellForRow({0, 2})->isSelected());
    EXPECT_EQ(table.indexPathForSelectedRow(), std::nullopt);
}

TEST_F(TableViewTest, HeldPressIsALongPressAndSelectsNothing)
{
    rows.fill(5);
    table.reloadData();
    const QPoint point = centreOf({0, 3});

    QTest::mousePress(&table, Qt::LeftButton, {}, point);
    // The press is still too short at 0.4 seconds and counts as long once 0.5 seconds are reached.
    manualClock()->advance(0.4);
    EXPECT_TRUE(rows.longPressed.isEmpty());
    manualClock()->advance(0.1);
    EXPECT_EQ(rows.longPressed, QList<IndexPath>({{0, 3}}));
    // The finger goes up where it went down, which would otherwise be a tap. The long press has
    // used up the gesture, so no row is selected.
    QTest::mouseRelease(&table, Qt::LeftButton, {}, point);
    EXPECT_TRUE(rows.selected.isEmpty());

    QTest::mousePress(&table, Qt::LeftButton, {}, point);
    manualClock()->advance(0.3);
    QTest::mouseRelease(&table, Qt::LeftButton, {}, point);
    // Runs the clock well past the long-press time after the release. A timer left running would
    // now report a second long press.
    manualClock()->advance(1);
    EXPECT_EQ(rows.longPressed.size(), 1) << "a released press is no long press";
    EXPECT_EQ(rows.selected, QList<IndexPath>({{0, 3}}));
}

TEST_F(TableViewTest, DragScrollsWithoutSelecting)
{
    rows.fill(50);
    table.reloadData();
    drag(QPoint(100, 400), QPoint(100, 200));
    // Holds the finger down for longer than a long press takes, which shows that the movement has
    // already ruled one out.
    manualClock()->advance(1);
    QTest::mouseRelease(&table, Qt::LeftButton, {}, QPoint(100, 200));
    // The content follows the finger one to one: 200 points upwards give an offset of 200.
    EXPECT_NEAR(table.contentOffset(), 200, 1);
    EXPECT_TRUE(rows.selected.isEmpty());
    EXPECT_TRUE(rows.longPressed.isEmpty());
}

TEST_F(TableViewTest, InsertAndDeleteRowsKeepTheSelectionOnItsRow)
{
    rows.fill(5);
    table.reloadData();
    table.selectRow({0, 2});

    // The data changes before the table is told, because the table reads the new counts and rows
    // from its data source.
    rows.sections[0].insert(0, QStringLiteral("new"));
    table.insertRows({{0, 0}});
    EXPECT_EQ(table.numberOfRowsInSection(0), 6);
    EXPECT_EQ(textAt({0, 0}), QStringLiteral("new"));
    // One row was inserted above the selection, so index 2 becomes 3 while the selected text stays
    // "0.2".
    EXPECT_EQ(table.indexPathForSelectedRow(), IndexPath({0, 3}));
    EXPECT_EQ(textAt({0, 3}), QStringLiteral("0.2"));
    EXPECT_TRUE(table.cellForRow({0, 3})->isSelected());

    // Removing the higher index first keeps the lower one valid.
    rows.sections[0].removeAt(1);
    rows.sections[0].removeAt(0);
    // Both paths name rows by their positions before the deletion. Two rows above the selection
    // go, so index 3 becomes 1.
    table.deleteRows({{0, 0}, {0, 1}});
    EXPECT_EQ(table.numberOfRowsInSection(0), 4);
    EXPECT_EQ(textAt({0, 0}), QStringLiteral("0.1"));
    EXPECT_EQ(table.indexPathForSelectedRow(), IndexPath({0, 1}));

    rows.sections[0].removeAt(1);
    table.deleteRows({{0, 1}});
    EXPECT_EQ(table.indexPathForSelectedRow(), std::nullopt) << "deleting the selected row clears the selection";
    // Three rows are left, so index 3 no longer exists and has no cell.
    EXPECT_EQ(textAt({0, 3}), QString());
}

TEST_F(TableViewTest, PullPastTheThresholdAndReleaseRefreshes)
{
    rows.fill(20);
    table.reloadData();
    int refreshes = 0;
    RefreshHeader* header = table.addRefreshHeader([&] { ++refreshes; });
    EXPECT_EQ(header->stateText(), L(QStringLiteral("Pull to refresh")));
    EXPECT_EQ(header->lastUpdateText(), L(QStringLiteral("Last update")) + QStringLiteral(": ") + L(QStringLiteral("Never")));

    // Beyond the top the rows follow at half the finger's speed. A pull of 50 points stays below
    // the threshold, and the later one of 100 passes it.
    drag(QPoint(100, 50), QPoint(100, 150));  // 100 points of finger, 50 of rows
    EXPECT_EQ(header->state(), RefreshHeader::State::Idle);
    QTest::mouseRelease(&table, Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_EQ(refreshes, 0) << "a short pull springs back";
    EXPECT_EQ(table.contentOffset(), 0);

    drag(QPoint(100, 50), QPoint(100, 250));
    // Passing the threshold changes only the state and the text. The callback waits for the
    // release.
    EXPECT_EQ(header->state(), RefreshHeader::State::Pulling);
    EXPECT_EQ(header->stateText(), L(QStringLiteral("release to refresh")));
    EXPECT_TRUE(header->isVisible());
    EXPECT_GT(header->geometry().bottom(), 0) << "the header shows above the pulled rows";
    QTest::mouseRelease(&table, Qt::LeftButton, {}, QPoint(100, 250));
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(header->isRefreshing());
    EXPECT_EQ(header->stateText(), L(QStringLiteral("refreshing")));
    // The table rests at a negative offset while refreshing, which keeps exactly the header's
    // height in view above the first row.
    EXPECT_EQ(table.contentOffset(), -RefreshHeader::kHeight);
    EXPECT_TRUE(rows.selected.isEmpty());

    header->beginRefreshing();
    EXPECT_EQ(refreshes, 1) << "no second refresh while one runs";
    header->endRefreshing();
    EXPECT_EQ(header->state(), RefreshHeader::State::Idle);
    EXPECT_EQ(table.contentOffset(), 0);
    // The time shown comes from the manual clock, so it can be compared exactly.
    EXPECT_EQ(header->lastUpdateText(), L(QStringLiteral("Last update")) + QStringLiteral(": ")
                                            + manualClock()->now().toString(QStringLiteral("yyyy-MM-dd HH:mm")));

    // Starting from code runs the callback just as a pull does, and ending the first refresh has
    // made a new one possible.
    header->beginRefreshing();
    EXPECT_EQ(refreshes, 2);
}

TEST_F(TableViewTest, LoadMoreRunsAtTheEndUntilSwitchedOff)
{
    rows.fill(20);
    table.reloadData();
    int loads = 0;
    LoadMoreFooter* footer = table.addLoadMoreFooter([&] { ++loads; });
    // The footer takes part in the content height, so the end of the scroll range lies below the
    // last row.
    EXPECT_EQ(table.contentHeight(), 20 * 44 + LoadMoreFooter::kHeight);
    table.setContentOffset(100);
    EXPECT_EQ(loads, 0);

    table.setContentOffset(table.maximumOffset());
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(footer->isLoading());
    EXPECT_EQ(footer->text(), L(QStringLiteral("refreshing")));
    // One point back is still close enough to the end to ask for more, so it is the running load
    // that prevents a second call.
    table.setContentOffset(table.maximumOffset() - 1);
    EXPECT_EQ(loads, 1) << "no second load while one runs";

    rows.fill(10);
    // Ending the load while the offset is still near the old end must not start another by itself.
    // After the reload ten more rows lie below, and the next load waits until the new end is
    // reached.
    footer->endLoading();
    table.reloadData();
    EXPECT_EQ(loads, 1);
    table.setContentOffset(table.maximumOffset());
    EXPECT_EQ(loads, 2);
    footer->endLoading();

    // Switching off hides the footer and takes back its height, leaving 30 rows of 44. Reaching
    // the end then loads nothing.
    table.setLoadMoreEnabled(false);
    EXPECT_FALSE(table.isLoadMoreEnabled());
    EXPECT_FALSE(footer->isVisible());
    EXPECT_EQ(table.contentHeight(), 30 * 44);
    table.setContentOffset(table.maximumOffset());
    EXPECT_EQ(loads, 2);
}

TEST_F(TableViewTest, WheelScrollsWithinTheContent)
{
    rows.fill(30);
    table.reloadData();
    // An angle delta of -120 is one notch downwards on an ordinary mouse wheel. The pixel delta is
    // left empty, so the table has to work from the angle.
    QWheelEvent down(QPointF(50, 50), table.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&table, &down);
    EXPECT_GT(table.contentOffset(), 0);
    // Ten notches upwards, far more than the one scrolled down, so the offset has to be held at 0.
    QWheelEvent up(QPointF(50, 50), table.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 1200), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&table, &up);
    EXPECT_EQ(table.contentOffset(), 0) << "the wheel stops at the top";
}

TEST_F(TableViewTest, CellStylesPlaceTheirLabels)
{
    TableViewCell value1(TableViewCell::Style::Value1);
    value1.resize(375, 44);
    value1.textLabel()->setText(QStringLiteral("Name"));
    value1.detailTextLabel()->setText(QStringLiteral("Value"));
    value1.setAccessoryType(TableViewCell::Accessory::DisclosureIndicator);
    // In this style the two labels share one line, title on the left and detail on the right.
    EXPECT_LT(value1.textLabel()->geometry().right(), value1.detailTextLabel()->geometry().left());
    EXPECT_LT(value1.detailTextLabel()->geometry().right(), 375 - TableViewCell::kMargin - 10)
        << "the detail keeps clear of the accessory";

    TableViewCell subtitle(TableViewCell::Style::Subtitle);
    subtitle.resize(375, 60);
    subtitle.textLabel()->setText(QStringLiteral("Name"));
    subtitle.detailTextLabel()->setText(QStringLiteral("Value"));
    subtitle.setAccessoryType(TableViewCell::Accessory::Checkmark);
    EXPECT_LE(subtitle.textLabel()->geometry().bottom(), subtitle.detailTextLabel()->geometry().top());

    TableViewCell plain;
    // Asks isHidden() and not isVisible(): the cell itself is never shown, so isVisible() would be
    // false whatever the style did.
    EXPECT_TRUE(plain.detailTextLabel()->isHidden());
    auto* accessory = new QLabel(QStringLiteral("!"));
    accessory->resize(20, 20);
    plain.resize(375, 44);
    plain.setAccessoryView(accessory);
    // Handing over the view makes it a child of the cell, which then deletes it along with its
    // other children.
    EXPECT_EQ(accessory->parentWidget(), &plain);
    // QRect::right() is the last column inside the rectangle, one less than the actual edge, hence
    // the + 1.
    EXPECT_EQ(accessory->geometry().right() + 1, 375 - TableViewCell::kMargin);
    EXPECT_LE(plain.contentView()->width(), 375 - 20);
}

TEST_F(TableViewTest, InsertAndDeleteSectionsKeepTheSelectionOnItsRow)
{
    rows.fill(2, 0);
    rows.fill(2, 1);
    table.reloadData();
    table.selectRow({1, 1});

    // The new section comes first with three rows, which moves the selection from section 1 to
    // section 2.
    rows.sections.insert(0, QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    table.insertSections({0});
    EXPECT_EQ(table.numberOfSections(), 3);
    EXPECT_EQ(table.numberOfRowsInSection(0), 3);
    EXPECT_EQ(textAt({0, 2}), QStringLiteral("c"));
    EXPECT_EQ(table.indexPathForSelectedRow(), IndexPath({2, 1}));
    // All seven rows together are 308 points high and fit on screen, so the selected row has a
    // cell to ask.
    EXPECT_TRUE(table.cellForRow({2, 1})->isSelected());
    // Above section 2 lie three new rows and two old ones, and no headers: 5 * 44 = 220.
    EXPECT_EQ(table.rectForRow({2, 0}).top(), 5 * 44);

    rows.sections.removeAt(1);
    table.deleteSections({1});
    EXPECT_EQ(table.numberOfSections(), 2);
    EXPECT_EQ(table.indexPathForSelectedRow(), IndexPath({1, 1}));
    // The row's name keeps the section number it was created with, so the text proves that the
    // same row is still selected after two shifts.
    EXPECT_EQ(textAt({1, 1}), QStringLiteral("1.1"));
    EXPECT_EQ(table.contentHeight(), 5 * 44);

    rows.sections.removeAt(1);
    table.deleteSections({1});
    EXPECT_EQ(table.indexPathForSelectedRow(), std::nullopt) << "the selected row went with its section";
    EXPECT_EQ(table.cellForRow({1, 0}), nullptr);
}

TEST_F(TableViewTest, PlainSectionHeaderStaysPinnedUntilTheNextPushesItAway)
{
    rows.fill(20, 0);
    rows.fill(20, 1);
    rows.headerHeights.insert(0, 30);
    rows.headerHeights.insert(1, 30);
    table.reloadData();
    // Looks at direct children only. The cells have labels too, but those lie deeper in the widget
    // tree.
    const auto headers = table.contentView()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(headers.size(), 2);
    // Tells the headers apart by their text, so the test does not depend on the order in which
    // they were created.
    QLabel* first = headers[0]->text() == QStringLiteral("header 0") ? headers[0] : headers[1];
    QLabel* second = first == headers[0] ? headers[1] : headers[0];
    // A header's y is in content coordinates, so a pinned header has to move along with the offset
    // to stay still on screen.
    const auto onScreenTop = [&](QWidget* header) { return header->y() - int(table.contentOffset()); };

    table.setContentOffset(300);
    EXPECT_EQ(onScreenTop(first), 0) << "pinned at the top while its rows pass under it";
    // childAt() returns the topmost widget at that point, so this checks the stacking order as
    // well as the position.
    QWidget* under = table.childAt(QPoint(10, 10));
    EXPECT_TRUE(under == first || first->isAncestorOf(under)) << "drawn above the rows";

    const int secondTop = 30 + 20 * 44;  // content y of the second header
    // The second header starts at 910, so at offset 900 it stands 10 points below the top. The
    // first is 30 high and has to end there, which puts its top at -20.
    table.setContentOffset(secondTop - 10);
    EXPECT_EQ(onScreenTop(first), -20) << "pushed up by the next header";
    EXPECT_EQ(onScreenTop(second), 10);

    table.setContentOffset(secondTop + 200);
    EXPECT_EQ(onScreenTop(second), 0);
    // Scrolling back has to return both headers to their places in the content.
    table.setContentOffset(0);
    EXPECT_EQ(onScreenTop(first), 0);
    EXPECT_EQ(onScreenTop(second), secondTop);
}

TEST_F(TableViewTest, GroupedSectionHeaderScrollsWithItsRows)
{
    // A table of its own, since the fixture's table has the plain style. It uses the same rows.
    TableView grouped(TableView::Style::Grouped);
    grouped.resize(375, 440);
    rows.fill(20, 0);
    rows.headerHeights.insert(0, 30);
    grouped.setDataSource(&rows);
    grouped.setDelegate(&rows);
    grouped.reloadData();
    grouped.setContentOffset(300);
    auto* header = grouped.contentView()->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(header, nullptr);
    // The header keeps its content position of 0, so at offset 300 it has scrolled away with its
    // rows.
    EXPECT_EQ(header->y(), 0);
}

TEST_F(TableViewTest, FlickRunsOnAndSlowsDownOnTheManualClock)
{
    rows.fill(200);
    table.reloadData();
    // 200 points in 100 ms: 2000 points per second at release.
    QTest::mousePress(&table, Qt::LeftButton, {}, QPoint(100, 400));
    for (int i = 1; i <= 5; ++i) {
        // The clock moves before each event, so the moves lie 20 ms apart and the table can work
        // out a speed from them.
        manualClock()->advance(0.02);
        QTest::mouseMove(&table, QPoint(100, 400 - 40 * i));
    }
    QTest::mouseRelease(&table, Qt::LeftButton, {}, QPoint(100, 200));
    const double released = table.contentOffset();
    EXPECT_NEAR(released, 200, 1);
    EXPECT_TRUE(table.isDecelerating());

    manualClock()->advance(0.1);
    const double after100ms = table.contentOffset();
    // At an unchanged 2000 points per second this would be 200 points. The bound of 100 leaves
    // room for the slowing down.
    EXPECT_GT(after100ms, released + 100) << "runs on at the release speed";
    manualClock()->advance(0.1);
    EXPECT_LT(table.contentOffset() - after100ms, after100ms - released) << "and slows down";

    manualClock()->advance(10);
    EXPECT_FALSE(table.isDecelerating());
    const double rest = table.contentOffset();
    EXPECT_GT(rest, released + 500);
    EXPECT_LE(rest, table.maximumOffset());
    // Once at rest, further time must not move the content.
    manualClock()->advance(1);
    EXPECT_EQ(table.contentOffset(), rest);
}

TEST_F(TableViewTest, FlickStopsAtTheEndAndATouchStopsAFlick)
{
    // Fifteen rows are 660 points high, so the offset can reach 220 at most and a fast flick meets
    // the end.
    rows.fill(15);
    table.reloadData();
    QTest::mousePress(&table, Qt::LeftButton, {}, QPoint(100, 300));
    for (int i = 1; i <= 5; ++i) {
        manualClock()->advance(0.01);
        // 10 points every 10 ms make 1000 points per second. The release comes at offset 50, with
        // 170 points left to the end.
        QTest::mouseMove(&table, QPoint(100, 300 - 10 * i));
    }
    QTest::mouseRelease(&table, Qt::LeftButton, {}, QPoint(100, 250));
    manualClock()->advance(5);
    EXPECT_EQ(table.contentOffset(), table.maximumOffset());

    table.setContentOffset(0);
    QTest::mousePress(&table, Qt::LeftButton, {}, QPoint(100, 300));
    for (int i = 1; i <= 5; ++i) {
        manualClock()->advance(0.01);
        QTest::mouseMove(&table, QPoint(100, 300 - 10 * i));
    }
    QTest::mouseRelease(&table, Qt::LeftButton, {}, QPoint(100, 250));
    // Only 50 ms after the release, so the press below arrives while the content is still moving.
    manualClock()->advance(0.05);
    QTest::mousePress(&table, Qt::LeftButton, {}, QPoint(100, 100));
    const double held = table.contentOffset();
    manualClock()->advance(1);
    EXPECT_EQ(table.contentOffset(), held) << "a finger put down stops the flick";
    EXPECT_TRUE(rows.selected.isEmpty());
    QTest::mouseRelease(&table, Qt::LeftButton, {}, QPoint(100, 100));
}

namespace {

// Rows whose cells carry a button, and a data source that is not the screen.
class ButtonRows : public TableViewDataSource
{
public:
    int clicks = 0;
    // Together with the 440-point table this leaves plenty of rows to scroll, and row 5 is on
    // screen from the start.
    int numberOfRowsInSection(TableView*, int) override { return 30; }
    TableViewCell* cellForRowAtIndexPath(TableView*, const IndexPath&) override
    {
        auto* cell = new TableViewCell;
        auto* button = new QPushButton(QStringLiteral("go"), cell);
        // The button covers the whole row, so a press on the row meets the button first and not
        // the cell.
        button->setGeometry(0, 0, 375, 44);
        // The lambda keeps a pointer to this object, so the object has to exist for as long as a
        // button may be clicked.
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        return cell;
    }
};

} // namespace

TEST_F(TableViewTest, DragStartingOnAControlInACellScrollsAndTheControlReportsNoTap)
{
    ButtonRows buttons;
    table.setDataSource(&buttons);
    // The table has to manage without a delegate and fall back on its own row height.
    table.setDelegate(nullptr);
    table.reloadData();
    auto* button = table.cellForRow({0, 5})->findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(buttons.clicks, 1) << "a tap still reaches the control";

    // The finger moves over the table while the button moves away under it.
    const QPoint start = button->mapTo(&table, QPoint(20, 20));
    // Converts a finger position in the table into the button's coordinates at the moment of the
    // call. It is evaluated anew for each event because the button moves with the content; a
    // position worked out once would drift from the finger.
    const auto onButton = [&](int up) { return button->mapFrom(&table, start - QPoint(0, up)); };
    QTest::mousePress(button, Qt::LeftButton, {}, onButton(0));
    for (int i = 1; i <= 8; ++i)
        QTest::mouseMove(button, onButton(20 * i));
    // The table has taken over the gesture and the button has let go of its press, so the release
    // below is no click.
    EXPECT_FALSE(button->isDown());
    QTest::mouseRelease(button, Qt::LeftButton, {}, onButton(160));
    EXPECT_NEAR(table.contentOffset(), 160, 1);
    EXPECT_EQ(buttons.clicks, 1);
}

namespace {

// A list screen whose row opens a screen, pushed on its stack or presented over it.
class OpeningList : public ViewController, public Rows
{
public:
    enum class Opens { Push, Present };
    explicit OpeningList(Opens opens)
        : m_opens(opens)
    {
        // Rows are ready before the view loads, so the table finds them when it first asks.
        fill(3);
    }
    // Null until the view has loaded, as viewDidLoad() creates the table.
    TableView* table = nullptr;
    int opened = 0;

protected:
    void viewDidLoad() override
    {
        table = new TableView(TableView::Style::Plain, view());
        table->setDataSource(this);
        table->setDelegate(this);
        table->setGeometry(0, 0, 375, 440);
    }
    // Replaces the recording version of Rows: a selection is counted and opens a screen, and the
    // selected list stays empty.
    void didSelectRowAtIndexPath(TableView*, const IndexPath&) override
    {
        ++opened;
        if (m_opens == Opens::Push)
            navigationController()->pushViewController(new ViewController, true);
        else
            presentViewController(new ViewController, true);
    }

private:
    Opens m_opens;
};

} // namespace

// The second tap of a double tap lands on the list while the opened screen still slides in: it
// opens nothing, so one Back shows the list again. Once back, a tap opens a screen again.
TEST(TableViewTapBurst, TheSecondTapOfADoubleTapOpensNoSecondScreen)
{
    for (const OpeningList::Opens opens : { OpeningList::Opens::Push, OpeningList::Opens::Present }) {
        // Needed for the case itself: without animations the opened screen would be in place at
        // once, and no second tap could fall into the transition.
        ViewController::setAnimationsEnabled(true);
        Window window;
        auto* list = new OpeningList(opens);
        auto* stack = new NavigationController(list);
        window.setRootViewController(stack);
        window.makeKeyAndVisible();
        ASSERT_TRUE(list->table);
        list->table->reloadData();
        const auto tap = [&] {
            QTest::mouseClick(list->table->cellForRow({ 0, 1 }), Qt::LeftButton, {}, QPoint(20, 20));
        };
        tap();
        // 50 ms later the new screen is still on its way in, so the second tap goes to the list's
        // cell.
        manualClock()->advance(0.05);
        tap();
        EXPECT_EQ(list->opened, 1) << int(opens);
        // From here on screens change at once, so going back is complete before the last tap. It
        // also leaves the shared switch off for later tests.
        ViewController::setAnimationsEnabled(false);
        if (opens == OpeningList::Opens::Push) {
            // The list and exactly one opened screen. A second push would make the depth 3 and
            // need a second Back.
            EXPECT_EQ(stack->depth(), 2);
            stack->popViewControllerAnimated(false);
            EXPECT_EQ(stack->topViewController(), list);
        } else {
            stack->dismissViewControllerAnimated(false);
            EXPECT_EQ(stack->presentedViewController(), nullptr);
        }
        // Shows that taps are blocked only during the transition and work again afterwards.
        tap();
        EXPECT_EQ(list->opened, 2) << int(opens);
    }
}
