#include "widgets/GCDTimer.h"

#include "platform/ContextBound.h"
#include "platform/ProcessWide.h"

#include <unordered_set>

namespace {

// Running countdowns keep themselves here until they end. Never destroyed (see ProcessWide), so
// one still running when the program exits is neither torn down after the scheduler nor reported
// as lost.
std::unordered_set<std::shared_ptr<GCDTimer>>& runningCountdowns()
{
    static ProcessWide<std::unordered_set<std::shared_ptr<GCDTimer>>> running;
    return *running;
}

} // namespace

GCDTimer::GCDTimer(Block block)
    : m_block(std::move(block))
{
}

std::shared_ptr<GCDTimer> GCDTimer::startDCDTimerBlock(QObject* context, Block block)
{
    std::shared_ptr<GCDTimer> countdown(new GCDTimer(ContextBound::handler(context, std::move(block))));
    runningCountdowns().insert(countdown);
    // The first tick waits for the next turn so that it sees the timeout the caller sets now.
    Scheduler::sharedInstance()->post([weak = std::weak_ptr(countdown)] {
        if (auto countdown = weak.lock())
            countdown->start();
    });
    return countdown;
}

void GCDTimer::start()
{
    tick();
    if (m_running)
        m_timer = Scheduler::sharedInstance()->every(1.0, nullptr, [this] { tick(); });
}

void GCDTimer::tick()
{
    if (m_timeout < 1) {
        m_running = false;
        if (m_timer)
            m_timer->invalidate();
        const auto self = shared_from_this(); // released once this tick has returned
        runningCountdowns().erase(self);
        m_block(true, QString());
        return;
    }
    const QString text = textForTimeout(m_timeout);
    --m_timeout;
    m_block(false, text);
}

QString GCDTimer::textForTimeout(qint32 timeout)
{
    const qint32 seconds = timeout % 60;
    return QString::asprintf("%.2d", seconds == 0 && timeout >= 60 ? timeout : seconds);
}
