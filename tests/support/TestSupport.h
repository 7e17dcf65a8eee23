#pragma once
// Shared pieces of the tests: the manual clock, the in-process tracking server, and waiting for
// replies without a fixed sleep.

#include "platform/ManualScheduler.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <functional>
#include <string>

class TrackServer;

// The manual clock installed by the test main.
ManualScheduler* manualClock();

// Spins the real event loop (network replies) until done() holds or the limit passes.
bool waitUntil(const std::function<bool()>& done, int limitMs = 5000);

// Waits until every request the client has sent has been answered and handled, and what the
// handlers posted has run too (requests it starts included). False when the limit passed first.
bool waitForReplies(int limitMs = 5000);

// Tells whether anything turned an event loop of its own while the probe ran: a zero timer that
// notes the loop level it fires at. The tests' own waiting turns no loop level (level 0).
class NestingProbe
{
public:
    NestingProbe();
    int deepestLevel() const { return m_deepest; }

private:
    QTimer m_timer;
    int m_deepest = 0;
};

// Starts the tracking server on 127.0.0.1 with a random port and points the client at it; within a
// test, every call gives the same server.
TrackServer* startTrackServer();
// Ends the server with the test that started it: what a test changed in its world, its sessions or
// its forced answers never reaches the next test, which starts a fresh one as a test run alone does.
void endTrackServer();

// What a run of this executable in a child process gave.
struct ChildRun
{
    bool passed = false;  // it ended normally and every test it ran passed
    bool skipped = false; // the one test it ran skipped
    std::string output;
};

// Runs the tests `filter` names in a child process of this executable, with the environment
// variable `childVariable` set so that they know they run there: for a test that needs a process of
// its own (no session bus reached yet, a peak memory that no earlier test has raised).
ChildRun runInAChildProcess(const QString& filter, const char* childVariable);

// The full name of the running test, as --gtest_filter takes it.
QString currentTestName();
