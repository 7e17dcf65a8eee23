// The demo world raises alerts by itself: the driving car leaves and re-enters a fence across its
// round, and its engine goes on when it starts and off once it has stood; each alert is listed first
// and unread, and its payload reaches the client's push socket.

#include "server/DemoWorld.h"
#include "server/MovingVehicle.h"
#include "server/WorldAlerts.h"
#include "support/TestSupport.h"

#include "platform/PushChannel.h"
#include "platform/PushClient.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace {

class WorldAlertsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        motion.setImei(DemoWorld::carImei);
        ASSERT_GE(motion.corners().size(), 2);
        const DemoRoads::Position start = motion.corners().at(0);
        legMetres = DemoRoads::metresBetween(start, motion.corners().at(1));
        car()->fence = DemoFence { QString::number(start.lat, 'f', 6), QString::number(start.lng, 'f', 6),
            QString::number(legMetres / 2, 'f', 6) };
        car()->fenceAlarm = true;
        ASSERT_TRUE(channel.listen(socket));
        QObject::connect(&channel, &PushChannel::payloadReceived, [this](const QVariantMap& payload) {
            pushed << payload.value(QStringLiteral("type")).toString() + ' ' + payload.value(QStringLiteral("content")).toString();
        });
        alerts.setPushSocket(socket);
        PushClient::sharedInstance()->setTags({ DemoWorld::carImei });
        alerts.watch(DemoWorld::carImei);
    }

    DemoVehicle* car() { return world.vehicle(DemoWorld::carImei); }

    // Statuses of the alerts raised so far, oldest first.
    QStringList raised(int seeded)
    {
        QStringList statuses;
        for (qsizetype i = world.alerts().size() - seeded - 1; i >= 0; --i)
            statuses << world.alerts().at(i).value(QStringLiteral("statusName")).toString();
        return statuses;
    }

    DemoWorld world;
    MovingVehicle motion { world };
    WorldAlerts alerts { world };
    PushChannel channel;
    const QString socket = QStringLiteral("autowatch-world-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    double legMetres = 0;
    QStringList pushed;
};

TEST_F(WorldAlertsTest, TheDrivingCarRaisesEngineAndFenceAlertsThatArePushed)
{
    const int seeded = int(world.alerts().size());
    const int firstId = world.alerts().first().value(QStringLiteral("id")).toString().toInt();
    alerts.look();
    EXPECT_EQ(raised(seeded), QStringList()) << "nothing happens while the car stands";

    // Round the block: out of the fence on the first leg, back in on the last.
    for (int i = 0; i < 500 && raised(seeded).size() < 3; ++i) {
        motion.advance();
        alerts.look();
    }
    EXPECT_EQ(raised(seeded),
        (QStringList { QStringLiteral("ACC点火"), QStringLiteral("驶出围栏"), QStringLiteral("驶入围栏") }));

    for (int i = 0; i < WorldAlerts::kStillLooksToPark; ++i)
        alerts.look();
    EXPECT_EQ(raised(seeded).last(), QStringLiteral("ACC熄火"));
    EXPECT_EQ(car()->position.value(QStringLiteral("acc")).toString(), QStringLiteral("0"));
    EXPECT_EQ(car()->state.value(QStringLiteral("accStatus")).toString(), QStringLiteral("0"));

    const QJsonObject& newest = world.alerts().first();
    EXPECT_EQ(newest.value(QStringLiteral("isRead")).toString(), QStringLiteral("0"));
    EXPECT_EQ(newest.value(QStringLiteral("userId")).toString(), DemoWorld::demoUserId);
    EXPECT_EQ(newest.value(QStringLiteral("imei")).toString(), DemoWorld::carImei);
    EXPECT_EQ(newest.value(QStringLiteral("id")).toString().toInt(), firstId + 4);

    ASSERT_TRUE(waitUntil([this] { return pushed.size() == 4; }));
    EXPECT_EQ(pushed.at(1), QStringLiteral("geozone ") + car()->plateNum + QStringLiteral(" 驶出围栏"));
    EXPECT_TRUE(pushed.at(0).startsWith(QStringLiteral("acc ")));
}

TEST_F(WorldAlertsTest, AFenceWhoseAlertIsOffRaisesNothing)
{
    car()->fenceAlarm = false;
    const int seeded = int(world.alerts().size());
    for (int i = 0; i < 20; ++i) {
        motion.advance();
        alerts.look();
    }
    EXPECT_EQ(raised(seeded), QStringList { QStringLiteral("ACC点火") });
}

} // namespace
