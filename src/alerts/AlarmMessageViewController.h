#pragma once
// The three alert kinds with a red dot each while alerts of the kind are unseen; a tap clears the
// kind's mark and opens the alert list.

#include "platform/ui/TableView.h"
#include "screenbase/FCBaseController.h"

class AlarmMessageViewController : public FCBaseController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit AlarmMessageViewController(QObject* parent = nullptr);

    TableView* tableView() const { return m_tableView; }

    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    double heightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    TableView* m_tableView = nullptr;
};
