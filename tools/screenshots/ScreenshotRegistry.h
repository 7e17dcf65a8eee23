#pragma once
// Named widgets and screens that the screenshot tool renders and the layout audit checks. Each group
// of screens registers its shots from its own file:
//     static const ScreenshotGroup group([](ScreenshotRegistry& r) { r.add("name", [] { return ...; }); });
// A factory returns the top-level widget to render (usually a Window) and gives up ownership. A
// factory expects a fresh process: the demo world, the stores and the singletons as they start.

#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>

class ManualScheduler;

// The language and screen size a state is rendered in.
struct ShotVariant
{
    QString language; // "en" or "zh"
    QSize screen;

    static QList<ShotVariant> all();
    // "en-375x667"
    QString name() const;
    // Sets the phone's preferred language, the app's language and the screen size.
    void apply() const;
};

class ScreenshotRegistry
{
public:
    using Factory = std::function<QWidget*()>;

    static ScreenshotRegistry& instance();

    void add(const QString& name, Factory factory);
    QStringList names() const;
    Factory factory(const QString& name) const;

    // What every rendering process sets up after the QApplication exists and before a factory runs:
    // the manual clock, no animations, the waits' usual limit, the in-memory secure store, no debug
    // lines. The caller keeps the data folder.
    static void setUpProcess();
    // Builds the named state and shows it once nothing is under way, every map has its tiles and
    // what moves by itself is held still; null for an unknown name or a failed shot.
    QWidget* show(const QString& name) const;
    // The state being shown cannot be drawn whole: what names what did not come. The shot fails
    // (the first reason is printed), and the waits after it return at once.
    static void fail(const QString& what);
    static bool failed();

    // The manual clock the tool runs on: factories advance it to let slides and fades finish.
    static ManualScheduler* clock();
    // Moves the clock on by seconds, each task falling due only once nothing is under way (see
    // DemoSession::runEvents): replies and timers meet in the same order however busy the machine.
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
