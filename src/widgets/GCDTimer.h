#pragma once
// A one-second countdown (the SMS code button's 60 seconds). It reports each remaining second and
// its end on the main thread, and keeps itself alive until it ends, whoever it reports to.

#include "platform/Scheduler.h"

#include <QString>

#include <functional>
#include <memory>

class GCDTimer : public std::enable_shared_from_this<GCDTimer>
{
public:
    using Block = std::function<void(bool finished, const QString& text)>;

    // A running countdown; the caller sets its timeout right after, before the first tick. The
    // block runs only while context lives.
    static std::shared_ptr<GCDTimer> startDCDTimerBlock(QObject* context, Block block);

    qint32 timeout() const { return m_timeout; }
    void setTimeout(qint32 timeout) { m_timeout = timeout; }
    std::shared_ptr<RepeatingTimer> timer() const { return m_timer; }

private:
    explicit GCDTimer(Block block);
    void start();
    void tick();
    static QString textForTimeout(qint32 timeout);

    Block m_block;
    qint32 m_timeout = 0;
    std::shared_ptr<RepeatingTimer> m_timer;
    bool m_running = true;
};
