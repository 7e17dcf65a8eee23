#pragma once
// The local history of the commands that the logged-in account sent from the server's list, root
// of its side-menu stack. It reads only the local store.

#include "platform/ui/TableView.h"
#include "screenbase/FCBaseController.h"
#include "store/SendCmdData.h"

#include <QList>
#include <QPointer>

class NoticeListViewController : public FCBaseController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit NoticeListViewController(QObject* parent = nullptr);

    const QList<SendCmdData>& dataArray() const { return m_dataArray; }
    TableView* tableView() const { return m_tableView; }

    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    double heightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    // Reads the store again, under the busy indicator.
    void rightItemClick(QObject* sender) override;

private:
    QPointer<TableView> m_tableView;
    QList<SendCmdData> m_dataArray;
};
