#pragma once
// What the benches share: the main thread's CPU time of a piece of work, the median of the runs,
// a shown window drawn once the platform has exposed it, and the longest stretch the main thread
// keeps the event loop from turning.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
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

// A zero-interval timer fires whenever the loop gets a turn: the longest gap between two of its
// shots is the longest stretch of work that kept the loop from turning.
class StretchMeter
{
public:
    StretchMeter()
    {
        m_ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            if (m_clock.isValid())
                m_longest = qMax(m_longest, m_clock.nsecsElapsed() / 1e6);
            m_clock.start();
        });
        m_ticker.start(0);
    }
    void reset()
    {
        m_longest = 0;
        m_clock.invalidate();
    }
    double longest() const { return m_longest; }

private:
    QTimer m_ticker;
    QElapsedTimer m_clock;
    double m_longest = 0;
};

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
