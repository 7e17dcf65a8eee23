/*
 * Payloads from the local channel and from callers of route both end in dispatch, which hands them
 * to the SOS message service first and to the push client second. The overload with a completion
 * handler also consults the stored flag before sounding and changes what is on screen afterwards;
 * the other overload does neither. The local channel delivers nothing until start has run.
 */
#include "app/PushRouter.h"

#include "platform/PushChannel.h"
#include "platform/PushClient.h"
#include "platform/SoundPlayer.h"
#include "platform/UserDefaults.h"
#include "platform/Vibration.h"
#include "screenbase/AppNavigator.h"
#include "store/SOSMessageService.h"
#include "store/SettingService.h"
#include "store/StorageKeys.h"
#include "widgets/JRHUDManager.h"

namespace {

constexpr double kAlertToastSeconds = 2.0;

// Only the text "1" means on; any other value counts as off.
bool soundIsOn()
{
    return SettingService::sharedInstance()->sound() == QStringLiteral("1");
}

} // namespace

PushRouter::PushRouter(QWidget* window, const ApplicationStateTracker& stateTracker, AppNavigator& navigator)
    : m_window(window)
    , m_stateTracker(stateTracker)
    , m_navigator(navigator)
{
}

// Defined here because the header only forward-declares PushChannel, and the unique_ptr needs the
// complete type to delete it.
PushRouter::~PushRouter() = default;

void PushRouter::start(const QString& socket, const QVariantMap& launchOptions)
{
    // The empty handler given below selects the overload with a completion handler, so local
    // payloads obey the flag and lead to the alert list or the toast.
    m_channel = std::make_unique<PushChannel>();
    // The channel is the router's own: it stops delivering when the router goes.
    QObject::connect(m_channel.get(), &PushChannel::payloadReceived, m_channel.get(),
        [this](const QVariantMap& payload) { route(payload, [](BackgroundFetchResult) {}); });
    // Listening starts after the connection is made, so no early payload is emitted without a
    // receiver.
    m_channel->listen(socket);
    PushClient::sharedInstance()->setup(launchOptions);
}

// The root stays as it is when the application is not active: the alert list shows once the
// container is on screen again.
void PushRouter::route(const QVariantMap& payload, const FetchCompletionHandler& completionHandler)
{
    if (UserDefaults::sharedInstance()->boolValue(StorageKeys::isHandleNoti) && soundIsOn())
        playAlert();
    dispatch(payload);
    if (completionHandler)
        completionHandler(BackgroundFetchResult::NewData);
    if (m_stateTracker.state() != ApplicationStateTracker::State::Active)
        m_navigator.showSection(AppNavigator::Section::Alerts);
    else
        JRHUDManager::totastOnView(m_window, QStringLiteral("收到告警消息"), kAlertToastSeconds);
}

void PushRouter::route(const QVariantMap& payload)
{
    if (soundIsOn())
        playAlert();
    dispatch(payload);
}

void PushRouter::dispatch(const QVariantMap& payload)
{
    SOSMessageService::receiveSOSMessageWithDetailInfo(payload);
    PushClient::sharedInstance()->handleRemoteNotification(payload);
}

void PushRouter::playAlert()
{
    Vibration::sharedInstance()->vibrate();
    SoundPlayer::sharedInstance()->playAlertSound(QStringLiteral("sms_alert_note"));
}

void PushRouter::setHandleNoti(bool handle)
{
    UserDefaults::sharedInstance()->setBool(StorageKeys::isHandleNoti, handle);
    UserDefaults::sharedInstance()->synchronize();
}
