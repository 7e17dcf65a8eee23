#pragma once
// The account's alert notification settings: receive, sound, all day or quiet hours, and the way to
// the alert kinds. Loaded once from SettingService; "Compete" sends them with "editConfigure".

#include "alerts/AlertRules.h"
#include "platform/ui/TableView.h"
#include "screenbase/FCBaseController.h"
#include "widgets/SOSSettingPickTimeView.h"
#include "widgets/ToggleView.h"

#include <QPointer>

class SOSSettingController : public FCBaseController,
                             public TableViewDataSource,
                             public TableViewDelegate,
                             public ToggleViewDelegate,
                             public SOSSettingPickTimeProtocol
{
    Q_OBJECT
public:
    explicit SOSSettingController(QObject* parent = nullptr);

    TableView* tableView() const { return m_tableView; }
    ToggleView* receiveSwitch() const { return m_receive; }
    ToggleView* soundSwitch() const { return m_sound; }
    ToggleView* allDaySwitch() const { return m_allDay; }
    const QList<QList<AlertRules::SettingRow>>& dateArray() const { return m_dateArray; }
    // The picker opened last, while it stands.
    SOSSettingPickTimeView* picker() const { return m_picker; }

    void saveSOSSetting();

    int numberOfSections(TableView* tableView) override;
    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    double heightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    double heightForHeaderInSection(TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

    void selectLeftButton(ToggleView* toggleView) override;
    void selectRightButton(ToggleView* toggleView) override;
    void SOSSettingPickTimeComplete(SOSSettingPickTimeView* picker) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void leftItemClick(QObject* sender) override;
    void rightItemClick(QObject* sender) override;

private:
    ToggleView* makeSwitch(int tag, bool on);
    void switchMoved(ToggleView* toggleView);
    void showTimeRows(bool shown);
    void openPicker(const QString& title);

    TableView* m_tableView = nullptr;
    ToggleView* m_receive = nullptr;
    ToggleView* m_sound = nullptr;
    ToggleView* m_allDay = nullptr;
    QList<QList<AlertRules::SettingRow>> m_dateArray;
    // The times the start and end rows show; absent while the rows are not on the table.
    std::optional<QString> m_startShown;
    std::optional<QString> m_endShown;
    QPointer<SOSSettingPickTimeView> m_picker;
};
