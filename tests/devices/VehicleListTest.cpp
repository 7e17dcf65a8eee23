/*
 * Drives the vehicle list against a test server and a manual clock, from the tabs and their counts
 * to the menus opened by a tap or a long press. openList() logs in, shows the list, waits until
 * its loading requests are in and then clears the request log, so that later waits see only what
 * the test itself causes. Tests that change the server's vehicles do so before openList(), because
 * the list is fetched there. sheet() and choose() then work the menu, moving the clock past its
 * slides.
 */
#include "DeviceFixture.h"

#include "devices/TotalCarListController.h"
#include "platform/Localizer.h"
#include "platform/UserDefaults.h"
#include "platform/ui/TableViewCell.h"
#include "screenbase/FCBaseController.h"
#include "store/StorageKeys.h"
#include "widgets/PopOperationView.h"

#include <QPointer>
#include <QPushButton>

namespace {

class VehicleListTest : public DeviceFixture
{
protected:
    TotalCarListController* openList()
    {
        logIn();
        auto* list = new TotalCarListController;
        show(new FCBaseController, list);
        manualClock()->advance(0);
        // Waits for two requests, so that the second reload is not mistaken for the test's own
        // doing. It is an EXPECT because ASSERT returns without a value and cannot stand in a
        // function that returns a pointer; after a failure the test goes on.
        EXPECT_TRUE(waitForRequest(QStringLiteral("getCarList"), 2)) << "the refresh on appearing";
        m_server->clearRequests();
        return list;
    }

    // The first match, or -1 when the list does not hold the vehicle. The index doubles as the row
    // in the table's index paths.
    int rowOf(TotalCarListController* list, const QString& imei)
    {
        for (int i = 0; i < list->dataArray().size(); ++i) {
            if (list->dataArray().at(i).imei == imei)
                return i;
        }
        return -1;
    }

    // The sheet standing on the window after its slide-in; null when it has gone meanwhile (the clock
    // that slides it in also ends a slide-out and deletes the sheet).
    QPointer<PopOperationView> sheet()
    {
        // Looked up before the clock moves: if moving it deletes the sheet, the QPointer turns
        // null instead of dangling.
        QPointer<PopOperationView> found = m_window->findChild<PopOperationView*>();
        manualClock()->advance(0);
        manualClock()->advance(0.3);
        return found;
    }

    // Counts choices from 1: with a menu of Switch, command and Edit, index 1 is Switch. The two
    // steps of the clock let the sheet slide out and the chosen action run.
    void choose(PopOperationView* found, int index)
    {
        tap(found->choiceButton(index));
        manualClock()->advance(0.3);
        manualClock()->advance(0.1);
    }
};

} // namespace

TEST_F(VehicleListTest, TabsCountAndFilterTheVehicles)
{
    // Hands the second vehicle to the demo user, so that there are at least two to count and
    // filter.
    m_server->world().vehicle(DemoWorld::otherImei)->ownerId = DemoWorld::demoUserId;
    TotalCarListController* list = openList();
    const qsizetype all = CarListManager::sharedInstance()->carArray().size();
    ASSERT_GE(all, 2);
    EXPECT_EQ(list->allButton()->text(), QStringLiteral("%1(%2)").arg(L(QStringLiteral("All"))).arg(all));
    EXPECT_TRUE(list->allButton()->isChecked());
    tap(list->offlineButton());
    EXPECT_EQ(list->CurrentType(), 2);
    EXPECT_TRUE(list->offlineButton()->isChecked());
    EXPECT_FALSE(list->allButton()->isChecked());
    for (const CarData& car : list->dataArray())
        EXPECT_EQ(car.status, QStringLiteral("0"));
    tap(list->onlineButton());
    // The status is optional, and an absent one differs from "0" too, so a vehicle without a
    // status passes as online here but would fail the offline check above.
    for (const CarData& car : list->dataArray())
        EXPECT_NE(car.status, QStringLiteral("0"));
    // The label starts with six blanks, ahead of the tab's name.
    EXPECT_EQ(list->onlineButton()->text().left(6), QStringLiteral("      "));
}

TEST_F(VehicleListTest, NoVehiclesShowsTheTipAndZeroCounts)
{
    // Taken by reference, so the server's own vehicles lose their owner and the account is left
    // with none.
    for (DemoVehicle& vehicle : m_server->world().vehicles())
        vehicle.ownerId.clear();
    TotalCarListController* list = openList();
    EXPECT_EQ(list->allButton()->text(), QStringLiteral("%1(0)").arg(L(QStringLiteral("All"))));
    auto* tip = qobject_cast<QLabel*>(ViewController::viewWithTag(list->view(), FCBaseController::kNoDataTipTag));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text(), L(QStringLiteral("No targets,Please add device.")));
}

TEST_F(VehicleListTest, TapMenuSwitchPersistsTheDeviceAndItsFlags)
{
    TotalCarListController* list = openList();
    const int row = rowOf(list, DemoWorld::otherImei);
    ASSERT_GE(row, 0);
    tap(list->tableView()->cellForRow({ 0, row }));
    PopOperationView* menu = sheet();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->array(), (QStringList { L(QStringLiteral("Switch")), L(QStringLiteral("command")), L(QStringLiteral("Edit")) }));
    // A copy: the switch takes the list off its stack.
    const CarData car = list->dataArray().at(row);
    choose(menu, 1);
    EXPECT_EQ(UserDefaults::sharedInstance()->text(StorageKeys::currentImei), DemoWorld::otherImei);
    EXPECT_EQ(CarListManager::sharedInstance()->currentImei(), DemoWorld::otherImei);
    EXPECT_FALSE(CarListManager::sharedInstance()->isCar());
    // Any status that reads as a number other than 0 gives 1; "0", an absent status and a text
    // that is no number all give 0.
    EXPECT_EQ(CarListManager::sharedInstance()->onlineStatus(), car.status.value_or(QString()).toInt() != 0 ? 1 : 0);
    EXPECT_EQ(m_stack->depth(), 1) << "back to home";
}

TEST_F(VehicleListTest, LongPressMenuDependsOnTheKind)
{
    TotalCarListController* list = openList();
    // Calls the table's handler directly instead of holding the mouse down, so no press has to be
    // timed.
    list->didLongPressRowAtIndexPath(list->tableView(), { 0, rowOf(list, DemoWorld::carImei) });
    PopOperationView* menu = sheet();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->array(),
        (QStringList { L(QStringLiteral("Test pattern")), L(QStringLiteral("Switch")), L(QStringLiteral("Edit")) }));
}

TEST_F(VehicleListTest, RefusedTestModeKeepsTheList)
{
    TotalCarListController* list = openList();
    list->didLongPressRowAtIndexPath(list->tableView(), { 0, rowOf(list, DemoWorld::otherImei) });
    // Has to be in place before the choice, which sends the request.
    m_server->forceCode(QStringLiteral("sendDictate"), 228);
    choose(sheet(), 1);
    ASSERT_TRUE(waitForRequest(QStringLiteral("sendDictate")));
    const auto sent = m_server->lastRequest(QStringLiteral("sendDictate"));
    EXPECT_EQ(sent->params.value(QStringLiteral("type")), QStringLiteral("test"));
    EXPECT_EQ(sent->params.value(QStringLiteral("val")), QStringLiteral("0"));
    EXPECT_TRUE(indicatorResult().has_value());
    runFollowUp();
    // Looked at only once the follow-up has run, so that a screen change it made would be seen.
    EXPECT_EQ(m_stack->topViewController(), list);
}

// A double tap on a row opens its sheet and leaves it open: the second tap lands on the sheet the
// first opened. A tap afterwards closes it.
TEST_F(VehicleListTest, ADoubleTapOnARowLeavesItsSheetOpen)
{
    TotalCarListController* list = openList();
    TableViewCell* cell = list->tableView()->cellForRow({ 0, rowOf(list, DemoWorld::otherImei) });
    ASSERT_NE(cell, nullptr);
    // The clicks go to the window at this point, not to the cell, so each one reaches whatever
    // lies on top there: first the row, then the sheet that covers it.
    const QPoint at = cell->mapTo(m_window.get(), cell->rect().center());
    QTest::mouseDClick(m_window->windowHandle(), Qt::LeftButton, {}, at); // ends pressed
    QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, {}, at);
    QPointer<PopOperationView> menu = sheet();
    ASSERT_FALSE(menu.isNull());
    // Far longer than the slide-out takes, so a sheet closed by the second tap would be deleted by
    // now and the pointer null.
    manualClock()->advance(1);
    EXPECT_FALSE(menu.isNull()) << "closed by the tap that opened it";
    EXPECT_EQ(CarListManager::sharedInstance()->currentImei(), DemoWorld::carImei);

    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, at);
    manualClock()->advance(1);
    EXPECT_TRUE(menu.isNull());
}
