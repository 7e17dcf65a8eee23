// The paged-list rules by table, then the controller driving a real table with a scripted fetch.

#include "support/TestSupport.h"

#include "platform/Localizer.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "widgets/HVProgressHUD.h"
#include "widgets/JRHUDManager.h"
#include "widgets/PagedListController.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// One step of a list's life: what the user or the server does, and what must follow.
struct Step
{
    // Reload and LoadMore start a load, Arrive and Fail end it. A LoadMore step may be refused,
    // but a Reload step is expected to give a page.
    enum Action { Reload, LoadMore, Arrive, Fail } action;
    int rows = 0;                       // for Arrive
    std::optional<int> asked {};        // the page asked for by Reload/LoadMore (none: refused)
    bool loadMoreOn = true;             // after the step
    bool noMoreData = false;            // for Arrive
};

struct Case
{
    const char* name;
    PagedListPolicy policy;
    std::vector<Step> steps;
};

// Plays one life of a list on a fresh state. The steps build on each other, so the page a LoadMore
// expects depends on every step before it, and one wrong step can make later ones fail too. The
// trace names the case and the step index.
void runCase(const Case& c)
{
    PagedListState state(c.policy);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        SCOPED_TRACE(testing::Message() << c.name << ", step " << i);
        switch (step.action) {
        case Step::Reload:
            // value() throws when the step names no page, so each Reload row in the table must
            // give one.
            EXPECT_EQ(state.beginReload(), step.asked.value());
            break;
        case Step::LoadMore:
            // Both sides are optionals: an empty asked means that the refusal itself is expected.
            EXPECT_EQ(state.beginLoadMore(), step.asked);
            break;
        case Step::Arrive:
            EXPECT_EQ(state.pageLoaded(step.rows).saysNoMoreData, step.noMoreData);
            break;
        case Step::Fail:
            state.pageFailed();
            break;
        }
        // The switch is checked after every step, also while a load is still running, so a row
        // must state loadMoreOn = false wherever the list has ended.
        EXPECT_EQ(state.isLoadMoreEnabled(), step.loadMoreOn);
    }
}

using S = Step;

TEST(PagedListStateTest, PagesGuardsAndLoadMoreSwitch)
{
    // Each row reads action, rows, asked page, switch, toast, with trailing defaults left out.
    // {S::Arrive, 0, {}, false, true} is an empty page that turns load-more off and calls for the
    // toast. {S::LoadMore, 0, {}} is refused while the switch stays on, because a load runs;
    // {S::LoadMore, 0, {}, false} is refused because the list has ended. A full page is 10 rows
    // here.
    const std::vector<Case> cases = {
        {"alerts: full pages keep load-more on, a short further page too, an empty one ends with the toast",
         PagedListPolicy::alerts(),
         {{S::Reload, 0, 1}, {S::Arrive, 10}, {S::LoadMore, 0, 2}, {S::Arrive, 10}, {S::LoadMore, 0, 3},
          {S::Arrive, 4}, {S::LoadMore, 0, 4}, {S::Arrive, 0, {}, false, true}, {S::LoadMore, 0, {}, false},
          {S::Reload, 0, 1, true}, {S::Arrive, 10}, {S::LoadMore, 0, 2}}},
        {"alerts: a short first page ends the list without the toast",
         PagedListPolicy::alerts(),
         {{S::Reload, 0, 1}, {S::Arrive, 3, {}, false}, {S::LoadMore, 0, {}, false}}},
        {"alerts: an empty first page ends the list without the toast",
         PagedListPolicy::alerts(),
         {{S::Reload, 0, 1}, {S::Arrive, 0, {}, false, false}}},
        {"a failed load-more asks for the same page again",
         PagedListPolicy::alerts(),
         {{S::Reload, 0, 1}, {S::Arrive, 10}, {S::LoadMore, 0, 2}, {S::Arrive, 10}, {S::LoadMore, 0, 3}, {S::Fail},
          {S::LoadMore, 0, 3}, {S::Arrive, 10}, {S::LoadMore, 0, 4}}},
        {"a failed first page keeps the page and the switch",
         PagedListPolicy::alerts(),
         {{S::Reload, 0, 1}, {S::Arrive, 10}, {S::LoadMore, 0, 2}, {S::Arrive, 10}, {S::Reload, 0, 1}, {S::Fail},
          {S::LoadMore, 0, 3}}},
        {"no load-more while a load runs",
         PagedListPolicy::alerts(),
         {{S::Reload, 0, 1}, {S::LoadMore, 0, {}}, {S::Arrive, 10}, {S::LoadMore, 0, 2}, {S::LoadMore, 0, {}},
          {S::Arrive, 10}}},
        {"a reload supersedes a running load-more",
         PagedListPolicy::alerts(),
         {{S::Reload, 0, 1}, {S::Arrive, 10}, {S::LoadMore, 0, 2}, {S::Reload, 0, 1}, {S::Arrive, 10},
          {S::LoadMore, 0, 2}}},
        {"trips: any short page ends the list, silently; a reload switches it on again",
         PagedListPolicy::trips(),
         {{S::Reload, 0, 1}, {S::Arrive, 10}, {S::LoadMore, 0, 2}, {S::Arrive, 9, {}, false, false},
          {S::LoadMore, 0, {}, false}, {S::Reload, 0, 1, true}, {S::Arrive, 10}}},
        {"trips: an empty further page ends the list without the toast",
         PagedListPolicy::trips(),
         {{S::Reload, 0, 1}, {S::Arrive, 10}, {S::LoadMore, 0, 2}, {S::Arrive, 0, {}, false, false}}},
        {"messages: a reload does not switch load-more on, a full first page does",
         PagedListPolicy::messages(),
         {{S::Reload, 0, 1}, {S::Arrive, 4, {}, false}, {S::Reload, 0, 1, false}, {S::Arrive, 4, {}, false},
          {S::Reload, 0, 1, false}, {S::Arrive, 10}, {S::LoadMore, 0, 2}}},
    };
    for (const Case& c : cases)
        runCase(c);
}

// A fetch whose replies the test hands out one by one.
struct ScriptedServer
{
    struct Request
    {
        int page;
        int pageSize;
        PagedListController<QString>::Done done;
    };
    // Requests not answered yet, oldest first. answer() and fail() remove theirs, so a size of 1
    // after a reply means one new request.
    QList<Request> requests;

    PagedListController<QString>::Fetch fetch()
    {
        // The function keeps a pointer to this server, so the server must stay in place for as
        // long as the controller may fetch.
        return [this](int page, int pageSize, PagedListController<QString>::Done done) {
            requests.append({page, pageSize, std::move(done)});
        };
    }

    // Rows are named by page and index, so page(2, 10) runs from "p2.0" to "p2.9" and a test can
    // tell which page a row came from.
    static QStringList page(int page, int count)
    {
        QStringList rows;
        for (int i = 0; i < count; ++i)
            rows.append(QStringLiteral("p%1.%2").arg(page).arg(i));
        return rows;
    }

    // Answers the last request with count rows of its page.
    void answer(int count)
    {
        // The request leaves the list before its callback runs, so a request that the callback
        // might start is not mixed up with the one being answered.
        Request request = requests.takeLast();
        request.done(page(request.page, count));
    }
    // An empty optional in place of rows is how a fetch reports failure.
    void fail() { requests.takeLast().done(std::nullopt); }
};

class RowsSource : public TableViewDataSource
{
public:
    explicit RowsSource(const QStringList* rows) : m_rows(rows) {}
    int numberOfRowsInSection(TableView*, int) override { return int(m_rows->size()); }
    TableViewCell* cellForRowAtIndexPath(TableView*, const IndexPath& indexPath) override
    {
        auto* cell = new TableViewCell;
        cell->textLabel()->setText(m_rows->at(indexPath.row));
        return cell;
    }

private:
    // Points at the controller's own rows instead of a copy, so the table reads the current rows
    // whenever it asks. The controller must therefore outlive any use of this source.
    const QStringList* m_rows;
};

// Wires a controller with the alerts policy to a real table and a scripted server. Nothing is
// answered until a test calls answer() or fail(), so the state during a load can be checked.
class PagedListControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without animations the tests can check the table straight after a call, with no clock to
        // advance.
        ViewController::setAnimationsEnabled(false);
        window.makeKeyAndVisible();
        table = new TableView(TableView::Style::Plain, &window);
        table->setGeometry(0, 0, 375, 440);
        table->setDataSource(&source);
        table->show();
        list.attachTableView(table);
        list.setNoDataTip([this](bool show) { tips.append(show); });
    }

    // Reaching the largest offset is what makes the table ask for more rows, so this stands for
    // the user's scroll to the end.
    void scrollToEnd() { table->setContentOffset(table->maximumOffset()); }
    // Gives an empty string when there is no toast, which lets a test check for silence with a
    // plain comparison.
    QString toastText()
    {
        HVProgressHUD* toast = JRHUDManager::sharedInstance()->toast();
        return toast ? toast->detailsLabelText() : QString();
    }

    Window window;
    // The order of these members matters: the list is built from server.fetch(), and the source
    // from the address of the list's rows, so each must follow the one it uses.
    ScriptedServer server;
    PagedListController<QString> list{PagedListPolicy::alerts(), server.fetch()};
    RowsSource source{&list.rows()};
    TableView* table = nullptr;
    // One entry for each call of the no-data handler, in order: true shows the tip, false hides
    // it.
    QList<bool> tips;
};

} // namespace

// Follows one list through a refresh, a further page and a reload. Replies are applied within
// answer(), so the checks can follow directly.
TEST_F(PagedListControllerTest, PullToRefreshLoadsPageOneAndScrollingToTheEndTheNext)
{
    table->refreshHeader()->beginRefreshing();
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].page, 1);
    EXPECT_EQ(server.requests[0].pageSize, 10);
    server.answer(10);
    EXPECT_FALSE(table->refreshHeader()->isRefreshing());
    EXPECT_EQ(table->numberOfRowsInSection(0), 10);
    EXPECT_EQ(tips, QList<bool>{false});

    scrollToEnd();
    // The first request was removed when it was answered, so the single one left is the request
    // for page 2.
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].page, 2);
    EXPECT_TRUE(table->loadMoreFooter()->isLoading());
    scrollToEnd();
    EXPECT_EQ(server.requests.size(), 1) << "no second request while one runs";
    server.answer(10);
    EXPECT_FALSE(table->loadMoreFooter()->isLoading());
    EXPECT_EQ(list.rows().size(), 20);
    // Page 1 fills indexes 0 to 9, so index 10 must hold the first row of page 2: further pages
    // are appended.
    EXPECT_EQ(list.rows().at(10), QStringLiteral("p2.0"));

    list.reload();
    server.answer(3);
    EXPECT_EQ(list.rows(), ScriptedServer::page(1, 3)) << "a first page replaces the rows";
    EXPECT_FALSE(table->isLoadMoreEnabled());
    EXPECT_EQ(toastText(), QString()) << "a short first page ends the list silently";
}

TEST_F(PagedListControllerTest, FailedLoadMoreAsksForTheSamePageNext)
{
    list.reload();
    server.answer(10);
    scrollToEnd();
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].page, 2);
    server.fail();
    EXPECT_FALSE(table->loadMoreFooter()->isLoading());
    EXPECT_TRUE(table->isLoadMoreEnabled());
    EXPECT_EQ(list.rows().size(), 10);

    // The table already rests at its end after the failure. Moving to the top first makes the next
    // scroll a real change of offset that can trigger a load.
    table->setContentOffset(0);
    scrollToEnd();
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].page, 2);
}

TEST_F(PagedListControllerTest, EmptyFurtherPageSaysNoMoreDataAndSwitchesLoadMoreOff)
{
    list.reload();
    server.answer(10);
    scrollToEnd();
    server.answer(0);
    EXPECT_EQ(toastText(), L(QStringLiteral("No more data")));
    EXPECT_FALSE(table->isLoadMoreEnabled());
    EXPECT_FALSE(table->loadMoreFooter()->isVisible());
    scrollToEnd();
    EXPECT_TRUE(server.requests.isEmpty());

    // The switch is checked before any reply: starting the reload is enough to turn it on.
    table->refreshHeader()->beginRefreshing();
    EXPECT_TRUE(table->isLoadMoreEnabled()) << "the alert list's reload switches load-more on again";
}

TEST_F(PagedListControllerTest, EmptyListShowsTheTipAndRowsHideIt)
{
    list.reload();
    server.answer(0);
    list.reload();
    server.answer(2);
    // Each loaded page reports once, so the empty reply gives true and the reply with two rows
    // gives false.
    EXPECT_EQ(tips, (QList<bool>{true, false}));
}

TEST_F(PagedListControllerTest, StaleReplyOfASupersededLoadMoreIsDropped)
{
    list.reload();
    server.answer(10);
    scrollToEnd();
    // Takes the page 2 request out without answering it, so that its reply can be delivered late
    // and the next answer() goes to the reload.
    auto staleLoadMore = server.requests.takeLast();
    list.reload();
    EXPECT_FALSE(table->loadMoreFooter()->isLoading());
    server.answer(10);
    // The old reply arrives after the new first page. If it were accepted, the list would hold 20
    // rows and the next request would be for page 3 instead of 2.
    staleLoadMore.done(ScriptedServer::page(2, 10));
    EXPECT_EQ(list.rows(), ScriptedServer::page(1, 10));
    scrollToEnd();
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].page, 2);
}

TEST(PagedListControllerLifetimeTest, ReplyAfterTheListIsGoneDoesNothing)
{
    ScriptedServer server;
    // Held by pointer so that the list can be destroyed while its request is open. The server
    // lives on and still holds the callback.
    auto list = std::make_unique<PagedListController<QString>>(PagedListPolicy::trips(), server.fetch());
    // The list's handlers report into the test, so a reply that reached the destroyed list shows here.
    QList<int> applied;
    QList<bool> tips;
    list->setPageApplied([&applied](int page) { applied.append(page); });
    list->setNoDataTip([&tips](bool show) { tips.append(show); });
    list->reload();
    list.reset();
    server.answer(10);
    EXPECT_TRUE(applied.isEmpty()) << "a reply after the list is gone applied a page";
    EXPECT_TRUE(tips.isEmpty()) << "a reply after the list is gone updated the no-data tip";
}
