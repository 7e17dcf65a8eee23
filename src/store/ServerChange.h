#pragma once
// The owner of one change the user asked of the server (a setting, the fence, a name, a device):
// it lives for the session, not for the screen that asked, so the call finishes and the client's
// own state follows the reply whatever becomes of the screen. What the screen shows is bound to the
// screen: its handlers, and whatever they hold (a busy indicator's hold), go when the screen goes.
// A change goes once its reply has been handled, or when the session ends (an expiry reaches no
// handler; a log-out; the next login): from then on it applies nothing, even a reply already in.

#include "net/ApiRequest.h"

#include <QObject>

#include <functional>
#include <memory>

class ServerChange : public QObject
{
    Q_OBJECT
public:
    // Makes the call with change as its context and the given handlers.
    template <typename Package>
    using Send = std::function<void(QObject* change, ApiRequest::Success<Package>, ApiRequest::Failure)>;

    // applied runs on success whatever becomes of screen; shown (after it) and failed run only
    // while screen lives. Any of them may be empty.
    template <typename Package>
    static void start(QObject* screen, Send<Package> send, ApiRequest::Success<Package> applied,
        ApiRequest::Success<Package> shown, ApiRequest::Failure failed);

private:
    template <typename Package> struct ScreenSide
    {
        ApiRequest::Success<Package> shown;
        ApiRequest::Failure failed;
    };

    ServerChange();
    // Runs drop when screen goes first.
    void followScreen(QObject* screen, std::function<void()> drop);
    void end();

    bool m_ended = false;
};

template <typename Package>
void ServerChange::start(QObject* screen, Send<Package> send, ApiRequest::Success<Package> applied,
    ApiRequest::Success<Package> shown, ApiRequest::Failure failed)
{
    auto* change = new ServerChange;
    auto side = std::make_shared<ScreenSide<Package>>(ScreenSide<Package> { std::move(shown), std::move(failed) });
    change->followScreen(screen, [side] { *side = {}; });
    // Copies run: a handler that releases its screen empties the side while it runs.
    send(
        change,
        [change, side, applied = std::move(applied)](const Package& reply) {
            if (change->m_ended)
                return;
            if (applied)
                applied(reply);
            if (const ApiRequest::Success<Package> handler = side->shown)
                handler(reply);
            change->end();
        },
        [change, side](const ApiFailure& failure) {
            if (change->m_ended)
                return;
            if (const ApiRequest::Failure handler = side->failed)
                handler(failure);
            change->end();
        });
}
