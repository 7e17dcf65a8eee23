#pragma once
// The instruction-password (safety) setting: whether disarming and the trunk or relay command ask
// for the login password. A car's choice is saved on the server, another vehicle's only on the phone.

#include "platform/ui/TableView.h"
#include "screenbase/FCBaseController.h"
#include "widgets/ToggleView.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QStringList>

class SafeSettingController : public FCBaseController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit SafeSettingController(QObject* parent = nullptr);

    TableView* tableView() const { return m_tableView; }
    // Row 0 asks before disarming, row 1 before the trunk or relay command.
    QList<ToggleView*> switchArray() const;
    ToggleView* switch2() const { return m_switch2; }
    const QStringList& dateArray() const { return m_dateArray; }
    QLabel* promptLable() const { return m_promptLable; }

    // Saves the two positions: on the server for a car, in the user defaults otherwise.
    void saveSOSSetting();

    // The height text needs in the system font of fontSize, wrapped by words at width.
    static double heightForString(const QString& text, int fontSize, double width);

    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    double heightForHeaderInSection(TableView* tableView, int section) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void leftItemClick(QObject* sender) override;
    void rightItemClick(QObject* sender) override;

private:
    ToggleView* makeSwitch(int tag);
    void loadPositions();
    void buildNote();
    void saveOnServer(const QString& fortified, const QString& trunk);

    QPointer<TableView> m_tableView;
    QPointer<ToggleView> m_switch1;
    QPointer<ToggleView> m_switch2;
    QStringList m_dateArray;
    QPointer<QLabel> m_promptLable;
};
