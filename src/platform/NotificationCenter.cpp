/*
 * Keeps a list of shared observation records and calls the matching handlers directly inside post.
 * Removal marks a record inactive before erasing it, so a delivery that is walking its own copy of
 * the list still sees the mark and skips it.
 */
#include "platform/NotificationCenter.h"

#include "platform/ProcessWide.h"

#include <algorithm>

NotificationCenter* NotificationCenter::sharedInstance()
{
    static ProcessWide<NotificationCenter> instance([] { return new NotificationCenter; });
    return instance.get();
}

void NotificationCenter::post(const QString& name, const QVariant& object)
{
    // A snapshot: handlers may add or remove observations while we deliver.
    const auto snapshot = m_observations;
    for (const auto& observation : snapshot) {
        // Checked at the moment of delivery, since an earlier handler in this round may have
        // removed the observation or destroyed its context. One added by a handler is not in the
        // snapshot and first hears a later post.
        if (observation->active && observation->context && observation->name == name)
            observation->handler(object);
    }
    prune();
}

void NotificationCenter::observe(const QString& name, QObject* context, Handler handler)
{
    Q_ASSERT(context);
    auto observation = std::make_shared<Observation>();
    observation->name = name;
    observation->context = context;
    observation->handler = std::move(handler);
    m_observations.push_back(std::move(observation));
}

void NotificationCenter::removeObserver(QObject* context, const QString& name)
{
    for (const auto& observation : m_observations) {
        if (observation->context == context && (name.isEmpty() || observation->name == name))
            observation->active = false;
    }
    prune();
}

int NotificationCenter::observerCount(const QString& name) const
{
    return static_cast<int>(std::count_if(m_observations.begin(), m_observations.end(), [&](const auto& o) {
        return o->active && o->context && o->name == name;
    }));
}

void NotificationCenter::prune()
{
    std::erase_if(m_observations, [](const auto& o) { return !o->active || !o->context; });
}
