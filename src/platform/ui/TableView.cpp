/*
 * Turns the answers of a data source and a delegate into row positions, and keeps cells only for
 * the rows that meet the view. rebuildModel() asks for counts, heights and section views and
 * stacks them from top to bottom; relayout() then places the fixed views and reports the content
 * size. As the content moves, scrolled() swaps cells between m_visible and m_reusePool and pins
 * the headers. The touch methods follow one pressed row until it ends as a tap, a long press or a
 * drag. The data has to change before a reload, insert or delete call, because those calls read it
 * again.
 */
#include "platform/ui/TableView.h"

#include "platform/Scheduler.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A screen that has pushed or presented another is on its way out, though its rows still show
// while the new screen slides in: the second tap of a quick double tap lands there.
bool isCovered(const ViewController* screen)
{
    // Climbs from the screen to its outermost parent. A navigation stack on the way whose top is
    // another screen means covered; a presented screen is looked for on the outermost parent only.
    // A null screen skips the loop and counts as not covered.
    const ViewController* outermost = screen;
    for (const ViewController* vc = screen; vc; vc = vc->parentViewController()) {
        auto* stack = qobject_cast<const NavigationController*>(vc->parentViewController());
        if (stack && stack->topViewController() != vc)
            return true;
        outermost = vc;
    }
    return outermost && outermost->presentedViewController();
}

} // namespace

int TableViewDataSource::numberOfSections(TableView*)
{
    return 1;
}

// Only a negative answer falls back to the table's row height. Zero is taken as a real height and
// gives a row that takes no room.
double TableViewDelegate::heightForRowAtIndexPath(TableView*, const IndexPath&)
{
    return -1;
}

double TableViewDelegate::heightForHeaderInSection(TableView*, int)
{
    return -1;
}

// Null means no view, yet the header's height is still reserved, so a section can have an empty
// gap above its rows.
QWidget* TableViewDelegate::viewForHeaderInSection(TableView*, int)
{
    return nullptr;
}

double TableViewDelegate::heightForFooterInSection(TableView*, int)
{
    return -1;
}

QWidget* TableViewDelegate::viewForFooterInSection(TableView*, int)
{
    return nullptr;
}

void TableViewDelegate::didSelectRowAtIndexPath(TableView*, const IndexPath&)
{
}

void TableViewDelegate::didLongPressRowAtIndexPath(TableView*, const IndexPath&)
{
}

TableView::TableView(Style style, QWidget* parent)
    : ScrollView(parent)
    , m_style(style)
    , m_content(contentView())
{
    // The style affects two things: this background, and pinSectionHeaders(), which leaves grouped
    // tables alone.
    if (style == Style::Grouped)
        m_backgroundColor = QColor(239, 239, 244);
    resize(320, 480);
}

TableView::~TableView() = default;

// An unknown section counts as empty rather than failing. isValid() relies on this to reject a bad
// section without a test of its own.
int TableView::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return int(m_sections[size_t(section)].rowHeights.size());
}

bool TableView::isValid(const IndexPath& indexPath) const
{
    return indexPath.row >= 0 && indexPath.row < numberOfRowsInSection(indexPath.section);
}

// Indexes without a range check, so the caller must have passed the path through isValid() first.
double TableView::rowTop(const IndexPath& indexPath) const
{
    return m_sections[size_t(indexPath.section)].rowTops[size_t(indexPath.row)];
}

QRect TableView::rectForRow(const IndexPath& indexPath) const
{
    // The null rectangle marks a path that is not in the model; layoutVisibleCells() and
    // scrollToRow() test for it.
    if (!isValid(indexPath))
        return QRect();
    const double top = rowTop(indexPath);
    const double height = m_sections[size_t(indexPath.section)].rowHeights[size_t(indexPath.row)];
    return QRect(0, int(std::lround(top)), width(), int(std::lround(height)));
}

void TableView::reloadData()
{
    // After a full reload the same path may name another row, so the selection is dropped. The
    // insert, delete and reloadRows() calls keep it instead.
    m_selected.reset();
    rebuildModel();
    relayout(true);
}

// Rebuilds all sections from the data source and delegate. m_visible still holds the old paths
// afterwards, so callers follow up with relayout(true). While it runs, m_sections holds only the
// sections already finished, which is what a callback querying the table will see.
void TableView::rebuildModel()
{
    // The old section views die before the delegate is asked again, so it has to return new views
    // each time, not ones it kept.
    for (Section& section : m_sections) {
        delete section.headerView;
        delete section.footerView;
    }
    m_sections.clear();
    // Rows start below the table header, which is why changing that header needs a new model while
    // changing the table footer does not.
    double y = m_tableHeaderView ? m_tableHeaderView->height() : 0;
    // Without a data source there are no sections, so the loop body can use m_dataSource without a
    // null test.
    const int sectionCount = m_dataSource ? m_dataSource->numberOfSections(this) : 0;
    for (int s = 0; s < sectionCount; ++s) {
        Section section;
        section.headerView = m_delegate ? m_delegate->viewForHeaderInSection(this, s) : nullptr;
        section.footerView = m_delegate ? m_delegate->viewForFooterInSection(this, s) : nullptr;
        // The delegate's height, else the table's; a view's own height counts only when the table
        // sets none (a view nobody has sized yet is a widget's default 640 x 480).
        const auto chromeHeight = [](double asked, QWidget* view, double fallback) {
            // With no delegate height, a view 30 high and a table default of 0 give 30; a table
            // default of 28 gives 28 whatever the view's size. No view and no default give 0.
            if (asked >= 0)
                return asked;
            return view && fallback <= 0 ? double(view->height()) : fallback;
        };
        section.headerHeight = chromeHeight(m_delegate ? m_delegate->heightForHeaderInSection(this, s) : -1,
                                            section.headerView, m_sectionHeaderHeight);
        section.footerHeight = chromeHeight(m_delegate ? m_delegate->heightForFooterInSection(this, s) : -1,
                                            section.footerView, m_sectionFooterHeight);
        // Example: a section starting at 0 with a header of 28 and three rows of 44 gets row tops
        // 28, 72 and 116. Its footer starts at 160, and so does the next section if that footer
        // has no height.
        section.top = y;
        y += section.headerHeight;
        // A negative count is treated as no rows; the reserve() calls below would otherwise
        // receive a huge size.
        const int rows = qMax(0, m_dataSource->numberOfRowsInSection(this, s));
        section.rowHeights.reserve(size_t(rows));
        section.rowTops.reserve(size_t(rows));
        for (int r = 0; r < rows; ++r) {
            const double asked = m_delegate ? m_delegate->heightForRowAtIndexPath(this, {s, r}) : -1;
            const double height = asked >= 0 ? asked : m_rowHeight;
            section.rowTops.push_back(y);
            section.rowHeights.push_back(height);
            y += height;
        }
        y += section.footerHeight;
        for (QWidget* view : {section.headerView.data(), section.footerView.data()}) {
            if (view) {
                // setParent() hides a widget, so show() has to come after it.
                view->setParent(m_content);
                view->show();
            }
        }
        m_sections.push_back(std::move(section));
    }
    // Includes the last section's footer. relayout() stacks the table footer and the load-more
    // control from here.
    m_rowsBottom = y;
}

// Places everything except the cells and sets the content size. With refreshAll the visible cells
// go back to the pool, so each row is asked for again; without it they keep their content, which
// suits changes of width or footer.
void TableView::relayout(bool refreshAll)
{
    const int w = width();
    double y = m_rowsBottom;
    if (m_tableHeaderView)
        m_tableHeaderView->setGeometry(0, 0, w, m_tableHeaderView->height());
    if (m_tableFooterView) {
        m_tableFooterView->setGeometry(0, int(y), w, m_tableFooterView->height());
        y += m_tableFooterView->height();
    }
    // A disabled load-more control adds nothing to the content height, so scrolling ends at the
    // rows or the table footer.
    if (m_loadMoreFooter && m_loadMoreFooter->isLoadMoreEnabled()) {
        m_loadMoreFooter->setGeometry(0, int(y), w, LoadMoreFooter::kHeight);
        y += LoadMoreFooter::kHeight;
    }
    for (const Section& section : m_sections) {
        if (section.headerView)
            section.headerView->setGeometry(0, int(section.top), w, int(section.headerHeight));
        if (section.footerView) {
            // An empty section has no last row to measure from, so its footer follows the header
            // directly.
            const double bottom = section.rowTops.empty() ? section.top + section.headerHeight
                                                          : section.rowTops.back() + section.rowHeights.back();
            section.footerView->setGeometry(0, int(bottom), w, int(section.footerHeight));
        }
    }
    if (refreshAll) {
        // m_visible is emptied before the cells are pooled, so no path still leads to a cell that
        // is free for another row.
        const auto visible = m_visible;
        m_visible.clear();
        for (const auto& entry : visible)
            recycle(entry.second);
    }
    setContentSize(QSizeF(w, y));
}

void TableView::scrolled(ScrollReason reason)
{
    const double offset = contentOffset();
    if (m_refreshHeader) {
        // This control is placed in the table's own coordinates, so it has to be moved by hand
        // with the content. At offset -50 its bottom edge lies 50 below the top of the view, just
        // above the first content.
        m_refreshHeader->setGeometry(0, -int(std::lround(offset)) - RefreshHeader::kHeight, width(),
                                     RefreshHeader::kHeight);
        // Only a finger can pull. The distance is the negated offset: positive when dragged below
        // the top, negative once scrolled into the list.
        if (reason == ScrollReason::Drag)
            m_refreshHeader->pulled(-offset);
    }
    layoutVisibleCells();
    // Runs after the cells are laid out, because a cell created just now would otherwise lie on
    // top of the header.
    pinSectionHeaders();
    // A drag is left out because dragReleased() makes the check when the finger lifts. A plain
    // relayout does not start loading either.
    if (reason == ScrollReason::Programmatic || reason == ScrollReason::Wheel || reason == ScrollReason::Deceleration)
        checkLoadMore();
}

void TableView::pinSectionHeaders()
{
    if (m_style != Style::Plain)
        return;
    const double offset = contentOffset();
    for (const Section& section : m_sections) {
        if (!section.headerView)
            continue;
        // A plain list's header stays at the top while its rows pass under it, and is pushed away
        // by the next section's header.
        const double end = section.rowTops.empty() ? section.top + section.headerHeight
                                                   : section.rowTops.back() + section.rowHeights.back();
        // For a section from 100 to 260 with a header of 28, offset 50 leaves the header at 100,
        // offset 150 puts it at 150, and offset 240 holds it at 232, where its bottom meets the
        // section's end. qMax() keeps the upper bound from falling below the lower one, which
        // std::clamp requires.
        const double y = std::clamp(offset, section.top, qMax(section.top, end - section.headerHeight));
        section.headerView->move(0, int(std::lround(y)));
        section.headerView->raise();
    }
}

// Works in two passes: release the cells that left the view, then walk each section's rows that
// meet it. Cells still showing are kept and only placed again, so the data source is asked just
// for rows that newly appear.
void TableView::layoutVisibleCells()
{
    const double top = contentOffset();
    const double bottom = top + height();
    // Rows that left the screen go back to the pool first so the new ones can reuse them.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        const QRect rect = rectForRow(it->first);
        // The null test catches paths that the current model no longer has.
        if (rect.isNull() || rect.bottom() < top || rect.top() > bottom) {
            recycle(it->second);
            it = m_visible.erase(it);
        } else {
            ++it;
        }
    }
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section& section = m_sections[size_t(s)];
        if (section.rowTops.empty())
            continue;
        // Row tops ascend, so a binary search finds the first row starting below the view's top,
        // and one step back gives the row crossing it. With tops 0, 44, 88 and the view at 50, the
        // search lands on 88 and the step back on 44.
        auto first = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), top);
        if (first != section.rowTops.begin())
            --first;
        for (size_t r = size_t(first - section.rowTops.begin()); r < section.rowTops.size(); ++r) {
            if (section.rowTops[r] >= bottom)
                break;
            // When the whole section lies above the view, the step back lands on its last row,
            // which has to be skipped.
            if (section.rowTops[r] + section.rowHeights[r] <= top)
                continue;
            const IndexPath indexPath{s, int(r)};
            TableViewCell* cell = nullptr;
            if (auto it = m_visible.find(indexPath); it != m_visible.end())
                cell = it->second;
            else
                cell = makeCell(indexPath);
            // Set on every pass, also for kept cells, since the table's width or the row's height
            // may have changed.
            cell->setGeometry(0, int(std::lround(section.rowTops[r])), width(),
                              int(std::lround(section.rowHeights[r])));
        }
    }
}

// Gets a cell from the data source, or a blank one if it returns null, and enters it in m_visible.
// A reused cell still carries the state of its former row, so selection, highlight and separator
// are all set again here.
TableViewCell* TableView::makeCell(const IndexPath& indexPath)
{
    TableViewCell* cell = m_dataSource->cellForRowAtIndexPath(this, indexPath);
    if (!cell)
        cell = new TableViewCell;
    if (cell->parentWidget() != m_content)
        cell->setParent(m_content);
    // A cell handed out again without passing through dequeueReusableCell must leave the pool.
    auto& pool = m_reusePool[cell->reuseIdentifier()];
    // Left in the pool, the same cell could be handed to a second row while this one shows it.
    pool.removeAll(cell);
    cell->setSelected(m_selected == indexPath);
    cell->setHighlighted(false);
    cell->setSeparatorVisible(m_separatorStyle == SeparatorStyle::SingleLine);
    cell->setSeparatorColor(m_separatorColor);
    cell->layoutSubviews();
    cell->show();
    m_visible[indexPath] = cell;
    return cell;
}

void TableView::recycle(TableViewCell* cell)
{
    cell->hide();
    if (cell->reuseIdentifier().isEmpty()) {
        // Deletion waits for the event loop, so code still running with this cell can finish.
        cell->deleteLater();
        return;
    }
    auto& pool = m_reusePool[cell->reuseIdentifier()];
    // A cell listed twice could later be given to two rows at once.
    if (!pool.contains(cell))
        pool.append(cell);
}

TableViewCell* TableView::dequeueReusableCell(const QString& identifier)
{
    auto it = m_reusePool.find(identifier);
    if (it == m_reusePool.end() || it->isEmpty())
        return nullptr;
    // The cell leaves the pool here and is tracked again only once cellForRowAtIndexPath() returns
    // it, so a caller should not dequeue a cell and then drop it.
    TableViewCell* cell = it->takeLast();
    cell->prepareForReuse();
    return cell;
}

TableViewCell* TableView::cellForRow(const IndexPath& indexPath) const
{
    const auto it = m_visible.find(indexPath);
    return it == m_visible.end() ? nullptr : it->second;
}

QList<TableViewCell*> TableView::visibleCells() const
{
    QList<TableViewCell*> cells;
    for (const auto& entry : m_visible)
        cells.append(entry.second);
    return cells;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const
{
    // Searches only the cells on screen; a pooled cell yields nothing.
    for (const auto& entry : m_visible) {
        if (entry.second == cell)
            return entry.first;
    }
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPoint& point) const
{
    const double y = point.y() + contentOffset();
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section& section = m_sections[size_t(s)];
        // Skips sections whose rows all start below the point. This also ensures that the search
        // below does not return the beginning, so subtracting one cannot wrap around.
        if (section.rowTops.empty() || y < section.rowTops.front())
            continue;
        auto it = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), y);
        const size_t r = size_t(it - section.rowTops.begin()) - 1;
        // A point past the last row lies on a footer or in a later section, so the search goes on.
        if (y < section.rowTops[r] + section.rowHeights[r])
            return IndexPath{s, int(r)};
    }
    return std::nullopt;
}

void TableView::insertRows(const QList<IndexPath>& indexPaths)
{
    QList<IndexPath> sorted = indexPaths;
    // The paths are positions after the insertion, so they are applied in ascending order. With
    // row 2 selected and rows 2 and 3 inserted, the selection moves to 3 and then 4; taken in
    // reverse, row 3 would be passed over and it would stop at 3.
    std::sort(sorted.begin(), sorted.end());
    for (const IndexPath& inserted : sorted) {
        if (m_selected && m_selected->section == inserted.section && inserted.row <= m_selected->row)
            ++m_selected->row;
    }
    // Counted from the old model, so it has to come before rebuildModel(). A mismatch is only
    // logged; the table then shows what the data source reports.
    const int before = totalRows();
    rebuildModel();
    const int after = totalRows();
    if (after != before + int(indexPaths.size()))
        qWarning("TableView: %d rows inserted but the data source went from %d to %d rows",
                 int(indexPaths.size()), before, after);
    relayout(true);
}

void TableView::deleteRows(const QList<IndexPath>& indexPaths)
{
    if (m_selected) {
        if (indexPaths.contains(*m_selected)) {
            m_selected.reset();
        } else {
            // Deleted paths use the numbering before the deletion, so one count of the rows above
            // is enough: with row 5 selected and rows 1 and 3 deleted, the selection becomes row
            // 3.
            const IndexPath selected = *m_selected;
            const auto shift = std::count_if(indexPaths.begin(), indexPaths.end(), [&](const IndexPath& gone) {
                return gone.section == selected.section && gone.row < selected.row;
            });
            m_selected->row -= int(shift);
        }
    }
    const int before = totalRows();
    rebuildModel();
    const int after = totalRows();
    if (after != before - int(indexPaths.size()))
        qWarning("TableView: %d rows deleted but the data source went from %d to %d rows",
                 int(indexPaths.size()), before, after);
    relayout(true);
}

int TableView::totalRows() const
{
    int rows = 0;
    for (int s = 0; s < numberOfSections(); ++s)
        rows += numberOfRowsInSection(s);
    return rows;
}

void TableView::insertSections(const QList<int>& sections)
{
    QList<int> sorted = sections;
    // Ascending for the same reason as in insertRows(): each index is compared with a selection
    // already moved by the earlier ones.
    std::sort(sorted.begin(), sorted.end());
    for (int inserted : sorted) {
        if (m_selected && inserted <= m_selected->section)
            ++m_selected->section;
    }
    const int before = numberOfSections();
    rebuildModel();
    if (numberOfSections() != before + int(sections.size()))
        qWarning("TableView: %d sections inserted but the data source went from %d to %d sections",
                 int(sections.size()), before, numberOfSections());
    relayout(true);
}

void TableView::deleteSections(const QList<int>& sections)
{
    // A selection inside a deleted section is lost. Otherwise it moves up by the number of deleted
    // sections before it: section 3 becomes 1 when 0 and 2 go.
    if (m_selected) {
        if (sections.contains(m_selected->section))
            m_selected.reset();
        else
            m_selected->section -= int(std::count_if(sections.begin(), sections.end(),
                                                     [&](int gone) { return gone < m_selected->section; }));
    }
    const int before = numberOfSections();
    rebuildModel();
    if (numberOfSections() != before - int(sections.size()))
        qWarning("TableView: %d sections deleted but the data source went from %d to %d sections",
                 int(sections.size()), before, numberOfSections());
    relayout(true);
}

void TableView::reloadRows(const QList<IndexPath>& indexPaths)
{
    Q_UNUSED(indexPaths)
    // Heights may change with the rows, so the whole layout is measured again.
    rebuildModel();
    // All visible rows are asked for again, not just the given ones, and the selection stays.
    relayout(true);
}

// Moves the single selection without telling the delegate; touchEnded() does that for taps. A row
// off screen can be selected too, and makeCell() marks its cell when it appears.
void TableView::selectRow(const IndexPath& indexPath)
{
    if (!isValid(indexPath))
        return;
    if (m_selected) {
        if (TableViewCell* old = cellForRow(*m_selected))
            old->setSelected(false);
    }
    m_selected = indexPath;
    if (TableViewCell* cell = cellForRow(indexPath))
        cell->setSelected(true);
}

void TableView::deselectRow(const IndexPath& indexPath, bool animated)
{
    Q_UNUSED(animated)
    if (m_selected != indexPath)
        return;
    m_selected.reset();
    if (TableViewCell* cell = cellForRow(indexPath))
        cell->setSelected(false);
}

void TableView::scrollToRow(const IndexPath& indexPath)
{
    const QRect rect = rectForRow(indexPath);
    if (rect.isNull())
        return;
    // Moves just far enough. QRect::bottom() is the last pixel inside, hence the added 1: a row
    // from 440 to 484 in a view 480 high at offset 0 gives offset 4.
    if (rect.top() < contentOffset())
        setContentOffset(rect.top());
    else if (rect.bottom() + 1 > contentOffset() + height())
        setContentOffset(rect.bottom() + 1 - height());
}

void TableView::setRowHeight(double height)
{
    // Only stored; rows take the new height at the next rebuildModel().
    m_rowHeight = height;
}

void TableView::setSectionHeaderHeight(double height)
{
    m_sectionHeaderHeight = height;
}

void TableView::setTableHeaderView(QWidget* view)
{
    // Without this test, setting the current view again would delete it and then use it.
    if (m_tableHeaderView == view)
        return;
    delete m_tableHeaderView;
    m_tableHeaderView = view;
    if (view) {
        view->setParent(m_content);
        view->show();
    }
    // The view's height at this moment fixes where the rows start. If it changes later, the rows
    // follow only after another rebuild.
    rebuildModel();
    relayout(true);
}

void TableView::setTableFooterView(QWidget* view)
{
    if (m_tableFooterView == view)
        return;
    delete m_tableFooterView;
    m_tableFooterView = view;
    if (view) {
        view->setParent(m_content);
        view->show();
    }
    relayout(false);
}

void TableView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    // Only cells on screen need the change now; pooled ones receive it in makeCell() when they
    // return.
    for (TableViewCell* cell : visibleCells())
        cell->setSeparatorVisible(style == SeparatorStyle::SingleLine);
}

void TableView::setSeparatorColor(const QColor& color)
{
    m_separatorColor = color;
    for (TableViewCell* cell : visibleCells())
        cell->setSeparatorColor(color);
}

void TableView::setContentOffset(double offset)
{
    ScrollView::setContentOffset(QPointF(0, offset));
}

void TableView::setRefreshInset(double inset)
{
    // The inset is set first so that the target offset lies within the resting range. With an
    // inset of 60 a table at offset 0 then eases to -60, unless a finger holds it or it is already
    // that far down. An inset of 0 starts no move here.
    setTopInset(inset);
    if (inset > 0 && contentOffset() > -inset && !isPressing())
        setContentOffsetAnimated(QPointF(0, -inset));
}

RefreshHeader* TableView::addRefreshHeader(std::function<void()> onRefresh)
{
    delete m_refreshHeader;
    m_refreshHeader = new RefreshHeader(this, std::move(onRefresh));
    m_refreshHeader->show();
    clampAtRest();
    return m_refreshHeader;
}

LoadMoreFooter* TableView::addLoadMoreFooter(std::function<void()> onLoadMore)
{
    delete m_loadMoreFooter;
    m_loadMoreFooter = new LoadMoreFooter(this, std::move(onLoadMore));
    // As a child of the content it scrolls with the rows, unlike the refresh control.
    m_loadMoreFooter->setParent(m_content);
    m_loadMoreFooter->show();
    relayout(false);
    return m_loadMoreFooter;
}

void TableView::setLoadMoreEnabled(bool enabled)
{
    if (m_loadMoreFooter)
        m_loadMoreFooter->setLoadMoreEnabled(enabled);
}

bool TableView::isLoadMoreEnabled() const
{
    return m_loadMoreFooter && m_loadMoreFooter->isLoadMoreEnabled();
}

// Starts a load at most once at a time, and not during a refresh. An empty table does not load
// either, since its footer would be in view from the start.
void TableView::checkLoadMore()
{
    if (!m_loadMoreFooter || !m_loadMoreFooter->isLoadMoreEnabled() || m_loadMoreFooter->isLoading())
        return;
    if (m_refreshHeader && m_refreshHeader->isRefreshing())
        return;
    bool hasRows = false;
    for (const Section& section : m_sections)
        hasRows = hasRows || !section.rowHeights.empty();
    // Scrolled to the end: the footer's top edge is on screen.
    if (hasRows && m_loadMoreFooter->y() < contentOffset() + height())
        m_loadMoreFooter->beginLoading();
}

void TableView::resizeEvent(QResizeEvent*)
{
    relayout(false);
}

void TableView::paintEvent(QPaintEvent*)
{
    if (m_backgroundColor.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
}

void TableView::cancelPress()
{
    // Ends the highlight and the pending long press but leaves m_pressedRow set, because
    // longPressFired() and touchEnded() still read it after this call.
    m_pressToken.reset();
    if (m_pressedRow) {
        if (TableViewCell* cell = cellForRow(*m_pressedRow))
            cell->setHighlighted(false);
    }
}

void TableView::touchBegan(const QPoint& pos)
{
    m_longPressed = false;
    m_pressedRow = indexPathForRowAtPoint(pos);
    if (!m_pressedRow)
        return;
    if (TableViewCell* cell = cellForRow(*m_pressedRow))
        cell->setHighlighted(true);
    // A new token for each press replaces the earlier one, so a timer from a former press cannot
    // fire for this row.
    m_pressToken = std::make_unique<QObject>();
    Scheduler::sharedInstance()->after(kLongPressSeconds, m_pressToken.get(), [this] { longPressFired(); });
}

void TableView::touchCancelled()
{
    cancelPress();
}

void TableView::longPressFired()
{
    if (!isPressing() || isDragging() || !m_pressedRow)
        return;
    // Set before the delegate runs, so that the release that follows selects nothing.
    m_longPressed = true;
    cancelPress();
    // The rows may have been reloaded while the finger was held, so the path is checked again.
    if (m_delegate && isValid(*m_pressedRow))
        m_delegate->didLongPressRowAtIndexPath(this, *m_pressedRow);
}

void TableView::touchEnded(const QPoint& pos)
{
    cancelPress();
    // Copied and cleared before the delegate is called, so a callback that changes the table meets
    // no leftover press.
    const std::optional<IndexPath> pressed = m_pressedRow;
    m_pressedRow.reset();
    // A tap counts only if the finger lifts over the row where it landed.
    if (m_longPressed || !pressed || indexPathForRowAtPoint(pos) != pressed)
        return;
    // One screen per tap burst: the rows of a screen already left select nothing.
    if (isCovered(dynamic_cast<ViewController*>(m_delegate)))
        return;
    // The selection is made first, so the delegate already sees it and may clear it with
    // deselectRow().
    selectRow(*pressed);
    if (m_delegate)
        m_delegate->didSelectRowAtIndexPath(this, *pressed);
}

bool TableView::dragReleased()
{
    m_pressToken.reset();
    // The refresh control decides first because checkLoadMore() gives way to a running refresh.
    // Returning true then stops the flick, leaving the movement to the refresh.
    const bool refreshing = m_refreshHeader && m_refreshHeader->released();
    checkLoadMore();
    return refreshing;
}
