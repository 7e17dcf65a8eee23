#pragma once
// A list of server rows as speech bubbles on light grey, in pages: the refresh item on the bar,
// pull-to-refresh and load-more, the no-data tip over the list, and page 1 shown from its top.
// The alert and message lists build on it with their own request and cell contents.

#include "alerts/AlertRules.h"
#include "alerts/SOSMessageCell.h"
#include "platform/ui/Images.h"
#include "platform/ui/TableView.h"
#include "screenbase/FCBaseController.h"
#include "widgets/PagedListController.h"
#include "widgets/Theme.h"

template <typename Row>
class BubbleListController : public FCBaseController, public TableViewDataSource, public TableViewDelegate
{
public:
    using List = PagedListController<Row>;

    void refreshData() { m_list.reload(); }
    void loadMoreData() { m_list.loadMore(); }

    TableView* tableView() const { return m_tableView; }
    const QList<Row>& dataArray() const { return m_list.rows(); }
    const PagedListState& listState() const { return m_list.state(); }

    int numberOfRowsInSection(TableView*, int) override { return int(m_list.rows().size()); }

    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override
    {
        const QString identifier = QStringLiteral("cell");
        auto* cell = static_cast<SOSMessageCell*>(tableView->dequeueReusableCell(identifier));
        if (!cell) {
            cell = new SOSMessageCell(TableViewCell::Style::Default, identifier);
            cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        }
        fillCell(cell, m_list.rows().value(indexPath.row));
        return cell;
    }

    double heightForRowAtIndexPath(TableView*, const IndexPath& indexPath) override
    {
        return SOSMessageCell::getHeightWithContent(m_list.rows().value(indexPath.row).content.value_or(QString()));
    }

protected:
    BubbleListController(PagedListPolicy policy, QObject* parent)
        : FCBaseController(parent)
        , m_list(policy, [this](int page, int pageSize, typename List::Done done) {
            fetchPage(page, pageSize, std::move(done));
        })
    {
    }

    // Asks for page (from 1) of pageSize rows and calls done once: with the rows, or none on a failure.
    virtual void fetchPage(int page, int pageSize, typename List::Done done) = 0;
    virtual void fillCell(SOSMessageCell* cell, const Row& row) = 0;

    void viewDidLoad() override
    {
        FCBaseController::viewDidLoad();
        addSideMenuOrBackNavigationItem();
        addNavigationRightItemWithImage(Images::named(QStringLiteral("警告消息_刷新"), QSize(25, 25)), 25, 25);
        buildTable();
    }

    void viewDidLayoutSubviews() override
    {
        if (m_tableView)
            m_tableView->setGeometry(view()->rect());
    }

    void rightItemClick(QObject*) override { refreshData(); }

private:
    void buildTable()
    {
        m_tableView = new TableView(TableView::Style::Plain, view());
        m_tableView->setGeometry(view()->rect());
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
        m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
        m_tableView->setBackgroundColor(Theme::backgroundGray);
        auto* header = new QWidget;
        header->resize(view()->width(), 20);
        m_tableView->setTableHeaderView(header);
        m_list.attachTableView(m_tableView);
        m_list.setNoDataTip([this](bool show) {
            if (show)
                addNoDataTipToParent(AlertRules::noDataTip(), m_tableView);
            else
                removeNoDataTip();
        });
        m_list.setPageApplied([this](int page) {
            if (page == 1 && !m_list.rows().isEmpty())
                m_tableView->scrollToRow({ 0, 0 });
        });
    }

    TableView* m_tableView = nullptr;
    List m_list;
};
