#pragma once
// The in-process tracking server that the shots of logged-in screens talk to, and the waits for
// what a shot shows. A wait has a generous limit; past it the shot fails (see ScreenshotRegistry::fail)
// rather than saving a half-drawn picture.

#include <QString>

#include <functional>

class QWidget;
class TrackServer;

class DemoSession
{
public:
    static constexpr int kLimitMs = 30000;
    // How long any one wait may take, however busy the machine (kLimitMs unless set).
    static int limitMs();
    // A test of the limit itself sets a short one (until the next ScreenshotRegistry::setUpProcess).
    static void setLimitMs(int ms);

    // Each shot starts from a world of its own: the server of the shot before ends, with the answers
    // it held back, the client's calls to it end, the shared map is as at launch and the phone has
    // no position. The shot's server starts on first use, so its waits count only its own calls.
    static void startWorld();
    // The shot's server, started on first use; the client's server address points at it.
    static TrackServer* server();
    // An account of the demo password without vehicles, added to the world on first use.
    static QString emptyAccount();
    // Logs the client in as account (the demo password) and loads its vehicle list.
    static void logIn(const QString& account);
    // The server holds the next answer to method back for as long as the shot lasts.
    static void holdReply(const QString& method);
    // Runs the event loop until done; what names what the shot waits for when it never comes.
    static void waitFor(
        const std::function<bool()>& done, const QString& what = QStringLiteral("what the shot waits for"));
    // Runs the event loop until no request, picture, map tile or map search of the client's is under
    // way (but the answers the server holds back) and what their replies posted has run.
    static void runEvents();
    // Until every map shown in window has all the tiles it shows.
    static void waitForTiles(const QWidget* window);
};
