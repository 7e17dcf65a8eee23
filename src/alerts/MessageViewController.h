#pragma once
// The server's messages in pages of 10, one bubble each; root of the message stack and also pushed
// from home. Every appearance reloads the first page; leaving asks whether anything is still unread.

#include "app/FCBaseController.h"
#include "net/Models.h"
#include "platform/ui/TableView.h"
#include "widgets/PagedListController.h"

class MessageViewController : public FCBaseController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit MessageViewController(QObject* parent = nullptr);

    void refreshData();
    void loadMoreData();

    TableView* tableView() const { return m_tableView; }
    const QList<MessageItemData>& dataArray() const { return m_list.rows(); }
    const PagedListState& listState() const { return m_list.state(); }

    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    double heightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    // Neither reports a page view, unlike the other screens.
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void rightItemClick(QObject* sender) override;

private:
    using List = PagedListController<MessageItemData>;

    void buildTable();
    void fetchPage(int page, int pageSize, List::Done done);
    void requestUnreadCount();

    TableView* m_tableView = nullptr;
    List m_list;
};
