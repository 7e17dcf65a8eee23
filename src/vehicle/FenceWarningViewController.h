#pragma once
// The geo-fence alert switch of the current vehicle, root of the fence stack: a switch that turns
// the server's fence alerts on or off, and the row that opens the fence editor.

#include "platform/ui/TableView.h"
#include "screenbase/FCBaseController.h"
#include "widgets/ToggleView.h"

#include <QPointer>

class FenceWarningViewController : public FCBaseController,
                                   public TableViewDataSource,
                                   public TableViewDelegate,
                                   public ToggleViewDelegate
{
    Q_OBJECT
public:
    explicit FenceWarningViewController(QObject* parent = nullptr);

    ToggleView* fenceSwitch() const { return m_fenceSwitch; }
    TableView* tableView() const { return m_tableView; }

    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    double heightForHeaderInSection(TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

    void selectLeftButton(ToggleView* toggleView) override;
    void selectRightButton(ToggleView* toggleView) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void loadAlarmStatus();
    void sendEnabled(bool on);

    QPointer<ToggleView> m_fenceSwitch;
    QPointer<TableView> m_tableView;
};
