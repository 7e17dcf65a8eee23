#include "ScreenshotRegistry.h"

#include "platform/ManualScheduler.h"

ScreenshotRegistry& ScreenshotRegistry::instance()
{
    static ScreenshotRegistry registry;
    return registry;
}

void ScreenshotRegistry::add(const QString& name, Factory factory)
{
    m_factories[name] = std::move(factory);
}

QStringList ScreenshotRegistry::names() const
{
    QStringList names;
    for (const auto& entry : m_factories)
        names << entry.first;
    return names;
}

ScreenshotRegistry::Factory ScreenshotRegistry::factory(const QString& name) const
{
    const auto found = m_factories.find(name);
    return found == m_factories.end() ? Factory() : found->second;
}

ManualScheduler* ScreenshotRegistry::clock()
{
    return dynamic_cast<ManualScheduler*>(Scheduler::sharedInstance());
}

void ScreenshotRegistry::settle(double seconds)
{
    clock()->advance(0);
    clock()->advance(seconds);
}
