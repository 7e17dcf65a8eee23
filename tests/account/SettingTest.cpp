// The settings menu and the about screen.

#include "AccountFixture.h"

#include "account/AboutViewController.h"
#include "account/SettingController.h"
#include "alerts/SOSSettingController.h"
#include "commands/SafeSettingController.h"
#include "lock/GestureViewController.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/Reachability.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "store/CheckVersion.h"

#include <QLabel>
#include <QSignalSpy>

// Drives the settings menu and the about screen with simulated mouse clicks and reads back what
// the navigation stack, the table and the labels show. Each test puts a root screen on the stack
// with show(), and that root counts as depth 1 in the depth checks. The menu tests go through
// open() and tapRow(), while the about tests push their screen over a plain FCBaseController so
// that there is something to go back to. Posted events are processed after a push, pop or click,
// before the outcome is read.
class SettingTest : public AccountFixture
{
protected:
    SettingController* open()
    {
        auto* menu = new SettingController;
        show(menu);
        return menu;
    }

    // The row rectangle is in content coordinates, so the scroll offset is subtracted to get a
    // point in the widget: a row centred at y = 300 with an offset of 40 is clicked at y = 260.
    static void tapRow(TableView* table, const IndexPath& indexPath)
    {
        const QRect rect = table->rectForRow(indexPath);
        QTest::mouseClick(table, Qt::LeftButton, {}, rect.center() - QPoint(0, int(table->contentOffset())));
        processPostedEvents();
    }
};

TEST_F(SettingTest, TwoGroupsOfRowsWithDisclosureIndicators)
{
    SettingController* menu = open();
    EXPECT_EQ(menu->titleLabel()->text(), L(QStringLiteral("Setting")));
    TableView* table = menu->tableView();
    EXPECT_EQ(table->tableStyle(), TableView::Style::Grouped);
    EXPECT_EQ(table->geometry(), menu->view()->rect());
    ASSERT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(table->numberOfRowsInSection(1), 1);
    const std::vector<std::pair<IndexPath, const char*>> rows = { { { 0, 0 }, "Instruction password" },
        { { 0, 1 }, "Alert" }, { { 0, 2 }, "Gesture" }, { { 1, 0 }, "About" } };
    for (const auto& [indexPath, title] : rows) {
        TableViewCell* cell = table->cellForRow(indexPath);
        ASSERT_NE(cell, nullptr) << title;
        EXPECT_EQ(cell->textLabel()->text(), L(QString::fromLatin1(title)));
        EXPECT_EQ(cell->accessoryType(), TableViewCell::Accessory::DisclosureIndicator);
    }
    // No visible header; 20-point footers.
    EXPECT_EQ(table->rectForRow({ 0, 0 }).top(), 0);
    // QRect::bottom() is the last pixel inside the row, hence the extra 1: a row ending at 131 and
    // the next starting at 152 leave 152 - 131 - 1 = 20.
    EXPECT_EQ(table->rectForRow({ 1, 0 }).top() - table->rectForRow({ 0, 2 }).bottom() - 1, 20);
}

TEST_F(SettingTest, EachRowPushesItsScreen)
{
    SettingController* menu = open();
    struct Case
    {
        IndexPath indexPath;
        const char* className;
        const char* title;
    };
    // The alert screen is expected to be titled "Setting" like the menu itself, so for that row
    // only the class name tells the two screens apart.
    const Case cases[] = {
        { { 0, 0 }, SafeSettingController::staticMetaObject.className(), "Instruction password" },
        { { 0, 1 }, SOSSettingController::staticMetaObject.className(), "Setting" },
        { { 0, 2 }, GestureViewController::staticMetaObject.className(), "Gesture" },
        { { 1, 0 }, AboutViewController::staticMetaObject.className(), "About" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        tapRow(menu->tableView(), c.indexPath);
        ASSERT_EQ(m_stack->depth(), 2);
        EXPECT_STREQ(m_stack->topViewController()->metaObject()->className(), c.className);
        // The cast is not checked at run time, so a screen added to the cases has to derive from
        // FCBaseController.
        EXPECT_EQ(static_cast<FCBaseController*>(m_stack->topViewController())->titleLabel()->text(),
            L(QString::fromLatin1(c.title)));
        EXPECT_FALSE(menu->tableView()->indexPathForSelectedRow());
        // Going back without animation restores depth 1, which the next case relies on when it
        // asserts a depth of 2.
        m_stack->popViewControllerAnimated(false);
        processPostedEvents();
        EXPECT_NE(menu->tableView()->cellForRow(c.indexPath), nullptr);
    }
}

TEST_F(SettingTest, TheAboutScreenShowsNameAndVersionAndNoUpdateButton)
{
    DeviceEnv::sharedInstance()->setAppVersion(QStringLiteral("2.3.1"));
    show(new FCBaseController);
    auto* about = new AboutViewController;
    m_stack->pushViewController(about, false);
    processPostedEvents();
    EXPECT_EQ(about->titleLabel()->text(), L(QStringLiteral("About")));
    EXPECT_EQ(about->nameLine()->text(), DeviceEnv::sharedInstance()->appName() + QStringLiteral(" V2.3.1"));
    EXPECT_FALSE(about->updateButton()->isVisible());
    // The centred left edge is 375 / 2 - 50 = 137.5, which qRound takes up to 138.
    EXPECT_EQ(about->logo()->geometry(), QRect(qRound(375 / 2.0 - 50 + 0.0), 100, 100, 100));
    EXPECT_EQ(about->copyrightLine()->geometry(), QRect(0, 667 - 125, 375, 45));
    EXPECT_FALSE(about->copyrightLine()->text().isEmpty());

    QTest::mouseClick(about->navigationItem()->leftItem(), Qt::LeftButton);
    processPostedEvents();
    EXPECT_EQ(m_stack->depth(), 1);
}

TEST_F(SettingTest, TheHiddenUpdateActionChecksOnlyWhenReachable)
{
    show(new FCBaseController);
    auto* about = new AboutViewController;
    m_stack->pushViewController(about, false);
    processPostedEvents();
    // The spy has to exist before the first check, since it counts only signals emitted after its
    // creation.
    QSignalSpy noUpdate(CheckVersion::sharedInstance(), &CheckVersion::noUpdate);

    Reachability::sharedInstance()->setState(Reachability::State::Unreachable);
    about->checkUpdate();
    EXPECT_EQ(toastText(), L(QStringLiteral("Abnormal network")));
    // Delivering the posted events first means that a queued "no update" answer would be counted
    // too, so the zero below covers late answers of that kind.
    processPostedEvents();
    EXPECT_EQ(noUpdate.count(), 0);

    // Without an update address the analytics client answers "no update".
    Reachability::sharedInstance()->setState(Reachability::State::Reachable);
    about->checkUpdate();
    EXPECT_TRUE(waitUntil([&] { return noUpdate.count() == 1; }));
}
