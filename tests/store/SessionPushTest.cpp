// The demo car's alerts reach a client only while its own session is the owner's: the server
// addresses them to the car's tag, and the client holds the tags of its session's vehicles. Logged in
// as another account it never shows them, whoever logs in as the owner elsewhere; a log-out or an
// expiry of the owner's session ends them.

#include "support/TestSupport.h"

#include "net/ApiRequest.h"
#include "net/NotificationNames.h"
#include "platform/NotificationCenter.h"
#include "platform/PushChannel.h"
#include "server/TrackServer.h"
#include "server/WorldAlerts.h"
#include "store/SessionService.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace {

const QString secondAccount = QStringLiteral("13900139000");
const QString secondPassword = QStringLiteral("654321");
const QString marker = QStringLiteral("sent after the alert");

std::string sorted(QStringList texts)
{
    texts.sort();
    return texts.join(u" | ").toStdString();
}

class SessionPushTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_server = startTrackServer();
        DemoWorld& world = m_server->world();
        world.vehicle(DemoWorld::spareCarImei)->ownerId = world.createAccount(secondAccount, secondPassword).id;
        NotificationCenter::sharedInstance()->observe(
            NotificationNames::sessionOut, &m_observer, [this](const QVariant&) { ++m_expiries; });
        ASSERT_TRUE(m_channel.listen(m_socket));
        QObject::connect(&m_channel, &PushChannel::payloadReceived, &m_observer,
            [this](const QVariantMap& payload) { m_pushed << payload.value(QStringLiteral("content")).toString(); });
        m_alerts.emplace(world);
        m_alerts->setPushSocket(m_socket);
        m_alerts->watch(DemoWorld::carImei);
    }

    static bool logIn(const QString& account, const QString& password)
    {
        bool succeeded = false;
        SessionService::sharedInstance()->login(
            qApp, account, password, [&] { succeeded = true; }, [](const ApiFailure&) {});
        return waitUntil([&] { return succeeded; });
    }

    // Another call of the session meets the expiry.
    bool expire()
    {
        const int before = m_expiries;
        m_server->forceCode(QStringLiteral("getMsgUnReadCount"), 405);
        ApiRequest::doGetMsgUnReadCount(qApp, DemoWorld::demoUserId, {}, {});
        return waitUntil([&] { return m_expiries > before; });
    }

    // The car's engine goes on (it moved) or off (it stood); returns the alert's content.
    QString raiseCarAlert()
    {
        DemoVehicle* car = m_server->world().vehicle(DemoWorld::carImei);
        if (car->position.value(QStringLiteral("acc")).toString() == QStringLiteral("1")) {
            for (int look = 0; look < WorldAlerts::kStillLooksToPark; ++look)
                m_alerts->look();
        } else {
            car->position.insert(QStringLiteral("time"), QStringLiteral("moved %1").arg(++m_moves));
            m_alerts->look();
        }
        return m_server->world().alerts().first().value(QStringLiteral("content")).toString();
    }

    struct Round
    {
        QString alert;
        std::string pushed; // sorted, joined by " | "
    };

    // Raises one car alert, then sends a push to everyone: what reached the client once that push is
    // in, and the alert too when it is to reach it (pushes sent one after another may be read either
    // way round).
    Round oneAlert(bool reaches)
    {
        m_pushed.clear();
        Round round { raiseCarAlert(), {} };
        if (!PushChannel::send(m_socket, QStringLiteral(R"({"content": "%1"})").arg(marker).toUtf8()))
            return { round.alert, "<the push to everyone was not sent>" };
        waitUntil([&] { return m_pushed.contains(marker) && (!reaches || m_pushed.contains(round.alert)); });
        round.pushed = sorted(m_pushed);
        return round;
    }

    TrackServer* m_server = nullptr;
    QObject m_observer;
    int m_expiries = 0;
    int m_moves = 0;
    const QString m_socket = QStringLiteral("autowatch-session-push-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    PushChannel m_channel;
    QStringList m_pushed;
    std::optional<WorldAlerts> m_alerts;
};

} // namespace

TEST_F(SessionPushTest, AClientOfAnotherAccountNeverShowsTheCarsAlertsWhoeverLogsInElsewhere)
{
    ASSERT_TRUE(logIn(secondAccount, secondPassword));
    EXPECT_EQ(oneAlert(false).pushed, marker.toStdString()) << "the owner is logged in nowhere";

    m_server->loginSession(DemoWorld::demoAccount); // the owner on another client
    EXPECT_EQ(oneAlert(false).pushed, marker.toStdString()) << "the owner is logged in elsewhere";
}

TEST_F(SessionPushTest, TheOwnersSessionTakesTheCarsAlertsUntilItEnds)
{
    struct Case
    {
        const char* end;
        std::function<bool()> endSession;
    };
    const Case cases[] = {
        { "a log-out",
            [] {
                SessionService::sharedInstance()->logOut();
                return true;
            } },
        { "an expiry", [this] { return expire(); } },
        { "another account's login", [] { return logIn(secondAccount, secondPassword); } },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(logIn(DemoWorld::demoAccount, DemoWorld::demoPassword)) << c.end;
        const Round owned = oneAlert(true);
        EXPECT_EQ(owned.pushed, sorted({ owned.alert, marker })) << "before " << c.end;

        ASSERT_TRUE(c.endSession()) << c.end;
        m_server->loginSession(DemoWorld::demoAccount); // the owner on another client
        EXPECT_EQ(oneAlert(false).pushed, marker.toStdString()) << "after " << c.end;
    }
}
