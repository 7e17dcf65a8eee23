// The fence alert switch: its position from "getGeozoneAlarmStatus", "enabledGeozone" on each
// change, a refused change put back, and the row that opens the fence editor.

#include "MapScreenFixture.h"

#include "platform/Localizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "vehicle/CarSettingFenceController.h"
#include "vehicle/FenceWarningViewController.h"

namespace {

// Runs the fence alert screen against the fixture's test server and checks both directions of the
// switch: the position shown after the status reply, and the request sent when the knob moves. The
// server's state or a forced answer has to be in place first, because the screen reads the status
// as it loads. The tests then compare the switch, the recorded requests and the toast. The last
// one covers the table rows and the editor pushed by the second.
const QString status = QStringLiteral("getGeozoneAlarmStatus");
const QString enabled = QStringLiteral("enabledGeozone");

class FenceWarningTest : public MapScreenFixture
{
protected:
    // Callers read the switch as soon as this returns, so whatever the server is to answer must be
    // set before the call.
    void showSwitch()
    {
        m_screen = new FenceWarningViewController;
        show(m_screen);
    }

    // Becomes null by itself if the screen is destroyed; showSwitch() points it at a new screen on
    // each call.
    QPointer<FenceWarningViewController> m_screen;
};

struct StatusCase
{
    QByteArray body;
    int position;
};

} // namespace

TEST_F(FenceWarningTest, SwitchShowsTheServersStatus)
{
    const StatusCase cases[] = {
        { R"({"code":0,"data":"1"})", 1 },
        { R"({"code":0,"data":"0"})", 0 },
        { R"({"code":0,"data":""})", 0 },
        { R"({"code":0})", 0 },
    };
    for (const StatusCase& c : cases) {
        m_server->forceBody(status, c.body);
        showSwitch();
        EXPECT_EQ(m_screen->fenceSwitch()->selectedButton(), c.position) << c.body.constData();
        EXPECT_EQ(m_server->lastRequest(status)->params.value(QStringLiteral("imei")), DemoWorld::carImei);
        EXPECT_FALSE(toastText().has_value());
    }
    // Placing the switch from a reply must not count as a change by the user. The first case moves
    // it to 1 and would otherwise send a request here.
    EXPECT_EQ(requestCount(enabled), 0);
}

TEST_F(FenceWarningTest, MovingTheSwitchSendsTheNewStateWithoutAWord)
{
    // Starting from off makes the move to 1 a real change.
    m_server->world().vehicle(DemoWorld::carImei)->fenceAlarm = false;
    showSwitch();
    ASSERT_EQ(m_screen->fenceSwitch()->selectedButton(), 0);
    m_screen->fenceSwitch()->setTogglePosition(1, true);
    // The request is awaited first and its reply handled afterwards; checking earlier could read
    // the switch before the answer had any effect.
    ASSERT_TRUE(waitUntil([&] { return requestCount(enabled) == 1; }));
    runDueTasksAndWaitForReplies();
    EXPECT_EQ(m_server->lastRequest(enabled)->params.value(QStringLiteral("enable")), QStringLiteral("1"));
    EXPECT_TRUE(m_server->world().vehicle(DemoWorld::carImei)->fenceAlarm);
    EXPECT_EQ(m_screen->fenceSwitch()->selectedButton(), 1);

    m_screen->fenceSwitch()->setTogglePosition(0, true);
    ASSERT_TRUE(waitUntil([&] { return requestCount(enabled) == 2; }));
    runDueTasksAndWaitForReplies();
    EXPECT_EQ(m_server->lastRequest(enabled)->params.value(QStringLiteral("enable")), QStringLiteral("0"));
    EXPECT_FALSE(m_server->world().vehicle(DemoWorld::carImei)->fenceAlarm);
    EXPECT_FALSE(toastText().has_value());
    // No progress indicator may be left standing once both changes are answered.
    EXPECT_EQ(JRHUDManager::sharedInstance()->progressHUD(), nullptr);
}

TEST_F(FenceWarningTest, RefusedChangeShowsItsTextAndPutsTheSwitchBack)
{
    m_server->world().vehicle(DemoWorld::carImei)->fenceAlarm = false;
    showSwitch();
    ASSERT_EQ(m_screen->fenceSwitch()->selectedButton(), 0);
    // The refusal is forced after the screen has loaded, so the status read succeeds and the
    // change alone fails.
    m_server->forceCode(enabled, 4000);
    m_screen->fenceSwitch()->setTogglePosition(1, true);
    ASSERT_TRUE(waitUntil([&] { return requestCount(enabled) == 1; }));
    runDueTasksAndWaitForReplies();
    ASSERT_TRUE(toastText().has_value());
    EXPECT_FALSE(toastText()->isEmpty());
    // The knob stood at 1 when the request went out, so 0 here means the refusal moved it back.
    EXPECT_EQ(m_screen->fenceSwitch()->selectedButton(), 0);
    EXPECT_FALSE(m_server->world().vehicle(DemoWorld::carImei)->fenceAlarm);
}

TEST_F(FenceWarningTest, FailedStatusShowsItsTextAndLeavesTheSwitchOff)
{
    // The server's own state is on, so a switch at 0 comes from the failed reply and not from a
    // status that happens to be off.
    m_server->world().vehicle(DemoWorld::carImei)->fenceAlarm = true;
    m_server->forceCode(status, 4000);
    showSwitch();
    ASSERT_TRUE(toastText().has_value());
    EXPECT_EQ(m_screen->fenceSwitch()->selectedButton(), 0);
}

TEST_F(FenceWarningTest, RowsNameTheSwitchAndOpenANewEditorEachTime)
{
    showSwitch();
    EXPECT_EQ(m_screen->titleLabel()->text(), L(QStringLiteral("Geozones alert")));
    TableView* table = m_screen->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 2);
    TableViewCell* first = table->cellForRow({ 0, 0 });
    TableViewCell* second = table->cellForRow({ 0, 1 });
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->textLabel()->text(), L(QStringLiteral("Geozones alert")));
    EXPECT_EQ(second->textLabel()->text(), L(QStringLiteral("Set Geozone")));
    EXPECT_TRUE(m_screen->fenceSwitch()->isVisibleTo(first));

    // The first row carries the switch and opens nothing: the stack still holds one screen.
    tap(first);
    EXPECT_EQ(m_stack->viewControllers().size(), 1);
    // A new editor each time: the one opened before is gone when the row opens the next.
    QPointer<ViewController> previous;
    // The second pass is the one that matters: there, previous points at the first editor and must
    // have become null.
    for (int i = 0; i < 2; ++i) {
        tap(table->cellForRow({ 0, 1 }));
        runDueTasksAndWaitForReplies();
        auto* editor = qobject_cast<CarSettingFenceController*>(m_stack->topViewController());
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(previous.isNull());
        previous = editor;
        pop();
        // Deletion of a popped screen may be deferred, so events are processed until the pointer
        // clears.
        ASSERT_TRUE(waitUntil([&] {
            processPostedEvents();
            return previous.isNull();
        }));
    }
    // The status was read once, when the screen loaded.
    EXPECT_EQ(requestCount(status), 1);
}
