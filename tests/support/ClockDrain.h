#pragma once
// Runs what a test left queued on the shared manual clock while the test's fixture still lives, so
// no task of one test fires into the next one (whose fixture may sit at the same address).

#include "support/TestSupport.h"

inline void drainManualClock()
{
    ManualScheduler* clock = manualClock();
    while (clock->pendingCount() > 0)
        clock->advance(clock->now().msecsTo(clock->nextDueTime()) / 1000.0);
}
