#pragma once
// Chooses the day whose trips the trip list shows: today, yesterday, the day before, or a day from
// the date picker; "Confirm" opens the trip list with it.

#include "platform/ui/TableView.h"
#include "screenbase/FCBaseController.h"
#include "widgets/SOSSettingPickTimeView.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

class ChooseTimeViewController : public FCBaseController,
                                 public TableViewDataSource,
                                 public TableViewDelegate,
                                 public SOSSettingPickTimeProtocol
{
    Q_OBJECT
public:
    // No row has the checkmark: the day came from the picker.
    static constexpr int kPickedDay = 5;

    explicit ChooseTimeViewController(QObject* parent = nullptr);

    QString DIYdate() const { return m_DIYdate; }
    bool isday() const { return m_isday; }
    int myIndex() const { return m_myIndex; }
    TableView* table() const { return m_table; }
    QPushButton* timeLable() const { return m_timeLable; }
    QLabel* selectImg() const { return m_selectImg; }

    void timeClick();

    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    double heightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    void SOSSettingPickTimeComplete(SOSSettingPickTimeView* picker) override;

protected:
    void viewDidLoad() override;
    void rightItemClick(QObject* sender) override;

private:
    void buildCustomDay(int top);

    QStringList m_titleArray;
    QString m_DIYdate;
    bool m_isday = true;
    int m_myIndex = 0;
    QPointer<TableView> m_table;
    QPointer<QPushButton> m_timeLable;
    QPointer<QLabel> m_selectImg;
};
