#pragma once
// Named widgets and screens that the screenshot tool renders. Each group of screens registers its
// shots from its own file:
//     static const ScreenshotGroup group([](ScreenshotRegistry& r) { r.add("name", [] { return ...; }); });
// A factory returns the top-level widget to render (usually a Window) and gives up ownership.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>

class ManualScheduler;

class ScreenshotRegistry
{
public:
    using Factory = std::function<QWidget*()>;

    static ScreenshotRegistry& instance();

    void add(const QString& name, Factory factory);
    QStringList names() const;
    Factory factory(const QString& name) const;

    // The manual clock the tool runs on: factories advance it to let slides and fades finish.
    static ManualScheduler* clock();
    // Lets pending turns run and animations end.
    static void settle(double seconds = 0.5);

private:
    std::map<QString, Factory> m_factories;
};

struct ScreenshotGroup
{
    explicit ScreenshotGroup(const std::function<void(ScreenshotRegistry&)>& registerShots)
    {
        registerShots(ScreenshotRegistry::instance());
    }
};
