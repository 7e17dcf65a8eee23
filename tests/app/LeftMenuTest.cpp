// The side menu inside the running container: rows with and without a current device, the red
// dots and the header name.

#include "AppShellFixture.h"

#include "app/LeftMenuViewController.h"
#include "devices/AddDeviceViewController.h"
#include "net/ApiRequest.h"
#include "net/NotificationNames.h"
#include "platform/NotificationCenter.h"
#include "platform/Localizer.h"
#include "platform/ui/FittingLabel.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableView.h"
#include "store/CarListManager.h"
#include "store/TSystemConfig.h"
#include "vehicle/VehicleStatePoller.h"

#include <QFontMetricsF>
#include <QTest>

// Drives the side menu with simulated clicks and posted notifications, then checks which stack the
// drawer container shows, which red dots are visible and what the header reads. Most tests bring
// up the whole client through one of the two launch helpers, with or without a current device, and
// use the menu the delegate owns. The tests of the unread count mostly build a menu of their own,
// so that its request can be shaped and counted apart. A reply has to be forced before the step
// that sends its request.
class LeftMenuTest : public AppShellFixture
{
protected:
    // A logged-in session with the demo account's vehicles, the container on screen.
    void launchWithDevices()
    {
        // The seen guide and the stored credentials must be in place before launch(), since no
        // login step follows here; the wait ends once the root is the drawer container.
        setGuideSeen();
        storeCredentials(DemoWorld::demoAccount, QStringLiteral("123456"));
        launch();
        ASSERT_TRUE(waitUntil([this] { return rootAs<DrawerController>() != nullptr; }));
        // Guards the precondition of the callers: with no current device the rows lead to the
        // add-device screen instead of their own stacks.
        ASSERT_FALSE(CarListManager::sharedInstance()->currentImei().isEmpty());
    }

    // Logged in to an account without vehicles, the container on screen.
    void launchWithoutDevice()
    {
        setGuideSeen();
        launch();
        // Forced before the login, so that the vehicle list fetched from then on is empty and no
        // IMEI becomes current.
        m_server->forceBody(QStringLiteral("getCarList"), R"({"code":0,"msg":"ok","data":[]})");
        logInAndShowHome();
        ASSERT_TRUE(CarListManager::sharedInstance()->currentImei().isEmpty());
    }

    LeftMenuViewController* menu() const { return m_delegate->leftDrawerViewController(); }

    // Toggles the drawer rather than opening it, so the menu has to be closed when this is called;
    // a tap on a row closes it again for the next call.
    void tapRow(int row)
    {
        m_delegate->toggleLeftDrawer(nullptr, true);
        TableView* table = menu()->table();
        const QRect rect = table->rectForRow(IndexPath{0, row});
        // The row's rectangle is in content coordinates, so the scroll offset is taken off to get
        // the point on the widget: a row centred at y = 300 in a table scrolled by 40 is clicked
        // at y = 260.
        QTest::mouseClick(table, Qt::LeftButton, {}, rect.center() - QPoint(0, int(table->contentOffset())));
        waitForIdle();
    }

    ViewController* content() const { return m_delegate->drawerViewController()->contentViewController(); }
};

// All rows are tapped in one session, so the check that the menu has closed also secures the start
// of the next tapRow().
TEST_F(LeftMenuTest, EachRowShowsItsStackAndClosesTheMenu)
{
    launchWithDevices();
    AppDelegate* delegate = m_delegate.get();
    // Pairs a row with the accessor of the stack it should show. The accessor is called on the
    // delegate after the tap, so the comparison is by controller identity.
    const std::vector<std::pair<int, NavigationController* (AppDelegate::*)()>> rows = {
        {0, &AppDelegate::HomeNavViewController},    {1, &AppDelegate::RecordNavViewController},
        {2, &AppDelegate::FenceNavViewController},   {3, &AppDelegate::SOSNavViewController},
        {4, &AppDelegate::MessageNavViewController}, {5, &AppDelegate::NoticeNavViewController},
        {6, &AppDelegate::AboutNavViewController},
    };
    EXPECT_EQ(menu()->titleArray().size(), 7);
    for (const auto& [row, stack] : rows) {
        SCOPED_TRACE(row);
        tapRow(row);
        EXPECT_EQ(content(), (delegate->*stack)());
        // A depth of 1 means that the stack shows its root screen with nothing pushed on top.
        EXPECT_EQ((delegate->*stack)()->depth(), 1);
        EXPECT_FALSE(m_delegate->drawerViewController()->isLeftViewOpen());
    }

    // The click goes straight to the button, so the menu, closed by the last row, is not opened
    // again first.
    QTest::mouseClick(menu()->nameBtn(), Qt::LeftButton);
    EXPECT_EQ(content(), m_delegate->UserNavViewController());
}

TEST_F(LeftMenuTest, WithoutADeviceEveryRowShowsHomeWithTheAddDeviceScreen)
{
    launchWithoutDevice();

    // With a device, row 4 shows the message stack; without one the same tap must end at home.
    tapRow(4);

    EXPECT_EQ(content(), m_delegate->HomeNavViewController());
    auto* addDevice = qobject_cast<AddDeviceViewController*>(m_delegate->HomeNavViewController()->topViewController());
    ASSERT_NE(addDevice, nullptr);
    EXPECT_TRUE(addDevice->isFirst());
    EXPECT_TRUE(addDevice->isFirstAdd());
    // The stack may exist already, but its view must not have been loaded: the tap was redirected
    // before the message screen was shown.
    EXPECT_EQ(m_delegate->MessageNavViewController()->isViewLoaded(), false);

    // The picture in the header is not bound to a device and still leads to the user stack.
    QTest::mouseClick(menu()->headImg(), Qt::LeftButton);
    EXPECT_EQ(content(), m_delegate->UserNavViewController());
}

TEST_F(LeftMenuTest, TheAlertDotFollowsTheUnseenAlerts)
{
    // Stored before the launch, so the dot's first state comes from the saved flag and not from a
    // notification.
    UserDefaults::sharedInstance()->setBool(QStringLiteral("obd"), true);
    launchWithoutDevice();
    ASSERT_NE(menu()->newAlarm(), nullptr);
    // isVisibleTo() tells whether the dot would show if the menu's view did, so a closed drawer
    // does not make it count as hidden.
    EXPECT_TRUE(menu()->newAlarm()->isVisibleTo(menu()->view()));

    // No wait stands between the post and the check: the menu has to react within post() itself.
    NotificationCenter::sharedInstance()->post(QStringLiteral("RemoveAlarmNotice"));
    EXPECT_FALSE(menu()->newAlarm()->isVisibleTo(menu()->view()));
    NotificationCenter::sharedInstance()->post(QStringLiteral("AddAlarmNotice"));
    EXPECT_TRUE(menu()->newAlarm()->isVisibleTo(menu()->view()));
}

TEST_F(LeftMenuTest, TheMessageDotFollowsTheUnreadCount)
{
    struct Case
    {
        QByteArray body;
        bool shown;
    };
    // The count comes as a string. "3" shows the dot, "0" does not, and "many", which is no
    // number, leaves it hidden like "0".
    const Case cases[] = {
        {R"({"code": 0, "data": "3"})", true},
        {R"({"code": 0, "data": "0"})", false},
        {R"({"code": 0, "data": "many"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        m_server->forceBody(QStringLiteral("getMsgUnReadCount"), c.body);
        // Emptied for each case, so the single request expected below is the one of this case's
        // new menu.
        m_server->clearRequests();
        auto fresh = std::make_unique<LeftMenuViewController>();
        fresh->view()->resize(375, 667);
        waitForIdle();
        ASSERT_EQ(requestCount(QStringLiteral("getMsgUnReadCount")), 1);
        ASSERT_NE(fresh->newMessage(), nullptr);
        EXPECT_EQ(fresh->newMessage()->isVisibleTo(fresh->view()), c.shown);
    }
}

// The menu stays when a session expires: a count of that session answered later is not the next one's.
TEST_F(LeftMenuTest, ACountAnsweredAfterItsSessionEndedShowsNoDot)
{
    m_server->forceBody(QStringLiteral("getMsgUnReadCount"), R"({"code": 0, "data": "3"})");
    // The answer is held back, and the wait for one held reply makes sure the request is out
    // before the session ends.
    m_server->forceHold(QStringLiteral("getMsgUnReadCount"));
    auto fresh = std::make_unique<LeftMenuViewController>();
    fresh->view()->resize(375, 667);
    ASSERT_TRUE(waitUntil([this] { return m_server->heldCount() == 1; }));

    NotificationCenter::sharedInstance()->post(NotificationNames::sessionOut);
    // Released only after the session has ended. The count of 3 would show the dot if it were
    // still accepted, and the waits below make sure it has been handled before the dot is checked.
    m_server->releaseHeld();
    ASSERT_TRUE(waitForReplies());
    waitForIdle();
    ASSERT_NE(fresh->newMessage(), nullptr);
    EXPECT_FALSE(fresh->newMessage()->isVisibleTo(fresh->view()));
}

// The count is still out when the session expires and the same account logs in again silently:
// the new session is asked, and its count shows the dot.
TEST_F(LeftMenuTest, ACountLostWithItsSessionIsAskedAgainOfTheNext)
{
    launchWithDevices();
    // Drops the requests of the launch, so that the one login counted at the end is the silent
    // one.
    m_server->clearRequests();
    m_server->forceBody(QStringLiteral("getMsgUnReadCount"), R"({"code": 0, "data": "3"})");
    m_server->forceHold(QStringLiteral("getMsgUnReadCount"));
    auto fresh = std::make_unique<LeftMenuViewController>();
    fresh->view()->resize(375, 667);
    ASSERT_TRUE(waitUntil([this] { return m_server->heldCount() == 1; }));

    m_server->forceBody(QStringLiteral("getMsgUnReadCount"), R"({"code": 0, "data": "2"})");
    // The home screen's poll meets the expiry, and the same account logs in again silently.
    m_server->forceCode(QStringLiteral("getCarDeviceState"), 405);
    m_server->forceCode(QStringLiteral("getHeartbeat"), 405);
    // Moves the manual clock by one poll period, so the poll falls due without real waiting; the
    // expiry codes have to be set by then.
    manualClock()->advance(VehicleStatePoller::kPollSeconds);
    // At least two and not exactly two, because the delegate's own menu is alive beside the new
    // one and may ask as well.
    ASSERT_TRUE(waitUntil([this] { return requestCount(QStringLiteral("getMsgUnReadCount")) >= 2; }));
    m_server->releaseHeld();
    ASSERT_TRUE(waitForReplies());
    waitForIdle();
    EXPECT_EQ(requestCount(QStringLiteral("login")), 1) << "the same account logged in again";
    EXPECT_TRUE(fresh->newMessage()->isVisibleTo(fresh->view()));
}

TEST_F(LeftMenuTest, RedHidesTheMessageDot)
{
    m_server->forceBody(QStringLiteral("getMsgUnReadCount"), R"({"code": 0, "data": "2"})");
    launchWithoutDevice();
    // The dot must be seen first, or the check after the notification would pass without it having
    // done anything. The null test covers the time before the dot exists.
    ASSERT_TRUE(waitUntil([this] { return menu()->newMessage() && menu()->newMessage()->isVisibleTo(menu()->view()); }));

    NotificationCenter::sharedInstance()->post(QStringLiteral("red"));

    EXPECT_FALSE(menu()->newMessage()->isVisibleTo(menu()->view()));
}

TEST_F(LeftMenuTest, TheHeaderFollowsTheSessionUsersName)
{
    launchWithoutDevice();
    ASSERT_TRUE(TSystemConfig::sharedInstance()->user().has_value());
    EXPECT_EQ(menu()->nameBtn()->text(), TSystemConfig::sharedInstance()->user()->name.value_or(QString()));

    LoginData user;
    user.id = QStringLiteral("7");
    user.account = QStringLiteral("13800138000");
    user.name = QStringLiteral("Alice");
    TSystemConfig::sharedInstance()->setUser(user);
    EXPECT_EQ(menu()->nameBtn()->text(), QStringLiteral("Alice"));

    TSystemConfig::sharedInstance()->setUserName(QStringLiteral("Bob"));
    EXPECT_EQ(menu()->nameBtn()->text(), QStringLiteral("Bob"));
    // An empty name does not leave the button blank: it falls back to the localized caption.
    TSystemConfig::sharedInstance()->setUserName(QString());
    EXPECT_EQ(menu()->nameBtn()->text(), L(QStringLiteral("My name")));
}

TEST_F(LeftMenuTest, RowsAreAtMostSixtyPointsHigh)
{
    launchWithoutDevice();
    TableView* table = menu()->table();
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath{0, 0}).height(), 60);

    DeviceEnv::sharedInstance()->setMainScreenSize(QSizeF(320, 480));
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge below
    // the picture.
    const double pictureBottom = menu()->headImg()->geometry().bottom() + 1;
    // On this screen the shared-out height applies instead of the cap of 60. With a picture ending
    // at 120 it would be (480 - 200) / 6, about 46.7.
    EXPECT_DOUBLE_EQ(menu()->heightForRowAtIndexPath(table, IndexPath{0, 0}), (480 - (pictureBottom + 80)) / 6);
}

// A long user name ends in "…" inside its button, right of the picture, never over it.
TEST_F(LeftMenuTest, ALongUserNameStaysInItsButtonRightOfThePicture)
{
    launchWithoutDevice();
    ImageButton* name = menu()->nameBtn();
    EXPECT_GT(name->x(), menu()->headImg()->geometry().right());
    EXPECT_LE(name->geometry().right(), menu()->view()->width());

    // Reads the button's last pixel column. "Bob" leaves it bare, so any difference with the long
    // name means that text was drawn up to the edge.
    const auto rightEdge = [name] {
        const QImage image = name->grab().toImage();
        QList<QRgb> column;
        for (int y = 0; y < image.height(); ++y)
            column << image.pixel(image.width() - 1, y);
        return column;
    };
    TSystemConfig::sharedInstance()->setUserName(QStringLiteral("Bob"));
    const QList<QRgb> bare = rightEdge();
    TSystemConfig::sharedInstance()->setUserName(QStringLiteral("Alexandra Konstantinopoulou-Smythe of Somewhere"));
    EXPECT_EQ(rightEdge(), bare) << "the long name runs to the button's edge";
}

// Beside the moved content the rows are narrow: every section name is shown whole.
TEST_F(LeftMenuTest, EverySectionNameIsShownWhole)
{
    // Set before the launch, so that the menu is built with the English names.
    Localizer::sharedInstance()->setLanguage(QStringLiteral("en-US"));
    launchWithoutDevice();
    // The drawer is opened so that the labels are measured at the width they have beside the
    // content.
    m_delegate->toggleLeftDrawer(nullptr, false);
    const QList<TableViewCell*> cells = menu()->table()->visibleCells();
    // All seven rows have to be visible at once, or the loop would pass over some names.
    ASSERT_EQ(cells.size(), 7);
    for (TableViewCell* cell : cells) {
        auto* label = qobject_cast<FittingLabel*>(cell->textLabel());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->shownText(), label->text());
        // A wrapping label may hold text wider than one line, so the width is checked for
        // single-line labels only, in the font the label settled on.
        if (!label->wrapsText()) {
            EXPECT_LE(QFontMetricsF(label->fittedFont()).horizontalAdvance(label->text()), label->contentsRect().width())
                << label->text().toStdString();
        }
    }
}
