#pragma once
// What the benches share: the main thread's CPU time of a piece of work, the median of the runs,
// and a shown window drawn once the platform has exposed it.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

// Runs the event loop until done() holds or the limit passes.
inline bool runUntil(const std::function<bool()>& done, int limitMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

inline void drawNow(QWidget* window)
{
    runUntil([window] { return window->windowHandle() && window->windowHandle()->isExposed(); });
    window->repaint();
}

inline double threadMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The main thread's CPU time for work: what it costs the client, whatever else the machine runs.
inline double milliseconds(const std::function<void()>& work)
{
    const double start = threadMilliseconds();
    work();
    return threadMilliseconds() - start;
}

// The wall time of work: with pictures drawn on worker threads, what the main thread waits as well.
inline double wallMilliseconds(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

inline double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}
