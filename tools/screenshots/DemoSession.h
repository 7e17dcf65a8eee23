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
    // Logs the client in as account (the demo password) and loads its vehicle list.
    static void logIn(const QString& account);
    // Runs the event loop until done or limitMs has passed.
    static void waitFor(const std::function<bool()>& done, int limitMs = 3000);
    // Runs the event loop for ms, for replies that nothing waits on.
    static void runEvents(int ms);
};
