#pragma once
// Timed transitions driven by the Scheduler, so that slides and fades run on the manual clock in tests.

#include <QObject>
#include <QRect>

#include <functional>
#include <memory>

class QWidget;
class RepeatingTimer;

class Animation final : public QObject
{
    Q_OBJECT
public:
    using Step = std::function<void(double progress)>;
    using Done = std::function<void()>;

    // Calls step with the progress from 0 to 1 over the duration, then done. Both stop with context.
    static void run(QObject* context, double seconds, Step step, Done done = {});
    // Moves the widget from where it stands to target.
    static void moveTo(QWidget* widget, const QRect& target, double seconds, Done done = {});

private:
    Animation(QObject* context, double seconds, Step step, Done done);
    void frame();
    void finish();

    double m_seconds;
    qint64 m_startMs;
    Step m_step;
    Done m_done;
    std::shared_ptr<RepeatingTimer> m_frames;
};
