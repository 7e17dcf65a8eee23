/*
 * Declares a table screen that is its own data source and delegate, with three tab buttons
 * choosing which list the table draws from. The current tab and the partition are the shared
 * state: dataArray() combines them at each call, so rows have to be read again after either one
 * changes. Row taps and long presses arrive through the delegate methods.
 */
#pragma once
// The account's vehicles by online state, where the current device is switched and each vehicle's
// test mode, commands and form are opened; pushed from home.

#include "devices/CarListRules.h"
#include "platform/ui/TableView.h"
#include "screenbase/FCBaseController.h"

#include <QPointer>
#include <QPushButton>


class TotalCarListController : public FCBaseController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit TotalCarListController(QObject* parent = nullptr);

    int CurrentType() const { return int(m_currentType); }
    // The list is picked by m_currentType at the moment of the call, so a caller has to ask again
    // after a tab change.
    const QList<CarData>& dataArray() const { return m_partition.list(m_currentType); }
    QWidget* headView() const { return m_headView; }
    QPushButton* allButton() const { return m_allButton; }
    QPushButton* onlineButton() const { return m_onlineButton; }
    QPushButton* offlineButton() const { return m_offlineButton; }
    TableView* tableView() const { return m_tableView; }

    void allButtonClick();
    void onlineButtonClick();
    void offlineButtonClick();

    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    double heightForHeaderInSection(TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    void didLongPressRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void leftItemClick(QObject* sender) override;
    void rightItemClick(QObject* sender) override;

private:
    QPushButton* makeTab(CarListRules::Tab tab, const QString& dot);
    void selectTab(CarListRules::Tab tab);
    void updateHeadView();
    void sortCar();
    void refreshCarList();
    void openMenu(const QList<CarListRules::CarAction>& actions);
    void run(CarListRules::CarAction action);
    void ClickChange();
    void ClickTestMode();
    void sendCode();
    void ClickEdiet();

    CarListRules::Tab m_currentType = CarListRules::Tab::All;
    CarListRules::Partition m_partition;
    // Held by value, not as a pointer into m_partition, so replacing the lists leaves it usable,
    // though it may then differ from the car's entry there.
    CarData m_selectCar;
    // QPointer starts as null and becomes null again when its widget is deleted, so the getters
    // above can return null.
    QPointer<QWidget> m_headView;
    QPointer<QPushButton> m_allButton;
    QPointer<QPushButton> m_onlineButton;
    QPointer<QPushButton> m_offlineButton;
    QPointer<TableView> m_tableView;
};
