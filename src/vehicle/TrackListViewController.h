#pragma once
// The current vehicle's trips, ten to a page with pull-to-refresh and load-more, or those of one
// picked day; a row opens the trip's path.

#include "net/Models.h"
#include "platform/ui/TableView.h"
#include "screenbase/FCBaseController.h"
#include "widgets/PagedListController.h"
#include "widgets/SOSSettingPickTimeView.h"

#include <QLabel>
#include <QPointer>

#include <optional>

class TrackListTopView;

class TrackListViewController : public FCBaseController,
                                public TableViewDataSource,
                                public TableViewDelegate,
                                public SOSSettingPickTimeProtocol
{
    Q_OBJECT
public:
    explicit TrackListViewController(QObject* parent = nullptr);

    // The day's trips are asked from Time to Time when isDay is set, else from Time to nowTime.
    QString Time() const { return m_time; }
    void setTime(const QString& time) { m_time = time; }
    bool isDay() const { return m_isDay; }
    void setIsDay(bool isDay) { m_isDay = isDay; }
    QString nowTime() const { return m_nowTime; }
    void setNowTime(const QString& nowTime) { m_nowTime = nowTime; }

    // The rows shown: the pages so far, or the picked day's trips.
    const QList<SegmentByTimeData>& dataArray() const;
    const PagedListState& listState() const { return m_list.state(); }
    bool isDayMode() const { return m_dayRows.has_value(); }
    TableView* table() const { return m_table; }
    TrackListTopView* topView() const;
    QLabel* noResult() const { return m_noResult; }

    void refreshRecentlyDataFormPull();
    void refreshRecentlyData();
    void refreshtDataWithDay();

    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    double heightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    void SOSSettingPickTimeComplete(SOSSettingPickTimeView* picker) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void rightItemClick(QObject* sender) override;

private:
    using List = PagedListController<SegmentByTimeData>;

    void CreatViewWithFresh();
    void CreatViewWithNoFresh();
    void fetchPage(int page, int pageSize, List::Done done);
    void showTip();
    QWidget* indicatorView();

    List m_list;
    std::optional<QList<SegmentByTimeData>> m_dayRows;
    QPointer<TableView> m_table;
    QPointer<QLabel> m_noResult;
    QString m_time;
    bool m_isDay = false;
    QString m_nowTime;
};
