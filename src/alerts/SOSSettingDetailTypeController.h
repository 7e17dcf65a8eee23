/*
 * Keeps one alert kind's sub-kinds in a single list that both feeds the table and records switch
 * moves until they are saved. The creator sets the kind first, then shows the screen, which acts
 * as its own table source, table delegate and switch delegate.
 */
#pragma once
// The sub-kinds of one alert kind for the current device ("getChild"), each with a switch; "Save"
// sends the switched-on ones ("alertgetSetting").

#include "net/Models.h"
#include "platform/ui/TableView.h"
#include "screenbase/FCBaseController.h"
#include "widgets/ToggleView.h"

class SOSSettingDetailTypeController : public FCBaseController,
                                       public TableViewDataSource,
                                       public TableViewDelegate,
                                       public ToggleViewDelegate
{
    Q_OBJECT
public:
    explicit SOSSettingDetailTypeController(QObject* parent = nullptr);

    // Set before the view loads.
    const AlarmFirstTypeData& parentAlarmData() const { return m_parentAlarmData; }
    // The title and list are loaded for the kind held at load time, while saving reads the id
    // again; a later change would send the old list under the new id.
    void setParentAlarmData(const AlarmFirstTypeData& data) { m_parentAlarmData = data; }

    TableView* tableView() const { return m_tableView; }
    const QList<AlarmSecondTypeData>& dataArray() const { return m_dataArray; }
    // Computed afresh from the list on each call, so it includes moves not yet saved.
    QString getSettingValue() const;

    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    double heightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    double heightForHeaderInSection(TableView* tableView, int section) override;

    void selectLeftButton(ToggleView* toggleView) override;
    void selectRightButton(ToggleView* toggleView) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void leftItemClick(QObject* sender) override;
    void rightItemClick(QObject* sender) override;

private:
    void requestSubKinds();
    void setChecked(ToggleView* toggleView, const QString& isCheck);

    AlarmFirstTypeData m_parentAlarmData;
    TableView* m_tableView = nullptr;
    // An entry's index is also its table row and its switch's tag.
    QList<AlarmSecondTypeData> m_dataArray;
};
