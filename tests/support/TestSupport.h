#pragma once
// Shared pieces of the tests: the manual clock, the in-process tracking server, and waiting for
// replies without a fixed sleep.

#include "platform/ManualScheduler.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>

class TrackServer;

// The manual clock installed by the test main.
ManualScheduler* manualClock();

// Spins the real event loop (network replies) until done() holds or the limit passes.
bool waitUntil(const std::function<bool()>& done, int limitMs = 5000);

// Starts the tracking server on 127.0.0.1 with a random port and points the client at it.
TrackServer* startTrackServer();
