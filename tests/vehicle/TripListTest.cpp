// The trip list against the tracking server: pages of ten with pull-to-refresh and load-more,
// the row and header texts, the empty tip, day mode from the picker, and opening a trip.

#include "TripsFixture.h"

#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "vehicle/CarPathWayController.h"
#include "vehicle/TrackListCell.h"
#include "vehicle/TrackListRules.h"
#include "vehicle/TrackListTopView.h"
#include "vehicle/TrackListViewController.h"
#include "widgets/DatePicker.h"
#include "widgets/SOSSettingPickTimeView.h"

#include <ctime>

namespace {

// The server's names for the two queries: segmentPage delivers the list page by page,
// segmentByTime the trips of a chosen span of days. The tests tell paging from day mode by
// counting requests under each name.
const QString segmentPage = QStringLiteral("segmentPage");
const QString segmentByTime = QStringLiteral("segmentByTime");

class TripListTest : public TripsFixture
{
protected:
    // Returns once the first page has been answered. The wait is for request number 1, so a test
    // that opens a second list must clear the server's record first.
    TrackListViewController* openList()
    {
        m_list = show(new TrackListViewController);
        waitForReply(segmentPage, 1);
        return m_list;
    }

    // Scrolls to the end: a page is asked for when load-more is on.
    void loadMore()
    {
        m_list->table()->loadMoreFooter()->beginLoading();
        // Waits on the list's state and not on a reply: with load-more switched off no request
        // goes out, and a wait for one would never be met.
        ASSERT_TRUE(waitUntil([&] { return !m_list->listState().isLoading(); }));
        waitForRepliesHandled();
    }

    void pullToRefresh()
    {
        // Counted before the pull, so the wait is for the new request however many pages were
        // fetched earlier.
        const int before = requestCount(segmentPage);
        m_list->table()->refreshHeader()->beginRefreshing();
        waitForReply(segmentPage, before + 1);
    }

    // Needs at least one segmentPage request on record, because the last one is dereferenced.
    QString pageAsked() const { return m_server->lastRequest(segmentPage)->params.value(QStringLiteral("pageNo")); }

    // Picks day on the list's date picker.
    void pickDay(const QDate& day)
    {
        tapRightItem(m_list);
        // Pickers from earlier taps may still be children of the window, so the last one found is
        // taken as the one just opened.
        const QList<SOSSettingPickTimeView*> pickers = m_window->findChildren<SOSSettingPickTimeView*>();
        ASSERT_FALSE(pickers.isEmpty());
        SOSSettingPickTimeView* picker = pickers.last();
        picker->datePicker()->setDate(day);
        // Has to be read before complete(), which is what sends the day query.
        const int before = requestCount(segmentByTime);
        picker->complete();
        waitForReply(segmentByTime, before + 1);
    }

    // Set by openList(), or by the test itself when it configures the controller before showing
    // it.
    TrackListViewController* m_list = nullptr;
};

// loadMores counts the attempts, pagesAsked the requests that really went out. Where there are
// fewer requests than one plus loadMores, an attempt was made with load-more off and had to stay
// silent.
struct PagingCase
{
    const char* name;
    int trips;
    int loadMores;
    QStringList pagesAsked;
    int rows;
    bool loadMoreOn;
};

TEST_F(TripListTest, PagesOfTenUntilAShortPageSwitchLoadMoreOff)
{
    // A page with fewer than ten rows ends paging. Ten trips fill page 1, so page 2 must be asked
    // for and comes back empty. With thirty, page 3 is full too, and the list can't yet know that
    // it has reached the end.
    const PagingCase cases[] {
        { "no trip: off at once", 0, 1, { "1" }, 0, false },
        { "nine: off at once", 9, 1, { "1" }, 9, false },
        { "ten: on, then an empty page turns it off", 10, 2, { "1", "2" }, 10, false },
        { "twenty-five: two full pages, then five", 25, 3, { "1", "2", "3" }, 25, false },
        { "thirty: three full pages keep it on", 30, 2, { "1", "2", "3" }, 30, true },
    };
    // Copied before the loop, because each case replaces the car's trips.
    const QList<QJsonObject> all = car().trips;
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QJsonObject> trips;
        // The index wraps round, so a case may want more trips than the demo car has. It needs at
        // least one to start from.
        for (int i = 0; i < c.trips; ++i)
            trips.append(all.at(i % all.size()));
        car().trips = trips;
        // Without this the wait in openList() would be met by the previous case's requests, and
        // their pages would show up in asked.
        m_server->clearRequests();
        openList();
        for (int i = 0; i < c.loadMores; ++i)
            loadMore();
        QStringList asked;
        // Goes through the whole record, not just the page queries, so a request of another kind
        // during paging would fail the case too.
        for (const TrackServer::RecordedRequest& request : m_server->requests()) {
            EXPECT_EQ(request.params.value(QStringLiteral("pageSize")), QStringLiteral("10"));
            EXPECT_EQ(request.params.value(QStringLiteral("imei")), DemoWorld::carImei);
            asked.append(request.params.value(QStringLiteral("pageNo")));
        }
        EXPECT_EQ(asked, c.pagesAsked);
        EXPECT_EQ(m_list->dataArray().size(), c.rows);
        EXPECT_EQ(m_list->table()->numberOfRowsInSection(0), c.rows);
        EXPECT_EQ(m_list->listState().isLoadMoreEnabled(), c.loadMoreOn);
        EXPECT_EQ(m_list->table()->loadMoreFooter()->isLoadMoreEnabled(), c.loadMoreOn);
        EXPECT_EQ(m_list->noResult()->isVisible(), c.rows == 0);
        EXPECT_FALSE(toastText()); // the trip list never says "No more data"
    }
}

TEST_F(TripListTest, PullToRefreshSwitchesLoadMoreOnAgainAndStartsAtPageOne)
{
    openList();
    // Two further pages use up the demo trips: the third is short, which switches load-more off
    // and gives the refresh something to switch back on.
    loadMore();
    loadMore();
    EXPECT_EQ(m_list->dataArray().size(), car().trips.size());
    EXPECT_FALSE(m_list->listState().isLoadMoreEnabled());
    pullToRefresh();
    EXPECT_EQ(pageAsked(), QStringLiteral("1"));
    EXPECT_EQ(m_list->dataArray().size(), 10);
    EXPECT_TRUE(m_list->listState().isLoadMoreEnabled());
    EXPECT_EQ(indicatorText(), L(QStringLiteral("Success")));
}

TEST_F(TripListTest, AFailedLoadMoreShowsTheErrorAndAsksForTheSamePageAgain)
{
    openList();
    loadMore();
    // Affects one reply: the loadMore() further down succeeds without the code being reset.
    m_server->forceCode(segmentPage, 2);
    loadMore();
    // The page number moves on only after a success. Two pages are loaded, so page 3 is asked for,
    // fails, and is asked for again; otherwise its trips would be skipped.
    EXPECT_EQ(pageAsked(), QStringLiteral("3"));
    EXPECT_EQ(m_list->dataArray().size(), 20);
    // Checked first, since a missing text would also differ from "Success" and satisfy the next
    // line.
    EXPECT_TRUE(indicatorText().has_value());
    EXPECT_NE(indicatorText(), L(QStringLiteral("Success")));
    EXPECT_FALSE(m_list->table()->loadMoreFooter()->isLoading());
    loadMore();
    EXPECT_EQ(pageAsked(), QStringLiteral("3"));
    EXPECT_EQ(m_list->dataArray().size(), car().trips.size());
}

TEST_F(TripListTest, AFailedFirstPageKeepsTheRowsShown)
{
    openList();
    m_server->forceCode(segmentPage, 2);
    pullToRefresh();
    // The rows are replaced when a first page arrives, not when it is requested, so a failure
    // leaves the ten old ones and no empty tip.
    EXPECT_EQ(m_list->dataArray().size(), 10);
    EXPECT_FALSE(m_list->noResult()->isVisible());
    EXPECT_FALSE(m_list->table()->refreshHeader()->isRefreshing());
}

TEST_F(TripListTest, RowsShowTheTripsTextsAndTheHeaderThePlateOrTheImei)
{
    // Must happen before the list is opened, as the server answers from these trips. 1500 divided
    // by 1000 with two decimals gives the "1.50Km" expected below.
    car().trips.first().insert(QStringLiteral("distance"), 1500);
    openList();
    ASSERT_EQ(m_list->dataArray().size(), 10);
    const QJsonObject first = car().trips.first();
    auto* cell = qobject_cast<TrackListCell*>(m_list->table()->cellForRow({ 0, 0 }));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->starAddr()->text(), first.value(QStringLiteral("startAddr")).toString());
    EXPECT_EQ(cell->endAddr()->text(), first.value(QStringLiteral("endAddr")).toString());
    EXPECT_EQ(cell->starTime()->text(), first.value(QStringLiteral("startTime")).toString() + QStringLiteral(" Start"));
    EXPECT_EQ(cell->endTime()->text(), first.value(QStringLiteral("endTime")).toString() + QStringLiteral(" End"));
    EXPECT_EQ(cell->countKm()->text(), QStringLiteral("1.50Km"));
    EXPECT_EQ(m_list->table()->rectForRow({ 0, 0 }).height(), 110);
    EXPECT_EQ(m_list->topView()->number()->text(), car().plateNum);
    EXPECT_EQ(m_list->titleLabel()->text(), L(QStringLiteral("Driving path")));
}

TEST_F(TripListTest, AVehicleWithoutPlateShowsItsImeiInTheHeader)
{
    car().plateNum.clear();
    bool ended = false;
    // The header's plate comes from the car list, which was loaded before the plate was cleared,
    // so it is fetched again. Both callbacks end the wait; if the refresh failed, the check of the
    // header text would show it.
    CarListManager::sharedInstance()->refreshCarListSuccess(
        qApp, [&] { ended = true; }, [&] { ended = true; });
    ASSERT_TRUE(waitUntil([&] { return ended; }));
    openList();
    EXPECT_EQ(m_list->topView()->number()->text(), DemoWorld::carImei);
}

TEST_F(TripListTest, AnEmptyListShowsTheTipOverTheWholeScreenAndTheTableGetsNoTouch)
{
    car().trips.clear();
    openList();
    QLabel* tip = m_list->noResult();
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text(), L(QStringLiteral("Trace is null")));
    EXPECT_EQ(tip->geometry(), m_list->view()->rect());
    const QPoint middle = m_list->view()->rect().center();
    // childAt() returns the topmost child at a point, so getting the tip proves that it lies above
    // the table and takes the touches.
    EXPECT_EQ(m_list->view()->childAt(middle), tip);
}

TEST_F(TripListTest, APickedDayReplacesTheRowsAndEndsPaging)
{
    openList();
    pickDay(QDate(2024, 6, 9));
    const auto request = m_server->lastRequest(segmentByTime);
    // Start and end are the same day because the one-day flag is on after loading.
    EXPECT_EQ(request->params.value(QStringLiteral("startTime")), QStringLiteral("2024-06-09"));
    EXPECT_EQ(request->params.value(QStringLiteral("endTime")), QStringLiteral("2024-06-09"));
    EXPECT_EQ(request->params.value(QStringLiteral("imei")), DemoWorld::carImei);
    EXPECT_TRUE(m_list->isDayMode());
    ASSERT_EQ(m_list->dataArray().size(), 2);
    for (const SegmentByTimeData& trip : m_list->dataArray())
        EXPECT_TRUE(trip.startTime.startsWith(QStringLiteral("2024-06-09")));
    EXPECT_EQ(m_list->Time(), QStringLiteral("2024-06-09"));
    // Day mode removes both paging controls from the table, so neither a pull nor a scroll can
    // start a page query.
    EXPECT_EQ(m_list->table()->refreshHeader(), nullptr);
    EXPECT_EQ(m_list->table()->loadMoreFooter(), nullptr);
    EXPECT_EQ(m_list->topView()->number()->text(), car().plateNum);

    // A day without trips shows the tip; paging asks for nothing any more.
    pickDay(QDate(2024, 5, 1));
    EXPECT_TRUE(m_list->dataArray().isEmpty());
    EXPECT_TRUE(m_list->noResult()->isVisible());
    // The one page query is that of opening the list; two picked days have added none.
    EXPECT_EQ(requestCount(segmentPage), 1);
}

// The picker opens on the phone's day; confirming it asks for that very day, whatever the phone's
// zone and the hour (Shanghai's day is another one for part of the day elsewhere).
TEST_F(TripListTest, TheDayAskedForIsTheDayOnTheWheelInAnyZoneAtAnyHour)
{
    openList();
    const QDate day(2024, 6, 10);
    for (const char* zone : { "UTC", "Asia/Shanghai", "America/Los_Angeles" }) {
        qputenv("TZ", zone);
        // The C library picks up the changed TZ variable through this call.
        tzset();
        // The hours sit around the points where dates part. At 16:00 UTC it is already midnight of
        // the next day in Shanghai, and at 07:59 in Shanghai it is still 23:59 of the day before
        // in UTC. A conversion through the wrong zone would ask for June 9 or 11.
        for (const QTime hour : { QTime(0, 5), QTime(7, 59), QTime(8, 0), QTime(15, 59), QTime(16, 0), QTime(23, 55) }) {
            manualClock()->setNow(QDateTime(day, hour, QTimeZone(zone)));
            tapRightItem(m_list);
            SOSSettingPickTimeView* picker = m_window->findChildren<SOSSettingPickTimeView*>().last();
            EXPECT_EQ(picker->datePicker()->dateTime().date(), day) << zone << ' ' << hour.toString().toStdString();
            const int before = requestCount(segmentByTime);
            picker->complete();
            waitForReply(segmentByTime, before + 1);
            EXPECT_EQ(m_server->lastRequest(segmentByTime)->params.value(QStringLiteral("startTime")),
                QStringLiteral("2024-06-10"))
                << zone << ' ' << hour.toString().toStdString();
        }
    }
}

TEST_F(TripListTest, WithoutTheOneDayFlagTheDayQueryRunsToNowTime)
{
    openList();
    // Set after opening, because loading the view switches the flag back on. With it off, the
    // query ends at the day given to setNowTime() and no longer at the picked day, here covering
    // June 11 and 12.
    m_list->setIsDay(false);
    m_list->setNowTime(QStringLiteral("2024-06-12"));
    pickDay(QDate(2024, 6, 11));
    const auto request = m_server->lastRequest(segmentByTime);
    EXPECT_EQ(request->params.value(QStringLiteral("startTime")), QStringLiteral("2024-06-11"));
    EXPECT_EQ(request->params.value(QStringLiteral("endTime")), QStringLiteral("2024-06-12"));
    EXPECT_EQ(m_list->dataArray().size(), 4);
}

TEST_F(TripListTest, ValuesSetBeforeLoadingDoNotReachTheFirstQuery)
{
    auto* list = new TrackListViewController;
    list->setIsDay(false);
    list->setTime(QStringLiteral("2024-06-01"));
    m_list = show(list);
    waitForReply(segmentPage, 1);
    EXPECT_EQ(requestCount(segmentByTime), 0);
    // Loading has overwritten both values: the flag is on again and the day is June 12, not June
    // 1. Code that wants other values must set them once the view is loaded.
    EXPECT_TRUE(m_list->isDay());
    EXPECT_EQ(m_list->Time(), QStringLiteral("2024-06-12"));
}

TEST_F(TripListTest, TappingARowOpensThatTripsPath)
{
    openList();
    const QRect row = m_list->table()->rectForRow({ 0, 3 });
    // Scrolls the row to 50 points below the table's top edge, so that its cell is on screen to be
    // tapped.
    m_list->table()->setContentOffset(row.top() - 50);
    TableViewCell* cell = m_list->table()->cellForRow({ 0, 3 });
    ASSERT_NE(cell, nullptr);
    tap(cell);
    ASSERT_TRUE(waitUntil([&] { return m_stack->depth() == 2; }));
    auto* path = qobject_cast<CarPathWayController*>(m_stack->topViewController());
    ASSERT_NE(path, nullptr);
    // Row 3 of the table is entry 3 of dataArray(). Start and end time together show that the path
    // screen got this trip and not a neighbour.
    EXPECT_EQ(path->segment().startTime, m_list->dataArray().at(3).startTime);
    EXPECT_EQ(path->segment().endTime, m_list->dataArray().at(3).endTime);
}

} // namespace
