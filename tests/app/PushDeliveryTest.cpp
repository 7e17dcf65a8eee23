// Push alerts reaching the running client: sound and vibration, dispatch, toast or alert list.

#include "AppShellFixture.h"

#include "alerts/SOSMessageController.h"
#include "platform/PushChannel.h"
#include "platform/PushClient.h"
#include "platform/SoundPlayer.h"
#include "platform/Vibration.h"
#include "store/SOSMessageService.h"
#include "store/StorageKeys.h"

#include <QSignalSpy>

namespace {

// Delivers push payloads to the running client, directly through the delegate or over the local
// socket, and checks sound, vibration, dispatch and what appears on screen. A test logs in with a
// sound setting, moves the client to a life cycle state and then delivers. The overload with a
// completion handler toasts or switches to the alert list depending on that state; the one without
// only dispatches and sounds. Spies and push client records belong to process-wide objects, so the
// fixture counts from its own start.
const QVariantMap kFencePayload{{QStringLiteral("type"), QStringLiteral("geozone")},
                                {QStringLiteral("content"), QStringLiteral("Left the fence")},
                                {QStringLiteral("imei"), QStringLiteral("868120145233604")}};

} // namespace

class PushDeliveryTest : public AppShellFixture
{
protected:
    // The notification setting comes from the account's settings on the server, which home loads.
    void launchLoggedIn(const QString& sound)
    {
        // Has to be written before the login to be part of what home loads. "1" lets an alert
        // sound and vibrate, "0" silences both.
        m_server->world().settings()[DemoWorld::demoUserId][QStringLiteral("sound")] = sound;
        setGuideSeen();
        launch();
        logInAndShowHome();
    }

    // Compares stacks, not screens, so it holds whatever is on top of the alert stack.
    bool contentIsAlertList() const
    {
        return m_delegate->drawerViewController()->contentViewController() == m_delegate->SOSNavViewController();
    }

    // The push client records for the whole process: what this test gave it follows what it held.
    QList<QVariantMap> handled() const { return client()->handledNotifications().mid(m_handledBefore); }
    int badgeResets() const { return client()->badgeResetCount() - m_badgeResetsBefore; }
    static PushClient* client() { return PushClient::sharedInstance(); }

    // Both starting values are taken while the fixture is constructed, before the test body
    // launches the client, so earlier tests do not count.
    const qsizetype m_handledBefore = client()->handledNotifications().size();
    const int m_badgeResetsBefore = client()->badgeResetCount();

    QSignalSpy m_sounds{SoundPlayer::sharedInstance(), &SoundPlayer::played};
    QSignalSpy m_vibrations{Vibration::sharedInstance(), &Vibration::vibrated};
};

TEST_F(PushDeliveryTest, WhileActiveItSoundsDispatchesAndToasts)
{
    launchLoggedIn(QStringLiteral("1"));
    m_delegate->applicationDidBecomeActive();
    // Stays empty unless the handler runs. It is checked right after the delivery without a wait,
    // so the handler has to be called before the method returns.
    std::optional<AppDelegate::BackgroundFetchResult> result;

    m_delegate->didReceiveRemoteNotification(kFencePayload, [&result](auto fetched) { result = fetched; });

    EXPECT_EQ(m_vibrations.count(), 1);
    ASSERT_EQ(m_sounds.count(), 1);
    // The first argument of the first emission is the name of the sound played.
    EXPECT_EQ(m_sounds.first().first().toString(), QStringLiteral("sms_alert_note"));
    EXPECT_TRUE(SOSMessageService::isHaveNewFenceAlarm());
    EXPECT_EQ(handled().size(), 1);
    EXPECT_EQ(result, AppDelegate::BackgroundFetchResult::NewData);
    EXPECT_EQ(toastText(), QStringLiteral("收到告警消息"));
    EXPECT_FALSE(contentIsAlertList());
    // At 1.9 seconds the toast must still be there, and at 1.9 + 0.6 = 2.5 seconds it must be
    // gone.
    manualClock()->advance(1.9);
    EXPECT_FALSE(toastText().isEmpty());
    manualClock()->advance(0.6);  // the end of the time and the fade
    waitForIdle();
    EXPECT_TRUE(toastText().isEmpty());
}

// While the application returns to the foreground only a delivery without handler may sound.
TEST_F(PushDeliveryTest, TheFlagGatesOnlyTheDeliveryWithCompletionHandler)
{
    launchLoggedIn(QStringLiteral("1"));
    m_delegate->applicationDidEnterBackground();
    // Stops short of applicationDidBecomeActive(), which would set the flag again; until then it
    // is false and a delivery with a handler stays silent.
    m_delegate->applicationWillEnterForeground();

    m_delegate->didReceiveRemoteNotification(kFencePayload, [](auto) {});
    EXPECT_EQ(m_sounds.count(), 0);
    EXPECT_EQ(m_vibrations.count(), 0);
    m_delegate->didReceiveRemoteNotification(kFencePayload);
    EXPECT_EQ(m_sounds.count(), 1);
    EXPECT_EQ(m_vibrations.count(), 1);
}

TEST_F(PushDeliveryTest, SoundSetToZeroNeverSounds)
{
    launchLoggedIn(QStringLiteral("0"));
    m_delegate->applicationDidBecomeActive();

    m_delegate->didReceiveRemoteNotification(kFencePayload, [](auto) {});
    m_delegate->didReceiveRemoteNotification(kFencePayload);

    EXPECT_EQ(m_sounds.count(), 0);
    EXPECT_EQ(m_vibrations.count(), 0);
    // Silence does not mean dropped: both deliveries still reach the push client.
    EXPECT_EQ(handled().size(), 2);
}

TEST_F(PushDeliveryTest, InTheBackgroundTheContainerShowsTheAlertList)
{
    launchLoggedIn(QStringLiteral("1"));
    // Kept to show that the alert list comes up inside the same container, without the root being
    // replaced.
    ViewController* rootBefore = root();
    m_delegate->applicationDidEnterBackground();

    m_delegate->didReceiveRemoteNotification(kFencePayload, [](auto) {});
    waitForIdle();

    EXPECT_TRUE(contentIsAlertList());
    EXPECT_FALSE(m_delegate->drawerViewController()->isLeftViewOpen());
    EXPECT_EQ(root(), rootBefore);
    EXPECT_TRUE(toastText().isEmpty());
    EXPECT_EQ(m_sounds.count(), 1);
    EXPECT_NE(qobject_cast<SOSMessageController*>(m_delegate->SOSNavViewController()->topViewController()), nullptr);
}

TEST_F(PushDeliveryTest, WithoutCompletionHandlerNeitherSwitchesNorToasts)
{
    launchLoggedIn(QStringLiteral("1"));
    m_delegate->applicationDidEnterBackground();

    // Delivered once in the background and once while active, the two states in which a handler
    // would bring the alert list or a toast.
    m_delegate->didReceiveRemoteNotification(kFencePayload);
    m_delegate->applicationDidBecomeActive();
    m_delegate->didReceiveRemoteNotification(kFencePayload);

    EXPECT_FALSE(contentIsAlertList());
    EXPECT_TRUE(toastText().isEmpty());
    EXPECT_EQ(m_sounds.count(), 2);
    EXPECT_EQ(handled().size(), 2);
}

TEST_F(PushDeliveryTest, APayloadSentToTheLocalSocketIsDelivered)
{
    launchLoggedIn(QStringLiteral("0"));
    m_delegate->applicationDidBecomeActive();
    const QString socket = BuiltInSettings::value(BuiltInSettings::PushSocket);

    QString error;
    // The channel takes an object and refuses an array. The wait below for exactly one handled
    // payload also shows that nothing of the array arrived.
    EXPECT_FALSE(PushChannel::send(socket, "[1, 2]", &error));
    ASSERT_TRUE(PushChannel::send(socket, R"({"type": "obd", "content": "Door open"})", &error))
        << error.toStdString();
    // Unlike a direct call, the socket delivers through the event loop, so the result has to be
    // waited for.
    ASSERT_TRUE(waitUntil([this] { return handled().size() == 1; }));

    EXPECT_EQ(handled().first().value(QStringLiteral("content")),
              QStringLiteral("Door open"));
    EXPECT_TRUE(SOSMessageService::isHaveNewOBDAlarm());
    EXPECT_EQ(toastText(), QStringLiteral("收到告警消息"));
}

TEST_F(PushDeliveryTest, TheLifeCycleKeepsTheNotificationFlag)
{
    launchLoggedIn(QStringLiteral("1"));
    // Reads the stored value anew at each call, so every step of the life cycle sees its own
    // state: true, false, then true again.
    const auto flag = [] { return UserDefaults::sharedInstance()->boolValue(QStringLiteral("isHandleNoti")); };

    m_delegate->applicationDidEnterBackground();
    EXPECT_TRUE(flag());
    // The badge is reset once on the way to the background, and not by the launch before it.
    EXPECT_EQ(badgeResets(), 1);
    m_delegate->applicationWillEnterForeground();
    EXPECT_FALSE(flag());
    m_delegate->applicationDidBecomeActive();
    EXPECT_TRUE(flag());
}

TEST_F(PushDeliveryTest, MinimisingTheWindowIsTheBackground)
{
    launchLoggedIn(QStringLiteral("1"));
    Window* window = m_delegate->window();

    window->showMinimized();
    EXPECT_EQ(m_delegate->applicationState(), AppDelegate::ApplicationState::Background);
    window->showNormal();
    EXPECT_NE(m_delegate->applicationState(), AppDelegate::ApplicationState::Background);
    // Restoring the window clears the flag as applicationWillEnterForeground() does, and it stays
    // false until the application becomes active.
    EXPECT_FALSE(UserDefaults::sharedInstance()->boolValue(QStringLiteral("isHandleNoti")));
}
