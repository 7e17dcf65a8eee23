#pragma once
// The settings menu, root of the settings stack: the instruction password, the alert
// notifications and the gesture lock, then the about screen.

#include "platform/ui/TableView.h"
#include "screenbase/FCBaseController.h"

#include <QStringList>

class SettingController : public FCBaseController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit SettingController(QObject* parent = nullptr);

    TableView* tableView() const { return m_tableView; }
    // The row titles by section, looked up once when the view loads.
    const QList<QStringList>& dataArray() const { return m_dataArray; }

    int numberOfSections(TableView* tableView) override;
    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    double heightForHeaderInSection(TableView* tableView, int section) override;
    double heightForFooterInSection(TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    ViewController* screenForRow(const IndexPath& indexPath) const;

    TableView* m_tableView = nullptr;
    QList<QStringList> m_dataArray;
};
