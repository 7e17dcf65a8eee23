/*
 * Holds the list of alert kinds and acts as the table's source and delegate, so rows, cells and
 * selection all work from that one list. It only displays and navigates; the switches belong to
 * the screen it opens.
 */
#pragma once
// The first-level alert kinds the server offers for the current device ("getOneLevelType"); a row
// opens the kind's sub-kinds.

#include "net/Models.h"
#include "platform/ui/TableView.h"
#include "screenbase/FCBaseController.h"

class SOSSettingTypeController : public FCBaseController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit SOSSettingTypeController(QObject* parent = nullptr);

    TableView* tableView() const { return m_tableView; }
    const QList<AlarmFirstTypeData>& dateArray() const { return m_dateArray; }

    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    double heightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    double heightForHeaderInSection(TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void leftItemClick(QObject* sender) override;

private:
    void requestKinds();

    TableView* m_tableView = nullptr;
    // Indexed by table row. It is empty until the first reply, and replacing it must be followed
    // by a table reload to keep rows and entries in step.
    QList<AlarmFirstTypeData> m_dateArray;
};
