/*
 * Checks the list of alerts against the server's seeded world: paging, the empty tip, composed
 * texts, the size of the bubble and the response to a push. A test first edits world().alerts(),
 * then shows the list, which loads through getAlertInfo. The number given to waitForReply runs
 * over the whole test, so each further load waits for the next number. Toasts, the busy indicator
 * and the unseen marks are shared state outside the screen and are read through their own
 * singletons or static calls.
 */
#include "AlertsFixture.h"

#include "alerts/AlertRules.h"
#include "alerts/SOSMessageCell.h"
#include "alerts/SOSMessageController.h"
#include "net/NotificationNames.h"
#include "platform/Localizer.h"
#include "platform/ui/LoadMoreFooter.h"
#include "store/SOSMessageService.h"

#include <QImage>
#include <QJsonObject>

class AlertListTest : public AlertsFixture
{
protected:
    static const inline QString method = QStringLiteral("getAlertInfo");

    // Returns after the first page has been answered, so the next load in the same test is reply
    // 2.
    SOSMessageController* showList()
    {
        auto* list = show(new SOSMessageController);
        waitForReply(method, 1);
        return list;
    }

    // Keeps the first count of the account's alerts.
    void keepAlerts(int count)
    {
        // Cuts from the end, so the first alerts keep their places; a count at or above the
        // present size changes nothing.
        while (world().alerts().size() > count)
            world().alerts().removeLast();
    }
};

TEST_F(AlertListTest, PagesOfTenUntilNoMoreData)
{
    SOSMessageController* list = showList();
    ASSERT_EQ(list->dataArray().size(), 10);
    const auto asked = m_server->lastRequest(method);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->params.value(u"pageNo"_qs), u"1"_qs);
    EXPECT_EQ(asked->params.value(u"pageSize"_qs), u"10"_qs);
    // value() gives an empty string for a missing key too, so this and the next check hold whether
    // the parameter is sent empty or left out.
    EXPECT_EQ(asked->params.value(u"imei"_qs), QString());
    EXPECT_EQ(asked->params.value(u"type"_qs), QString());
    EXPECT_EQ(asked->params.value(u"userId"_qs), DemoWorld::demoUserId);
    EXPECT_TRUE(list->tableView()->isLoadMoreEnabled());

    // The seeded 15: a short further page keeps load-more on.
    list->loadMoreData();
    waitForReply(method, 2);
    EXPECT_EQ(list->dataArray().size(), 15);
    EXPECT_TRUE(list->tableView()->isLoadMoreEnabled());
    EXPECT_FALSE(toastText());

    // Page 3 is past the end: the 15 rows stay, and only this empty page brings the toast and
    // turns load-more off.
    list->loadMoreData();
    waitForReply(method, 3);
    EXPECT_EQ(m_server->lastRequest(method)->params.value(u"pageNo"_qs), u"3"_qs);
    EXPECT_EQ(list->dataArray().size(), 15);
    EXPECT_EQ(toastText(), L(u"No more data"_qs));
    EXPECT_FALSE(list->tableView()->isLoadMoreEnabled());

    // The refresh button switches load-more on again.
    tapRightItem(list);
    waitForReply(method, 4);
    // A refresh starts again at page 1 and replaces the rows, so 15 become 10 instead of growing
    // to 25.
    EXPECT_EQ(list->dataArray().size(), 10);
    EXPECT_TRUE(list->tableView()->isLoadMoreEnabled());
}

TEST_F(AlertListTest, EmptyListShowsTheTipWithoutTheToast)
{
    keepAlerts(0);
    SOSMessageController* list = showList();
    QLabel* tip = noDataTip(list);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text(), L(u"No message"_qs) + u"\n\n"_qs);
    // An empty first page turns load-more off just as an empty later page does, but here the tip
    // takes the place of the toast.
    EXPECT_FALSE(list->tableView()->isLoadMoreEnabled());
    EXPECT_FALSE(toastText());
}

TEST_F(AlertListTest, AnAlertWithoutTextShowsTheComposedLines)
{
    keepAlerts(1);
    // This has to be a reference, since the changes must reach the world that the server answers
    // from. With both the content and the device name blank, the text is composed and its device
    // line falls back to the imei.
    QJsonObject& alert = world().alerts()[0];
    alert.insert(u"content"_qs, QString());
    alert.insert(u"devName"_qs, QString());
    SOSMessageController* list = showList();
    ASSERT_EQ(list->dataArray().size(), 1);
    const QString expected = AlertRules::composedContent(QString(), alert.value(u"imei"_qs).toString(),
        alert.value(u"statusName"_qs).toString(), alert.value(u"pushTime"_qs).toString());
    // Checks the first line on its own, because expected comes from composedContent and would
    // otherwise follow any change made there.
    EXPECT_TRUE(expected.startsWith(L(u"Device"_qs) + u": "_qs + DemoWorld::carImei + u"\n"_qs));
    auto* cell = qobject_cast<SOSMessageCell*>(list->tableView()->cellForRow({ 0, 0 }));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->contentLabel()->text(), expected);
    EXPECT_EQ(cell->timeLabel()->text(), alert.value(u"pushTime"_qs).toString());
    // QLabel's automatic format would render a text that looks like HTML as rich text.
    EXPECT_EQ(cell->contentLabel()->textFormat(), Qt::PlainText);
}

TEST_F(AlertListTest, ALongTextGrowsItsRow)
{
    const double oneLine = SOSMessageCell::getHeightWithContent(u"x"_qs);
    // 400 letters without a space can make the row taller only if the text is allowed to break
    // inside a word.
    const double longText = SOSMessageCell::getHeightWithContent(QString(400, QLatin1Char('w')));
    EXPECT_GT(oneLine, 100);
    EXPECT_GT(longText, oneLine + 100);
}

// The rows of ink the widget draws inside rect (dark text on the light bubble).
static std::pair<int, int> inkedRows(QWidget* widget, const QRect& rect)
{
    const QImage image = widget->grab(rect).toImage();
    // Both stay -1 when no pixel is dark, which the caller checks through top >= 0.
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // One dark pixel is enough to count the row as inked, so the scan leaves the row
            // there. The first such row fixes first, and last moves down with each later one.
            if (qGray(image.pixel(x, y)) < 96) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return { first, last };
}

// The bubble is as tall as its text: the drawn lines fill the label to within a line, and none is cut.
TEST_F(AlertListTest, TheBubbleHoldsItsTextWithoutAnEmptyArea)
{
    // Three ways of wrapping: one unbroken word of 150 letters, ordinary words with spaces, and
    // Chinese text around an unbroken run of 60 letters.
    const QStringList contents = {
        QString(150, QLatin1Char('W')),
        u"The vehicle left the fence around the north gate while the engine was running at night"_qs,
        u"车辆"_qs + QString(60, QLatin1Char('A')) + u"离开了围栏区域，请及时查看车辆位置和行驶状态"_qs,
    };
    keepAlerts(int(contents.size()));
    for (int i = 0; i < contents.size(); ++i)
        world().alerts()[i].insert(u"content"_qs, contents[i]);
    SOSMessageController* list = showList();
    ASSERT_EQ(list->dataArray().size(), contents.size());
    for (int row = 0; row < contents.size(); ++row) {
        SCOPED_TRACE(contents[row].toStdString());
        // Brings the row into view, so that its cell exists and its label is visible for the
        // checks that follow.
        list->tableView()->scrollToRow({ 0, row });
        auto* cell = qobject_cast<SOSMessageCell*>(list->tableView()->cellForRow({ 0, row }));
        ASSERT_NE(cell, nullptr);
        QLabel* label = cell->contentLabel();
        ASSERT_TRUE(label->isVisible());
        QString shown = label->text();
        // The label may hold zero-width spaces (U+200B) as extra places to break a line. They are
        // taken out of the copy before it is compared with the content.
        EXPECT_EQ(shown.remove(QChar(0x200B)), contents[row]) << "the label shows the whole text";
        const int lineHeight = label->fontMetrics().lineSpacing();
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "no line is cut";
        // A widget's geometry is in its parent's coordinates, so the parent is the widget to grab.
        const auto [top, bottom] = inkedRows(label->parentWidget(), label->geometry());
        ASSERT_GE(top, 0) << "the label draws its text";
        // With a label 60 px high and lines of 20 px, the ink has to span more than 40 px, so one
        // blank line's worth of space above or below the text already fails.
        EXPECT_GT(bottom - top + 1, label->height() - lineHeight)
            << "drawn " << bottom - top + 1 << " px of a " << label->height() << " px label";
    }
}

TEST_F(AlertListTest, APushWhileTheListShowsReloadsQuietlyAndClearsTheMarks)
{
    SOSMessageController* list = showList();
    // The first page's result closes.
    manualClock()->advance(2.0);
    ASSERT_TRUE(waitUntil([] { return !JRHUDManager::sharedInstance()->progressHUD(); }));
    // The counters start only now, so posts made while the list appeared are left out of the
    // counts.
    NotificationCounter fenceSeen(u"RemoveSOSMessageNotice_FenceType"_qs);
    NotificationCounter allSeen(NotificationNames::removeAlarmNotice);
    NotificationCounter fenceAdded(u"AddSOSMessageNotice_FenceType"_qs);

    // The alert must be in the server's world before the push arrives, because the list gets its
    // new first row by loading again.
    world().alerts().prepend(QJsonObject { { u"content"_qs, u"Left the fence"_qs }, { u"alarmType"_qs, u"geozone"_qs },
        { u"imei"_qs, DemoWorld::carImei }, { u"pushTime"_qs, u"2024-01-15 09:00:00"_qs },
        { u"userId"_qs, DemoWorld::demoUserId } });
    SOSMessageService::receiveSOSMessageWithDetailInfo(QVariantMap { { u"type"_qs, u"geozone"_qs },
        { u"content"_qs, u"Left the fence"_qs }, { u"imei"_qs, DemoWorld::carImei } });
    EXPECT_EQ(fenceAdded.count, 1);
    // Cleared at once, and once more on the next turn while the list shows.
    EXPECT_FALSE(SOSMessageService::isHaveNewAlarm());
    EXPECT_EQ(fenceSeen.count, 1);
    EXPECT_FALSE(JRHUDManager::sharedInstance()->progressHUD());
    waitForReply(method, 2);
    EXPECT_EQ(fenceSeen.count, 2);
    EXPECT_GE(allSeen.count, 2);
    ASSERT_FALSE(list->dataArray().isEmpty());
    EXPECT_EQ(list->dataArray().first().content, u"Left the fence"_qs);
    EXPECT_FALSE(JRHUDManager::sharedInstance()->progressHUD());
}

TEST_F(AlertListTest, AppearingClearsTheMarksAndShowsTheBusyIndicator)
{
    SOSMessageService::addSOSNoticeWithType(u"obd"_qs);
    SOSMessageService::addSOSNoticeWithType(u"other"_qs);
    // Calls show directly, because showList returns only after the reply and the busy indicator
    // belongs to the time before it.
    show(new SOSMessageController);
    EXPECT_TRUE(waitUntil([] { return JRHUDManager::sharedInstance()->progressHUD() != nullptr; }));
    ASSERT_TRUE(waitUntil([] { return !SOSMessageService::isHaveNewAlarm(); }));
    waitForReply(method, 1);
}

TEST_F(AlertListTest, PushesAreNotFollowedOnceTheListIsCovered)
{
    auto* list = showList();
    m_stack->pushViewController(new FCBaseController, false);
    waitForRepliesHandled();
    EXPECT_FALSE(SOSMessageController::isListShowing());
    SOSMessageService::receiveSOSMessageWithDetailInfo(QVariantMap { { u"type"_qs, u"obd"_qs } });
    // Gives a request that the push might have caused the time to be answered; without this the
    // count of 1 could be read too early.
    waitForRepliesHandled();
    EXPECT_EQ(requestCount(method), 1);
    // With the list covered nothing clears the mark, so it stays for the user to see.
    EXPECT_TRUE(SOSMessageService::isHaveNewOBDAlarm());
    EXPECT_EQ(list->dataArray().size(), 10);
}
