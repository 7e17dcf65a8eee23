// A change the user asked of the server belongs to the session: its screen gone, the call still
// finishes and the client's state follows the reply, while the screen's handlers, and what they
// hold, go with the screen. The session's end (an expiry met by any call, a log-out) ends it.

#include "LoggedInSession.h"

#include "net/NotificationNames.h"
#include "platform/NotificationCenter.h"
#include "server/TrackServer.h"
#include "store/ServerChange.h"
#include "store/SessionService.h"

#include <memory>

namespace {

const QString editUser = QStringLiteral("editUser");

class ServerChangeTest : public LoggedInSession
{
protected:
    // Renames the user on the server; applied and the screen's handlers count their runs.
    void rename(QObject* screen, const QString& name)
    {
        ServerChange::start<BasePackage>(
            screen,
            [name](QObject* change, auto success, auto failure) {
                ApiRequest::doSetUserInfo(change, name, QString(), QString(), success, failure);
            },
            [this](const BasePackage&) { ++m_applied; }, [this, held = m_held](const BasePackage&) { ++m_shown; },
            [this, held = m_held](const ApiFailure&) { ++m_shown; });
    }

    QString serverName() { return m_server->world().user(DemoWorld::demoUserId)->name; }

    int m_applied = 0;
    int m_shown = 0;
    // What the screen's handlers hold; its count says whether they still live.
    std::shared_ptr<int> m_held = std::make_shared<int>();
};

} // namespace

TEST_F(ServerChangeTest, AScreenGoneBeforeTheReplyLeavesTheChangeToFinish)
{
    auto screen = std::make_unique<QObject>();
    rename(screen.get(), QStringLiteral("Renamed"));
    screen.reset(); // before the call has even left
    EXPECT_EQ(m_held.use_count(), 1) << "the screen's handlers went with it";
    ASSERT_TRUE(waitUntil([&] { return m_applied == 1; }));
    EXPECT_EQ(serverName(), QStringLiteral("Renamed"));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(m_shown, 0);

    QObject stays;
    rename(&stays, QStringLiteral("Again"));
    ASSERT_TRUE(waitUntil([&] { return m_shown == 1; }));
    EXPECT_EQ(m_applied, 2);
    ASSERT_TRUE(waitUntil([&] { return m_held.use_count() == 1; })) << "an ended change keeps nothing";
}

TEST_F(ServerChangeTest, TheSessionsEndEndsAChangeInFlight)
{
    const struct
    {
        const char* name;
        std::function<void()> endSession;
    } cases[] = {
        { "expiry met by another call",
            [] { NotificationCenter::sharedInstance()->post(NotificationNames::sessionOut); } },
        { "log-out", [] { SessionService::sharedInstance()->logOut(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_server->forceHold(editUser);
        QObject screen;
        rename(&screen, QStringLiteral("Renamed"));
        ASSERT_TRUE(waitUntil([&] { return m_server->lastRequest(editUser).has_value(); }));
        c.endSession();
        ASSERT_TRUE(waitUntil([&] { return m_held.use_count() == 1; }));
        ASSERT_TRUE(waitForReplies()) << "the call was ended, not left waiting";
        EXPECT_EQ(m_applied + m_shown, 0);
        m_server->clearRequests();
    }
}
