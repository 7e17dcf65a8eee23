/*
 * Checks the list of messages: its paging, its texts, and the notification posted on leaving when
 * nothing is left unread. The server's world holds the read marks, and listing a page changes
 * them, so a test sets the messages up before showList. leave then covers the list, which sets off
 * the request for the unread count. Pages hold 10 messages, and the counts chosen in the tests
 * turn on that size.
 */
#include "AlertsFixture.h"

#include "alerts/MessageViewController.h"
#include "alerts/SOSMessageCell.h"
#include "net/NotificationNames.h"
#include "platform/Localizer.h"

#include <QJsonObject>

class MessageListTest : public AlertsFixture
{
protected:
    static const inline QString method = QStringLiteral("getMessageInfo");

    MessageViewController* showList()
    {
        auto* list = show(new MessageViewController);
        waitForReply(method, 1);
        return list;
    }

    void keepMessages(int count)
    {
        while (world().messages().size() > count)
            world().messages().removeLast();
    }

    void markAllRead(bool read)
    {
        // The loop needs references, as a copy would leave the messages in the world unchanged.
        for (QJsonObject& message : world().messages())
            message.insert(u"isRead"_qs, read ? u"1"_qs : u"0"_qs);
    }

    // Covers the list with another screen, which makes it ask for the unread count.
    void leave()
    {
        m_stack->pushViewController(new FCBaseController, false);
        waitForReply(u"getMsgUnReadCount"_qs, 1);
    }
};

// Listing marks a message read: with 12 unread, two stay unread behind the first page.
TEST_F(MessageListTest, RedIsPostedOnLeavingWhenNothingIsUnread)
{
    // Ten messages fill exactly one page, so listing that page marks them all read and the count
    // on leaving finds none.
    keepMessages(10);
    markAllRead(false);
    // Counts from before the list is shown, so a post made too early would bring the total above
    // 1.
    NotificationCounter red(NotificationNames::noUnreadMessages);
    showList();
    leave();
    EXPECT_EQ(red.count, 1);
    EXPECT_EQ(m_server->lastRequest(u"getMsgUnReadCount"_qs)->params.value(u"userId"_qs), DemoWorld::demoUserId);
}

TEST_F(MessageListTest, NoRedWhileAMessageIsUnread)
{
    keepMessages(12);
    markAllRead(false);
    NotificationCounter red(NotificationNames::noUnreadMessages);
    showList();
    leave();
    EXPECT_EQ(red.count, 0);
}

TEST_F(MessageListTest, EveryAppearanceReloadsAndPagesEndWithNoMoreData)
{
    MessageViewController* list = showList();
    const auto asked = m_server->lastRequest(method);
    EXPECT_EQ(asked->params.value(u"imei"_qs), QString());
    EXPECT_EQ(asked->params.value(u"pageNo"_qs), u"1"_qs);
    EXPECT_EQ(asked->params.value(u"pageSize"_qs), u"10"_qs);
    ASSERT_EQ(list->dataArray().size(), 10);
    // Page 2 adds the last 2 of the 12 messages; page 3 is empty and ends the paging.
    list->loadMoreData();
    waitForReply(method, 2);
    EXPECT_EQ(list->dataArray().size(), 12);
    list->loadMoreData();
    waitForReply(method, 3);
    EXPECT_EQ(toastText(), L(u"No more data"_qs));
    EXPECT_FALSE(list->tableView()->isLoadMoreEnabled());

    // Covering and uncovering the list makes it appear again. It then loads page 1 afresh, so the
    // 12 rows fall back to 10.
    m_stack->pushViewController(new FCBaseController, false);
    m_stack->popViewControllerAnimated(false);
    waitForReply(method, 4);
    EXPECT_EQ(list->dataArray().size(), 10);
}

TEST_F(MessageListTest, AFullFirstPageTurnsLoadMoreBackOn)
{
    // A copy taken before the cut, so that the full list can be put back later.
    const QList<QJsonObject> all = world().messages();
    keepMessages(4);
    MessageViewController* list = showList();
    // Four messages do not fill a page of 10, so load-more is off from the start, and with rows to
    // show there is no tip.
    EXPECT_FALSE(list->tableView()->isLoadMoreEnabled());
    EXPECT_FALSE(noDataTip(list));

    world().messages() = all;
    tapRightItem(list);
    waitForReply(method, 2);
    EXPECT_EQ(list->dataArray().size(), 10);
    EXPECT_TRUE(list->tableView()->isLoadMoreEnabled());
}

TEST_F(MessageListTest, EmptyListAndComposedContents)
{
    keepMessages(1);
    QJsonObject& message = world().messages()[0];
    message.insert(u"content"_qs, QString());
    message.insert(u"devName"_qs, u"My car"_qs);
    message.insert(u"statusName"_qs, u"Online"_qs);
    message.insert(u"time"_qs, u"2024-01-15 09:00:00"_qs);
    MessageViewController* list = showList();
    auto* cell = qobject_cast<SOSMessageCell*>(list->tableView()->cellForRow({ 0, 0 }));
    ASSERT_NE(cell, nullptr);
    // The text is spelled out here instead of being taken from AlertRules, so the layout on the
    // screen is checked by itself.
    EXPECT_EQ(cell->contentLabel()->text(),
        L(u"Device"_qs) + u": My car\n"_qs + L(u"status"_qs) + u": Online\n"_qs + L(u"Time"_qs)
            + u": 2024-01-15 09:00:00"_qs);
    EXPECT_EQ(cell->timeLabel()->text(), u"2024-01-15 09:00:00"_qs);

    // The list still shows one row while the world is emptied; the refresh has to replace that row
    // with the tip.
    keepMessages(0);
    tapRightItem(list);
    waitForReply(method, 2);
    ASSERT_TRUE(noDataTip(list));
    EXPECT_EQ(noDataTip(list)->text(), L(u"No message"_qs) + u"\n\n"_qs);
    EXPECT_FALSE(toastText());
}
