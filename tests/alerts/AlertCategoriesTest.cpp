/*
 * Drives the screen that lists the kinds of alert and checks that the dot on each row follows the
 * unseen marks held by SOSMessageService. Marks are set and removed through the service's static
 * calls, and the dots are read back from the cells. A mark counts whether it was set before the
 * screen was shown or while it is showing.
 */
#include "AlertsFixture.h"

#include "alerts/AlarmMessageViewController.h"
#include "alerts/SOSMessageController.h"
#include "alerts/SOSMessageTypeCell.h"
#include "store/SOSMessageService.h"

class AlertCategoriesTest : public AlertsFixture
{
protected:
    SOSMessageTypeCell* row(AlarmMessageViewController* screen, int row)
    {
        return qobject_cast<SOSMessageTypeCell*>(screen->tableView()->cellForRow({ 0, row }));
    }

    // Gives the dots in row order, obd, geozone, other, so { false, true, false } means that only
    // geozone is marked. It dereferences each cell unchecked, so the rows have to exist before it
    // is called.
    QList<bool> dots(AlarmMessageViewController* screen)
    {
        QList<bool> shown;
        for (int i = 0; i < 3; ++i)
            shown << !row(screen, i)->newMessage()->isHidden();
        return shown;
    }
};

TEST_F(AlertCategoriesTest, DotsFollowTheUnseenMarksOfEachKind)
{
    SOSMessageService::addSOSNoticeWithType(u"geozone"_qs);
    auto* screen = show(new AlarmMessageViewController);
    ASSERT_TRUE(row(screen, 2));
    EXPECT_EQ(row(screen, 0)->type(), u"obd"_qs);
    EXPECT_EQ(row(screen, 1)->type(), u"geozone"_qs);
    EXPECT_EQ(row(screen, 2)->type(), u"other"_qs);
    EXPECT_EQ(dots(screen), (QList<bool> { false, true, false }));

    // vibration has no row of its own, so its mark lights the third row, other.
    SOSMessageService::addSOSNoticeWithType(u"vibration"_qs);
    EXPECT_EQ(dots(screen), (QList<bool> { false, true, true }));
    SOSMessageService::removeSOSNoticeWithType(u"geozone"_qs);
    EXPECT_EQ(dots(screen), (QList<bool> { false, false, true }));
}

TEST_F(AlertCategoriesTest, ChoosingAKindClearsItsMarkAndOpensTheAlertList)
{
    SOSMessageService::addSOSNoticeWithType(u"obd"_qs);
    SOSMessageService::addSOSNoticeWithType(u"geozone"_qs);
    auto* screen = show(new AlarmMessageViewController);
    screen->didSelectRowAtIndexPath(screen->tableView(), { 0, 0 });
    EXPECT_FALSE(SOSMessageService::isHaveNewOBDAlarm());
    EXPECT_TRUE(SOSMessageService::isHaveNewFenceAlarm());
    // Choosing row 0 clears the obd mark only; the geozone mark set beside it stays.
    EXPECT_EQ(dots(screen), (QList<bool> { false, true, false }));
    ASSERT_EQ(m_stack->viewControllers().size(), 2);
    EXPECT_TRUE(qobject_cast<SOSMessageController*>(m_stack->viewControllers().last()));
    waitForReply(u"getAlertInfo"_qs, 1);
}
