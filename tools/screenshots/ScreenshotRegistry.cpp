/*
 * Builds named screen states into widgets ready to be captured, on a clock that settle moves by
 * hand. Shots register factories by name, and setUpProcess has to install the manual scheduler
 * before the first of them is shown. show then starts the world, runs the factory, lets events and
 * tiles finish and stops the moving parts. Failures reported through fail are kept in state shared
 * by the whole process, which show clears at its start and checks before it hands the widget over.
 */
#include "ScreenshotRegistry.h"

#include "DemoSession.h"
#include "MovingParts.h"

#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ManualScheduler.h"
#include "platform/SecureStore.h"
#include "platform/ui/ViewController.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QStyleHints>

namespace {

QString s_shown;
QString s_failure;

} // namespace

QList<ShotVariant> ShotVariant::all()
{
    QList<ShotVariant> variants;
    for (const QString& language : { QStringLiteral("en"), QStringLiteral("zh") }) {
        for (const QSize size : { QSize(375, 667), QSize(320, 480) })
            variants.append({ language, size });
    }
    return variants;
}

QString ShotVariant::name() const
{
    return QStringLiteral("%1-%2x%3").arg(language).arg(screen.width()).arg(screen.height());
}

void ShotVariant::apply() const
{
    const QString preferred = language == QLatin1String("zh") ? QStringLiteral("zh-Hans-CN") : QStringLiteral("en-US");
    DeviceEnv::sharedInstance()->setPreferredLanguages({ preferred });
    DeviceEnv::sharedInstance()->setMainScreenSize(screen);
    Localizer::sharedInstance()->setLanguage(preferred);
}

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

void ScreenshotRegistry::setUpProcess()
{
    // The app's own name and version, as About shows them.
    QCoreApplication::setApplicationName(QStringLiteral("autowatch"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    SecureStore::setSharedInstance(std::make_unique<MemorySecureStore>());
    Scheduler::setSharedInstance(std::make_unique<ManualScheduler>());
    ViewController::setAnimationsEnabled(false);
    DemoSession::setLimitMs(DemoSession::kLimitMs);
    // A caret that does not blink: it shows whenever the picture is taken.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    // The app's debug lines (the current vehicle switching, vibration) say nothing about a picture.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
}

QWidget* ScreenshotRegistry::show(const QString& name) const
{
    const Factory make = factory(name);
    if (!make)
        return nullptr;
    s_shown = name;
    s_failure.clear();
    DemoSession::startWorld();
    // A failure while the world starts leaves nothing to build on, so the factory is not run.
    if (failed())
        return nullptr;
    QWidget* widget = make();
    if (!widget)
        return nullptr;
    widget->show();
    settle(0);
    DemoSession::waitForTiles(widget);
    MovingParts::holdStill(widget);
    if (failed()) {
        delete widget;
        return nullptr;
    }
    return widget;
}

void ScreenshotRegistry::fail(const QString& what)
{
    // The first failure of a shot stands, and later ones are dropped until show clears it.
    if (failed())
        return;
    s_failure = what;
    qCritical("%s: %s", qPrintable(s_shown), qPrintable(what));
}

bool ScreenshotRegistry::failed()
{
    return !s_failure.isEmpty();
}

ManualScheduler* ScreenshotRegistry::clock()
{
    // Null unless the shared scheduler is the manual one, so settle needs setUpProcess to have
    // run.
    return dynamic_cast<ManualScheduler*>(Scheduler::sharedInstance());
}

// Steps from one due timer to the next and runs events between them, so what one timer starts can
// go on before the following one. settle(2.5) with a single timer due after 1.0 advances 1.0, runs
// events, then advances the remaining 1.5. With 0 it still runs events and timers already due. No
// events are run here after the last advance.
void ScreenshotRegistry::settle(double seconds)
{
    ManualScheduler* clock = ScreenshotRegistry::clock();
    const QDateTime end = clock->now().addMSecs(qRound64(seconds * 1000));
    for (;;) {
        DemoSession::runEvents();
        const QDateTime due = clock->nextDueTime();
        if (!due.isValid() || due > end)
            break;
        // An overdue timer gives a negative difference; the 0 lets it fire without turning the
        // clock back.
        clock->advance(qMax<qint64>(0, clock->now().msecsTo(due)) / 1000.0);
    }
    clock->advance(qMax<qint64>(0, clock->now().msecsTo(end)) / 1000.0);
}
