/*
 * Lists a vehicle's trips, first as pages of recent ones and, once a day is picked, as the trips
 * of that day. Recent pages come through m_list, which calls fetchPage(); a picked day goes
 * through refreshtDataWithDay() into m_dayRows. The table callbacks read their rows through
 * dataArray(), which chooses between the two, so a change of source needs no change in them.
 * Tapping a row pushes the path screen for that trip.
 */
#include "vehicle/TrackListViewController.h"

#include "net/ApiRequest.h"
#include "platform/Localizer.h"
#include "platform/Scheduler.h"
#include "platform/ui/NavigationController.h"
#include "store/CarListManager.h"
#include "vehicle/CarPathWayController.h"
#include "vehicle/TrackListCell.h"
#include "vehicle/TrackListRules.h"
#include "vehicle/TrackListTopView.h"
#include "vehicle/TripIndicator.h"
#include "widgets/JRHUDManager.h"
#include "widgets/Theme.h"

namespace {

const QString kCellIdentifier = QStringLiteral("Trackerlist");

// A reply without data counts as an empty list, not as a failure.
QList<SegmentByTimeData> segmentsOf(const SegmentByTimeDataPackage& reply)
{
    return reply.data ? reply.data->segment : QList<SegmentByTimeData>();
}

} // namespace

// The list does not fetch by itself: it asks for a page through this callback and gets the rows
// back through done.
TrackListViewController::TrackListViewController(QObject* parent)
    : FCBaseController(parent)
    , m_list(PagedListPolicy::trips(),
          [this](int page, int pageSize, List::Done done) { fetchPage(page, pageSize, std::move(done)); })
{
}

const QList<SegmentByTimeData>& TrackListViewController::dataArray() const
{
    // Once m_dayRows holds a value it wins, even when it is empty, so a day without trips does not
    // bring the recent ones back.
    return m_dayRows ? *m_dayRows : m_list.rows();
}

TrackListTopView* TrackListViewController::topView() const
{
    return m_table ? qobject_cast<TrackListTopView*>(m_table->tableHeaderView()) : nullptr;
}

void TrackListViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Driving path")));
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    addNavigationRightItemWithTitle(L(QStringLiteral("Time")));
    setGreyBackground();
    // The table must exist before the first query at the end of this method, because m_list is
    // attached to it here.
    CreatViewWithFresh();

    m_noResult = new QLabel(L(QStringLiteral("Trace is null")), view());
    m_noResult->setGeometry(view()->rect());
    m_noResult->setAutoFillBackground(true);
    QPalette palette = m_noResult->palette();
    palette.setColor(QPalette::Window, Theme::backgroundGray);
    palette.setColor(QPalette::WindowText, Qt::gray);
    m_noResult->setPalette(palette);
    m_noResult->setAlignment(Qt::AlignCenter);
    Theme::setBoldPixelSize(m_noResult, 18);
    m_noResult->setWordWrap(true);
    // It covers the table: its touches stop here.
    m_noResult->setAttribute(Qt::WA_NoMousePropagation);
    m_noResult->hide();

    // Values set before loading do not reach the first query: it is always the recent pages.
    m_isDay = true;
    // The day is prepared for a later day query; the reload below does not use it.
    m_time = TrackListRules::dayText(Scheduler::sharedInstance()->now());
    refreshRecentlyDataFormPull();
}

void TrackListViewController::viewDidLayoutSubviews()
{
    if (m_table)
        m_table->setGeometry(view()->rect());
    if (m_noResult)
        m_noResult->setGeometry(view()->rect());
}

void TrackListViewController::CreatViewWithNoFresh()
{
    // Deletion waits for the event loop, so the old table stays valid for code of its own that may
    // still be running.
    if (m_table)
        m_table->deleteLater();
    m_table = new TableView(TableView::Style::Plain, view());
    m_table->setGeometry(view()->rect());
    auto* header = new TrackListTopView(view()->width());
    const std::optional<CarData> car = CarListManager::sharedInstance()->currentCar();
    header->setCarNo(
        car ? car->plateNum.value_or(QString()) : QString(), CarListManager::sharedInstance()->currentImei());
    m_table->setTableHeaderView(header);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->setBackgroundColor(Theme::backgroundGray);
    m_table->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_table->setTableFooterView(new QWidget);
    m_table->show();
    // A new child would lie above its siblings; lowering it keeps the "Trace is null" label on top
    // when the table is rebuilt.
    m_table->lower();
}

void TrackListViewController::CreatViewWithFresh()
{
    CreatViewWithNoFresh();
    // Only this variant ties the table to the paged list; the one built for a picked day stays
    // without it.
    m_list.attachTableView(m_table);
}

QWidget* TrackListViewController::indicatorView()
{
    // Prefers the navigation controller's view, so the indicator belongs to the whole stack's area
    // when there is one.
    return navigationController() ? navigationController()->view() : view();
}

void TrackListViewController::refreshRecentlyDataFormPull()
{
    m_list.reload();
}

void TrackListViewController::refreshRecentlyData()
{
    m_list.loadMore();
}

void TrackListViewController::fetchPage(int page, int pageSize, List::Done done)
{
    // Both callbacks capture a copy of the hold without using it, which keeps it alive for as long
    // as they exist.
    const JRHUDManager::BusyHold busy = JRHUDManager::sharedInstance()->busy(indicatorView(), L(QStringLiteral("Loading")));
    ApiRequest::doGetSegmentPage(
        this, CarListManager::sharedInstance()->currentImei(), QString::number(page), QString::number(pageSize),
        [this, done, busy](const SegmentByTimeDataPackage& reply) {
            TripIndicator::showSuccess();
            // The rows are handed over before showTip(), which reads them through dataArray().
            done(segmentsOf(reply));
            showTip();
        },
        [done, busy](const ApiFailure& failure) {
            TripIndicator::showFailure(failure.message());
            // An empty optional tells the list that the page failed, as opposed to a page with no
            // rows. The tip is left as it was.
            done(std::nullopt);
        });
}

void TrackListViewController::showTip()
{
    if (m_noResult)
        m_noResult->setVisible(dataArray().isEmpty());
}

void TrackListViewController::rightItemClick(QObject*)
{
    auto* picker = new SOSSettingPickTimeView;
    // The choice comes back through SOSSettingPickTimeComplete().
    picker->setDelegate(this);
    picker->setType(L(QStringLiteral("Select time")));
    picker->setNewPicTime(SOSSettingPickTimeView::CalendarDate);
    picker->showPicker();
}

void TrackListViewController::SOSSettingPickTimeComplete(SOSSettingPickTimeView* picker)
{
    m_time = TrackListRules::pickedDayText(picker->timeDate());
    refreshtDataWithDay();
}

void TrackListViewController::refreshtDataWithDay()
{
    // The first picked day freezes the rows shown so far. The new table has them to show until the
    // reply arrives, they remain if the request fails, and a late reply for a recent page can no
    // longer change what dataArray() returns.
    if (!m_dayRows)
        m_dayRows = m_list.rows();
    CreatViewWithNoFresh();
    const JRHUDManager::BusyHold busy = JRHUDManager::sharedInstance()->busy(indicatorView(), L(QStringLiteral("Loading")));
    // While m_isDay is true, the start and the end are both m_time and m_nowTime is ignored.
    const TrackListRules::DaySpan span = TrackListRules::daySpan(m_isDay, m_time, m_nowTime);
    ApiRequest::doGetSegmentByDay(
        this, CarListManager::sharedInstance()->currentImei(), span.startTime, span.endTime,
        [this, busy](const SegmentByTimeDataPackage& reply) {
            TripIndicator::showSuccess();
            // The rows must be replaced before the reload and the tip, since both read them
            // through dataArray().
            m_dayRows = segmentsOf(reply);
            if (m_table)
                m_table->reloadData();
            showTip();
        },
        [busy](const ApiFailure& failure) { TripIndicator::showFailure(failure.message()); });
}

int TrackListViewController::numberOfRowsInSection(TableView*, int)
{
    return int(dataArray().size());
}

double TrackListViewController::heightForRowAtIndexPath(TableView*, const IndexPath&)
{
    return TrackListCell::kRowHeight;
}

TableViewCell* TrackListViewController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    // The cast is unchecked and relies on this identifier being used for TrackListCell alone.
    auto* cell = static_cast<TrackListCell*>(tableView->dequeueReusableCell(kCellIdentifier));
    if (!cell)
        cell = new TrackListCell(kCellIdentifier);
    // value() gives a default-constructed trip for a row out of range, where at() would assert.
    const TrackListRules::RowTexts texts = TrackListRules::rowTexts(dataArray().value(indexPath.row));
    // A reused cell still carries the texts of its former row, so these labels are set again even
    // when a text is empty.
    cell->starAddr()->setText(texts.starAddr);
    cell->endAddr()->setText(texts.endAddr);
    cell->starTime()->setText(texts.starTime);
    cell->endTime()->setText(texts.endTime);
    cell->countKm()->setText(texts.countKm);
    return cell;
}

void TrackListViewController::didSelectRowAtIndexPath(TableView*, const IndexPath& indexPath)
{
    // The range is checked because at() below requires a valid index, and without a navigation
    // controller there is nowhere to push the screen.
    if (indexPath.row < 0 || indexPath.row >= dataArray().size() || !navigationController())
        return;
    auto* path = new CarPathWayController;
    path->setSegment(dataArray().at(indexPath.row));
    navigationController()->pushViewController(path, true);
}
