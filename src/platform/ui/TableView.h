#pragma once
// A scrolling list of sectioned rows in the phone's manner: a data source fills reusable cells for
// the visible rows only, a delegate gives heights, section headers and row choices. It scrolls as
// the kit's ScrollView (flicks included); a plain table keeps the current section's header pinned at
// the top. Pull-to-refresh and load-more controls attach to it. The data source and delegate may be
// any objects (a screen, a model object of its own).

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class LoadMoreFooter;
class RefreshHeader;
class TableView;
class TableViewCell;

class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView* tableView);
    virtual int numberOfRowsInSection(TableView* tableView, int section) = 0;
    // Usually dequeueReusableCell(identifier) or a new cell; the table takes ownership.
    virtual TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) = 0;
};

class TableViewDelegate
{
public:
    virtual ~TableViewDelegate() = default;
    // A negative height means the table's default (rowHeight(), sectionHeaderHeight(), ...).
    virtual double heightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath);
    virtual double heightForHeaderInSection(TableView* tableView, int section);
    // The table takes ownership of the returned view and deletes it at the next reload.
    virtual QWidget* viewForHeaderInSection(TableView* tableView, int section);
    virtual double heightForFooterInSection(TableView* tableView, int section);
    virtual QWidget* viewForFooterInSection(TableView* tableView, int section);
    virtual void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath);
    // A press held for half a second without moving; the release then selects nothing.
    virtual void didLongPressRowAtIndexPath(TableView* tableView, const IndexPath& indexPath);
};

class TableView : public ScrollView
{
    Q_OBJECT
public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };

    static constexpr double kLongPressSeconds = 0.5;

    explicit TableView(Style style = Style::Plain, QWidget* parent = nullptr);
    ~TableView() override;

    Style tableStyle() const { return m_style; }

    // Not owned; both must outlive the table or be reset to null.
    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
    TableViewDataSource* dataSource() const { return m_dataSource; }
    void setDelegate(TableViewDelegate* delegate) { m_delegate = delegate; }
    TableViewDelegate* delegate() const { return m_delegate; }

    void reloadData();
    // The data source has already changed; visible rows are asked for again and the selection follows
    // its row.
    void insertRows(const QList<IndexPath>& indexPaths);
    void deleteRows(const QList<IndexPath>& indexPaths);
    void reloadRows(const QList<IndexPath>& indexPaths);
    // Sections are inserted or deleted whole; the selection follows its row.
    void insertSections(const QList<int>& sections);
    void deleteSections(const QList<int>& sections);

    // A cell put aside by a previous layout, or null.
    TableViewCell* dequeueReusableCell(const QString& identifier);

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    // The cell showing the row, or null when the row is not on screen.
    TableViewCell* cellForRow(const IndexPath& indexPath) const;
    QList<TableViewCell*> visibleCells() const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    // point in the table's own coordinates.
    std::optional<IndexPath> indexPathForRowAtPoint(const QPoint& point) const;
    // In content coordinates (0 is the top of the table header).
    QRect rectForRow(const IndexPath& indexPath) const;

    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }
    void selectRow(const IndexPath& indexPath);
    void deselectRow(const IndexPath& indexPath, bool animated);
    void scrollToRow(const IndexPath& indexPath);

    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);
    double sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(double height);

    // Owned; their height is their own.
    QWidget* tableHeaderView() const { return m_tableHeaderView; }
    void setTableHeaderView(QWidget* view);
    QWidget* tableFooterView() const { return m_tableFooterView; }
    void setTableFooterView(QWidget* view);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    void setSeparatorColor(const QColor& color);

    // Distance scrolled from the top; negative while pulled down or refreshing.
    double contentOffset() const { return ScrollView::contentOffset().y(); }
    void setContentOffset(double offset);
    double contentHeight() const { return contentSize().height(); }
    // The largest offset at rest (0 when everything fits).
    double maximumOffset() const { return ScrollView::maximumOffset().y(); }

    // Adds the pull-to-refresh control; onRefresh runs when it starts refreshing.
    RefreshHeader* addRefreshHeader(std::function<void()> onRefresh);
    RefreshHeader* refreshHeader() const { return m_refreshHeader; }
    // Adds the load-more control below the rows; onLoadMore runs when the end is scrolled into view.
    LoadMoreFooter* addLoadMoreFooter(std::function<void()> onLoadMore);
    LoadMoreFooter* loadMoreFooter() const { return m_loadMoreFooter; }
    void setLoadMoreEnabled(bool enabled);
    bool isLoadMoreEnabled() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrolled(ScrollReason reason) override;
    void touchBegan(const QPoint& pos) override;
    void touchCancelled() override;
    void touchEnded(const QPoint& pos) override;
    bool dragReleased() override;

private:
    friend class RefreshHeader;
    friend class LoadMoreFooter;

    struct Section
    {
        double headerHeight = 0;
        double footerHeight = 0;
        std::vector<double> rowHeights;
        std::vector<double> rowTops;  // content y of each row
        double top = 0;               // content y of the header
        QPointer<QWidget> headerView;
        QPointer<QWidget> footerView;
    };

    void rebuildModel();
    void relayout(bool refreshAll);
    void layoutVisibleCells();
    void recycle(TableViewCell* cell);
    TableViewCell* makeCell(const IndexPath& indexPath);
    double rowTop(const IndexPath& indexPath) const;
    bool isValid(const IndexPath& indexPath) const;
    void pinSectionHeaders();
    // Room for the refreshing control above the rows, scrolled into view when it opens.
    void setRefreshInset(double inset);
    void checkLoadMore();
    int totalRows() const;
    void cancelPress();
    void longPressFired();

    Style m_style;
    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_delegate = nullptr;
    QWidget* m_content = nullptr;
    std::vector<Section> m_sections;
    double m_rowsBottom = 0;
    double m_rowHeight = 44;
    double m_sectionHeaderHeight = 0;
    double m_sectionFooterHeight = 0;
    std::map<IndexPath, TableViewCell*> m_visible;
    QHash<QString, QList<TableViewCell*>> m_reusePool;
    std::optional<IndexPath> m_selected;
    QPointer<QWidget> m_tableHeaderView;
    QPointer<QWidget> m_tableFooterView;
    QColor m_backgroundColor{Qt::white};
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    QColor m_separatorColor{200, 199, 204};
    RefreshHeader* m_refreshHeader = nullptr;
    LoadMoreFooter* m_loadMoreFooter = nullptr;

    // The press being tracked: a tap selects, a drag scrolls, a held press is a long press.
    std::optional<IndexPath> m_pressedRow;
    bool m_longPressed = false;
    std::unique_ptr<QObject> m_pressToken;  // cancels the pending long press when reset
};
