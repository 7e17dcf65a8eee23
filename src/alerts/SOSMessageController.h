#pragma once
// The account's alerts in pages of 10, one bubble each; root of the alert stack and also pushed from
// home and the alert categories. While it shows, every alert push reloads the first page quietly.

#include "app/FCBaseController.h"
#include "net/Models.h"
#include "platform/ui/TableView.h"
#include "widgets/PagedListController.h"

class SOSMessageController : public FCBaseController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit SOSMessageController(QObject* parent = nullptr);

    void refreshData();
    void loadMoreData();

    TableView* tableView() const { return m_tableView; }
    const QList<AlarmItemData>& dataArray() const { return m_list.rows(); }
    const PagedListState& listState() const { return m_list.state(); }
    // Shared by every alert list of the process; starts as showing.
    static bool isListShowing();

    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    double heightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void rightItemClick(QObject* sender) override;

private:
    using List = PagedListController<AlarmItemData>;

    void buildTable();
    void fetchPage(int page, int pageSize, List::Done done);
    void addNotification();
    void receiveSOSMessageNotification();

    TableView* m_tableView = nullptr;
    List m_list;
    // Set by a push just before its reload, which then shows no busy indicator.
    bool m_isRecSOS = false;
};
