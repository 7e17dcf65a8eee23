/*
 * Works the three settings screens, for the general settings, the kinds of alert and the sub-kinds
 * of one kind, and checks what each save sends. SetUp loads the settings into SettingService
 * before a screen opens and then clears the recorded requests. Tests move switches through move
 * and save with the right bar item, then compare the parameters the server received. The table's
 * shape and the times in its rows are read straight from the table view.
 */
#include "AlertsFixture.h"

#include "alerts/SOSSettingController.h"
#include "alerts/SOSSettingDetailTypeController.h"
#include "alerts/SOSSettingTypeController.h"
#include "platform/Localizer.h"
#include "platform/ui/TableViewCell.h"
#include "store/SettingService.h"

class AlertSettingsTest : public AlertsFixture
{
protected:
    void SetUp() override
    {
        AlertsFixture::SetUp();
        // Set by whichever callback runs, success or failure. Both hold this local by reference,
        // which is why SetUp waits here for one of them.
        bool ended = false;
        SettingService::sharedInstance()->refreshSettingSuccess(
            qApp, [&] { ended = true; }, [&] { ended = true; });
        ASSERT_TRUE(waitUntil([&] { return ended; }));
        // Drops the requests made by the fixture and by the load above, so that reply 1 of a
        // method belongs to the test itself.
        m_server->clearRequests();
    }

    // The user moves a switch.
    template <typename Screen> static void move(Screen* screen, ToggleView* toggle, bool on)
    {
        // Button 1 is the right side and means on. The position is set before the handler is
        // called, so the handler finds the switch already in its new state.
        toggle->setSelectedButton(on ? 1 : 0);
        if (on)
            screen->selectRightButton(toggle);
        else
            screen->selectLeftButton(toggle);
    }

    // Row counts by section. { 2, 1, 3 } stands for receive with sound, then type, then all-day
    // with the two times.
    static QList<int> rows(TableView* table)
    {
        QList<int> counts;
        for (int s = 0; s < table->numberOfSections(); ++s)
            counts << table->numberOfRowsInSection(s);
        return counts;
    }

    // Reads section 2, where row 1 is the start time and row 2 the end time. A row without a cell
    // gives an empty string.
    static QString detail(TableView* table, int row)
    {
        TableViewCell* cell = table->cellForRow({ 2, row });
        return cell ? cell->detailTextLabel()->text() : QString();
    }

    // Waits for the first reply to the method, so it suits a test that saves once.
    QMap<QString, QString> saved(const QString& method)
    {
        waitForReply(method, 1);
        return parameters(method);
    }

    // The call's own parameters, without the method name and version that every call carries.
    QMap<QString, QString> parameters(const QString& method) const
    {
        // The map is a copy, so removing keys leaves the server's record as it was. A request for
        // the method must already have arrived, as the optional is dereferenced unchecked.
        QMap<QString, QString> params = m_server->lastRequest(method)->params;
        params.remove(u"method"_qs);
        params.remove(u"ver"_qs);
        return params;
    }
};

TEST_F(AlertSettingsTest, TheTableFollowsTheSwitchesAndRebuiltRowsShowTheStoredTimes)
{
    auto* screen = show(new SOSSettingController);
    TableView* table = screen->tableView();
    EXPECT_EQ(rows(table), (QList<int> { 2, 1, 3 }));
    EXPECT_EQ(detail(table, 1), u"08:00"_qs);
    EXPECT_EQ(detail(table, 2), u"22:00"_qs);

    screen->didSelectRowAtIndexPath(table, { 2, 1 });
    ASSERT_TRUE(screen->picker());
    EXPECT_EQ(screen->picker()->type(), L(u"Start time"_qs));
    screen->picker()->complete();
    // The picker may be gone once it has completed, hence the second look at it before its time is
    // read.
    const QString picked = screen->picker() ? screen->picker()->time() : QString();
    EXPECT_EQ(detail(table, 1), picked);

    move(screen, screen->allDaySwitch(), true);
    EXPECT_EQ(rows(table), (QList<int> { 2, 1, 1 }));
    move(screen, screen->allDaySwitch(), false);
    EXPECT_EQ(rows(table), (QList<int> { 2, 1, 3 }));
    // The picked time was never saved. Switching all-day on and off again rebuilds the row from
    // the stored settings, so 08:00 is back.
    EXPECT_EQ(detail(table, 1), u"08:00"_qs);

    move(screen, screen->receiveSwitch(), false);
    EXPECT_EQ(rows(table), (QList<int> { 1 }));
    move(screen, screen->receiveSwitch(), true);
    EXPECT_EQ(rows(table), (QList<int> { 2, 1, 3 }));
    // The rebuilt row has to carry the sound switch the screen already holds, not a new one that
    // would lose the position the user gave it.
    EXPECT_EQ(table->cellForRow({ 0, 1 })->accessoryView(), screen->soundSwitch());
}

TEST_F(AlertSettingsTest, SavingWithReceiveOffSendsTheHiddenSwitchesAndMidnight)
{
    auto* screen = show(new SOSSettingController);
    move(screen, screen->receiveSwitch(), false);
    tapRightItem(screen);
    const QMap<QString, QString> params = saved(u"editConfigure"_qs);
    // sound is still sent as 1 although its row is hidden, while the times are sent as 00:00 in
    // place of the stored 08:00 and 22:00.
    EXPECT_EQ(params,
        (QMap<QString, QString> { { u"userId"_qs, DemoWorld::demoUserId }, { u"id"_qs, u"21"_qs },
            { u"message"_qs, u"0"_qs }, { u"dayall"_qs, u"0"_qs }, { u"sound"_qs, u"1"_qs }, { u"shock"_qs, u"0"_qs },
            { u"startTime"_qs, u"00:00"_qs }, { u"endTime"_qs, u"00:00"_qs } }));
    ASSERT_TRUE(waitUntil([] { return toastText().has_value(); }));
    EXPECT_EQ(toastText(), L(u"Saved"_qs));
    // The store follows the server.
    ASSERT_TRUE(waitUntil([] { return SettingService::sharedInstance()->message() == u"0"_qs; }));
    // A save leaves this screen open, unlike the sub-kind screen, which closes after its save.
    EXPECT_EQ(m_stack->viewControllers().size(), 1);
}

TEST_F(AlertSettingsTest, SavingSendsThePickedTimes)
{
    auto* screen = show(new SOSSettingController);
    move(screen, screen->soundSwitch(), false);
    screen->didSelectRowAtIndexPath(screen->tableView(), { 2, 2 });
    ASSERT_TRUE(screen->picker());
    screen->picker()->complete();
    const QString picked = detail(screen->tableView(), 2);
    tapRightItem(screen);
    const QMap<QString, QString> params = saved(u"editConfigure"_qs);
    EXPECT_EQ(params.value(u"message"_qs), u"1"_qs);
    EXPECT_EQ(params.value(u"sound"_qs), u"0"_qs);
    EXPECT_EQ(params.value(u"dayall"_qs), u"0"_qs);
    // Only the end time was picked, so the start time goes out as stored.
    EXPECT_EQ(params.value(u"startTime"_qs), u"08:00"_qs);
    EXPECT_EQ(params.value(u"endTime"_qs), picked);
}

TEST_F(AlertSettingsTest, SubKindsAreSavedWithAlertgetSetting)
{
    auto* kinds = show(new SOSSettingTypeController);
    waitForReply(u"getOneLevelType"_qs, 1);
    const auto askedKinds = parameters(u"getOneLevelType"_qs);
    EXPECT_EQ(askedKinds, (QMap<QString, QString> { { u"userId"_qs, DemoWorld::demoUserId }, { u"imei"_qs, DemoWorld::carImei } }));
    ASSERT_FALSE(kinds->dateArray().isEmpty());
    const AlarmFirstTypeData kind = kinds->dateArray().first();

    kinds->didSelectRowAtIndexPath(kinds->tableView(), { 0, 0 });
    ASSERT_EQ(m_stack->viewControllers().size(), 2);
    auto* detail = qobject_cast<SOSSettingDetailTypeController*>(m_stack->viewControllers().last());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->titleLabel()->text(), kind.value);
    waitForReply(u"getChild"_qs, 1);
    EXPECT_EQ(m_server->lastRequest(u"getChild"_qs)->params.value(u"alarmType"_qs), kind.id);
    // At least two sub-kinds are needed: the first is switched off below, and the saved value
    // should still name another.
    ASSERT_GE(detail->dataArray().size(), 2);

    auto* first = qobject_cast<ToggleView*>(detail->tableView()->cellForRow({ 0, 0 })->accessoryView());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->selectedButton(), 1);
    move(detail, first, false);
    // Each sub-kind after the first is expected in the value, which holds only while the seeded
    // data has them all switched on. For ids a, b and c, switching a off leaves "b,c".
    QStringList expected;
    for (int i = 1; i < detail->dataArray().size(); ++i)
        expected << detail->dataArray()[i].id;
    tapRightItem(detail);
    EXPECT_EQ(saved(u"alertgetSetting"_qs),
        (QMap<QString, QString> { { u"userId"_qs, DemoWorld::demoUserId }, { u"imei"_qs, DemoWorld::carImei },
            { u"type"_qs, kind.id }, { u"val"_qs, expected.join(u',') } }));
    // A successful save pops the screen, which leaves the list of kinds alone on the stack.
    ASSERT_TRUE(waitUntil([&] { return m_stack->viewControllers().size() == 1; }));
    EXPECT_EQ(toastText(), L(u"Saved"_qs));
}

TEST_F(AlertSettingsTest, AllSwitchesOffSaveAnEmptyValue)
{
    AlarmFirstTypeData kind;
    kind.id = u"1"_qs;
    auto* detail = new SOSSettingDetailTypeController;
    // Takes the place of choosing a row in the list of kinds. It has to come before show, as the
    // screen asks for the sub-kinds of this kind once it appears.
    detail->setParentAlarmData(kind);
    show(detail);
    waitForReply(u"getChild"_qs, 1);
    for (int row = 0; row < detail->dataArray().size(); ++row) {
        // Scrolls first, because the cell of a row outside the visible part may not exist yet and
        // would be dereferenced in the next line.
        detail->tableView()->scrollToRow({ 0, row });
        auto* toggle = qobject_cast<ToggleView*>(detail->tableView()->cellForRow({ 0, row })->accessoryView());
        ASSERT_NE(toggle, nullptr);
        move(detail, toggle, false);
    }
    tapRightItem(detail);
    EXPECT_EQ(saved(u"alertgetSetting"_qs).value(u"val"_qs), QString());
}
