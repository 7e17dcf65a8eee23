#pragma once
// The only way system code waits: the next turn of the main loop, a delay, or a repeating timer.
// Production runs on precise QTimers; tests install a ManualScheduler and advance its clock by hand.

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class RepeatingTimer
{
public:
    virtual ~RepeatingTimer() = default;
    // Next fire in the distant future; the timer stays valid.
    virtual void pause() = 0;
    // Fires on the next turn, then keeps its interval.
    virtual void resume() = 0;
    virtual void invalidate() = 0;
    virtual bool isValid() const = 0;
    virtual bool isPaused() const = 0;
};

class Scheduler
{
public:
    using Task = std::function<void()>;

    virtual ~Scheduler() = default;

    static Scheduler* sharedInstance();
    // Replaces the process-wide scheduler (tests install a ManualScheduler before anything runs).
    static void setSharedInstance(std::unique_ptr<Scheduler> scheduler);

    // Runs fn on the next turn of the main loop (always the real event loop).
    void post(Task fn, QObject* context = nullptr);
    // Runs fn once after the delay, unless context has been destroyed by then.
    virtual void after(double seconds, QObject* context, Task fn) = 0;
    // A repeating timer; it starts running (first fire after one interval) unless paused.
    // Invalidated automatically when context is destroyed.
    virtual std::shared_ptr<RepeatingTimer> every(double seconds, QObject* context, Task fn) = 0;
    // The current wall-clock time as this scheduler sees it.
    virtual QDateTime now() const = 0;
};

class QtScheduler final : public Scheduler
{
public:
    void after(double seconds, QObject* context, Task fn) override;
    std::shared_ptr<RepeatingTimer> every(double seconds, QObject* context, Task fn) override;
    QDateTime now() const override;
};
