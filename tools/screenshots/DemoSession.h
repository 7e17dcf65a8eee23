#pragma once
// The in-process tracking server that the shots of logged-in screens talk to, and the waits for
// its replies.

#include <QString>

#include <functional>

class TrackServer;

class DemoSession
{
public:
    // Started on first use; the client's server address points at it and location stays off.
    static TrackServer* server();
    // An account of the demo password without vehicles, added to the world on first use.
    static QString emptyAccount();
    // Logs the client in as account (the demo password) and loads its vehicle list.
    static void logIn(const QString& account);
    // Runs the event loop until done or limitMs has passed.
    static void waitFor(const std::function<bool()>& done, int limitMs = 3000);
    // Runs the event loop until no request, picture or map tile of the client's is under way (and
    // what their replies posted has run), for replies that nothing else waits on; at most limitMs.
    static void runEvents(int limitMs);
};
