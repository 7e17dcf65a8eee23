/*
 * Checks how a process-wide centre delivers named posts to handlers, each tied to a context object
 * whose destruction ends the observation. Handlers append to a list, or keep the object they were
 * given, and the test compares that after posting, with no event loop in between because delivery
 * is synchronous. Several tests change the observers, or post again, from inside a handler, to fix
 * what a delivery already under way must do.
 */
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

namespace {

// A record passed by shared pointer, to show that a QVariant can carry a type of the program's
// own.
struct AlertItem
{
    QString imei;
};

// The centre is shared by all the tests, so observations must not outlive a test: the handlers
// capture the fixture or locals. Each context is destroyed by the end of its test, which also lets
// names such as "red" be reused with exact counts.
class NotificationCenterTest : public ::testing::Test
{
protected:
    NotificationCenter* center = NotificationCenter::sharedInstance();
    QStringList m_log;
};

} // namespace

TEST_F(NotificationCenterTest, DeliversSynchronouslyToObserversOfTheNameInOrder)
{
    QObject first;
    QObject second;
    center->observe(QStringLiteral("red"), &first, [this](const QVariant&) { m_log << "first"; });
    center->observe(QStringLiteral("AddAlarmNotice"), &first, [this](const QVariant&) { m_log << "other name"; });
    center->observe(QStringLiteral("red"), &second, [this](const QVariant&) { m_log << "second"; });

    center->post(QStringLiteral("red"));
    EXPECT_EQ(m_log, QStringList({ "first", "second" }));
    // Counts observations of this one name: first also observes another name, and that one is not
    // included.
    EXPECT_EQ(center->observerCount(QStringLiteral("red")), 2);
}

TEST_F(NotificationCenterTest, CarriesQVariantObjectsIncludingSharedRecords)
{
    QObject observer;
    QVariant received;
    center->observe(QStringLiteral("ReceiveSOSMessage_OBDType"), &observer, [&](const QVariant& o) { received = o; });

    auto item = std::make_shared<AlertItem>(AlertItem { QStringLiteral("868120000000001") });
    center->post(QStringLiteral("ReceiveSOSMessage_OBDType"), QVariant::fromValue(item));
    ASSERT_TRUE(received.canConvert<std::shared_ptr<AlertItem>>());
    // Compares the pointers, not the contents, so the observer must receive the very record that
    // was posted and not a copy of it.
    EXPECT_EQ(received.value<std::shared_ptr<AlertItem>>(), item);

    center->post(QStringLiteral("ReceiveSOSMessage_OBDType"), QVariantMap { { "type", 1 } });
    EXPECT_EQ(received.toMap().value("type").toInt(), 1);

    center->post(QStringLiteral("ReceiveSOSMessage_OBDType"));
    // A post without an object still reaches the handler, which gets an invalid QVariant; it
    // replaces the map kept from the post before.
    EXPECT_FALSE(received.isValid());
}

TEST_F(NotificationCenterTest, ObservationEndsWithItsContext)
{
    auto context = std::make_unique<QObject>();
    center->observe(QStringLiteral("red"), context.get(), [this](const QVariant&) { m_log << "dead"; });
    context.reset();
    center->post(QStringLiteral("red"));
    EXPECT_TRUE(m_log.isEmpty());
    EXPECT_EQ(center->observerCount(QStringLiteral("red")), 0);
}

TEST_F(NotificationCenterTest, ContextDestroyedDuringDeliveryMissesIt)
{
    QObject first;
    // Held by a plain pointer because the first handler deletes it during delivery. A second post
    // would delete it again, so this test posts once only.
    auto* second = new QObject;
    center->observe(QStringLiteral("red"), &first, [&](const QVariant&) {
        m_log << "first";
        delete second;
    });
    center->observe(QStringLiteral("red"), second, [this](const QVariant&) { m_log << "second"; });
    center->post(QStringLiteral("red"));
    // The first handler was registered first and so runs first; by the time second's turn comes
    // its context is gone, and its handler must not be called.
    EXPECT_EQ(m_log, QStringList({ "first" }));
}

TEST_F(NotificationCenterTest, RemovalDuringDeliveryTakesEffectAtOnce)
{
    QObject first;
    QObject second;
    center->observe(QStringLiteral("red"), &first, [&](const QVariant&) {
        m_log << "first";
        center->removeObserver(&second);
        // The handler also removes its own observation while it is running.
        center->removeObserver(&first, QStringLiteral("red"));
    });
    center->observe(QStringLiteral("red"), &second, [this](const QVariant&) { m_log << "second"; });
    center->post(QStringLiteral("red"));
    center->post(QStringLiteral("red"));
    // One entry after two posts: the first post reaches only first, since second is removed before
    // its turn, and the next post finds nobody left.
    EXPECT_EQ(m_log, QStringList({ "first" }));
}

TEST_F(NotificationCenterTest, RemovalByNameKeepsTheContextsOtherObservations)
{
    QObject observer;
    center->observe(QStringLiteral("AddAlarmNotice"), &observer, [this](const QVariant&) { m_log << "add"; });
    center->observe(QStringLiteral("RemoveAlarmNotice"), &observer, [this](const QVariant&) { m_log << "remove"; });
    center->removeObserver(&observer, QStringLiteral("AddAlarmNotice"));
    center->post(QStringLiteral("AddAlarmNotice"));
    center->post(QStringLiteral("RemoveAlarmNotice"));
    EXPECT_EQ(m_log, QStringList({ "remove" }));

    // Without a name, removal drops whatever observations the context still has, here the one for
    // RemoveAlarmNotice.
    center->removeObserver(&observer);
    center->post(QStringLiteral("RemoveAlarmNotice"));
    EXPECT_EQ(m_log, QStringList({ "remove" }));
}

TEST_F(NotificationCenterTest, ObserverAddedDuringDeliveryHearsOnlyLaterPosts)
{
    QObject first;
    QObject late;
    bool added = false;
    center->observe(QStringLiteral("red"), &first, [&](const QVariant&) {
        m_log << "first";
        // Registers late once only; the handler runs again on the second post and would otherwise
        // add another observation.
        if (!added) {
            added = true;
            center->observe(QStringLiteral("red"), &late, [this](const QVariant&) { m_log << "late"; });
        }
    });
    center->post(QStringLiteral("red"));
    EXPECT_EQ(m_log, QStringList({ "first" }));
    center->post(QStringLiteral("red"));
    // The first post gives "first"; the second gives "first" and then "late", which was registered
    // after it.
    EXPECT_EQ(m_log, QStringList({ "first", "first", "late" }));
}

TEST_F(NotificationCenterTest, PostFromAHandlerIsDeliveredWithinIt)
{
    QObject observer;
    center->observe(
        QStringLiteral("UpdateCarStatus_OBDType"), &observer, [this](const QVariant&) { m_log << "status"; });
    center->observe(QStringLiteral("ReceiveSOSMessage_OBDType"), &observer, [this](const QVariant&) {
        m_log << "alert begins";
        center->post(QStringLiteral("UpdateCarStatus_OBDType"));
        m_log << "alert ends";
    });
    center->post(QStringLiteral("ReceiveSOSMessage_OBDType"));
    // The inner post runs its observers before it returns, so "status" falls between the two
    // entries of the outer handler instead of being queued until that handler ends.
    EXPECT_EQ(m_log, QStringList({ "alert begins", "status", "alert ends" }));
}
