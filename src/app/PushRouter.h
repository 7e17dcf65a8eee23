#pragma once
// What the shell does with a push alert: the alert sound, the alert dispatcher and the push client,
// then, for a delivery with a completion handler, the alert list while the application is not active
// or a toast while it is. It listens for payloads on the local push channel.

#include "app/ApplicationStateTracker.h"

#include <QVariantMap>

#include <functional>
#include <memory>

class AppNavigator;
class PushChannel;
class QWidget;

class PushRouter
{
public:
    enum class BackgroundFetchResult { NewData, NoData, Failed };
    using FetchCompletionHandler = std::function<void(BackgroundFetchResult)>;

    // The toast goes on the window; the alert list opens through the navigator.
    PushRouter(QWidget* window, const ApplicationStateTracker& stateTracker, AppNavigator& navigator);
    ~PushRouter();

    // Listens for payloads under the socket name, then sets up the push client.
    void start(const QString& socket, const QVariantMap& launchOptions);

    void route(const QVariantMap& payload, const FetchCompletionHandler& completionHandler);
    // Without a completion handler: the sound and the dispatch only, whatever the flag says.
    void route(const QVariantMap& payload);

    // The alert: vibration, then the alert sound.
    static void playAlert();
    // Whether a delivery with a completion handler may sound; the life cycle sets it.
    static void setHandleNoti(bool handle);

private:
    static void dispatch(const QVariantMap& payload);

    QWidget* m_window;
    const ApplicationStateTracker& m_stateTracker;
    AppNavigator& m_navigator;
    std::unique_ptr<PushChannel> m_channel;
};
