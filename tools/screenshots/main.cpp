// Renders named widgets and screens offscreen into PNG files, for review without a phone.
//   screenshots --list
//   screenshots [--out DIR] [--language en|zh] [--screen WxH] [NAME...]
//   screenshots --variants [--out DIR] [NAME...]   (en and zh at 375x667 and 320x480, one folder each)

#include "ScreenshotRegistry.h"

#include "platform/AppPaths.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ManualScheduler.h"
#include "platform/SecureStore.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

bool render(const QString& name, const ScreenshotRegistry::Factory& factory, const QDir& out)
{
    QWidget* widget = factory();
    if (!widget)
        return false;
    widget->show();
    ScreenshotRegistry::settle(0);
    // The screen runs at a device pixel ratio of 2, so pictures are drawn at that density too.
    const QPixmap image = widget->grab();
    delete widget;
    ScreenshotRegistry::settle(0);
    return image.save(out.filePath(name + QStringLiteral(".png")));
}

struct Variant
{
    QString language; // "en" or "zh"
    QSize screen;
    QString folder() const { return QStringLiteral("%1-%2x%3").arg(language).arg(screen.width()).arg(screen.height()); }
};

void apply(const Variant& variant)
{
    const QString preferred = variant.language == QLatin1String("zh") ? QStringLiteral("zh-Hans-CN") : QStringLiteral("en-US");
    DeviceEnv::sharedInstance()->setPreferredLanguages({ preferred });
    DeviceEnv::sharedInstance()->setMainScreenSize(variant.screen);
    Localizer::sharedInstance()->setLanguage(preferred);
}

int renderAll(const QStringList& names, const QDir& out)
{
    const ScreenshotRegistry& registry = ScreenshotRegistry::instance();
    QTextStream console(stdout);
    int failures = 0;
    if (!QDir().mkpath(out.path())) {
        qCritical("cannot create %s", qPrintable(out.path()));
        return 1;
    }
    for (const QString& name : names) {
        const ScreenshotRegistry::Factory factory = registry.factory(name);
        if (!factory || !render(name, factory, out)) {
            qCritical("cannot render %s", qPrintable(name));
            ++failures;
            continue;
        }
        console << out.filePath(name + QStringLiteral(".png")) << '\n';
        console.flush();
    }
    return failures;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A phone's screen: two device pixels to the point.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("autowatch-screenshots"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders widgets and screens into PNG files."));
    parser.addHelpOption();
    const QCommandLineOption list(QStringLiteral("list"), QStringLiteral("Lists the names that can be rendered."));
    const QCommandLineOption outDir(QStringLiteral("out"), QStringLiteral("Folder for the PNG files."),
                                    QStringLiteral("dir"), QStringLiteral("screenshots"));
    const QCommandLineOption language(
        QStringLiteral("language"), QStringLiteral("en or zh (default en)."), QStringLiteral("lang"), QStringLiteral("en"));
    const QCommandLineOption screen(QStringLiteral("screen"), QStringLiteral("Screen size in points (default 375x667)."),
        QStringLiteral("WxH"), QStringLiteral("375x667"));
    const QCommandLineOption variants(
        QStringLiteral("variants"), QStringLiteral("Both languages at 375x667 and 320x480, a folder each."));
    parser.addOption(list);
    parser.addOption(outDir);
    parser.addOption(language);
    parser.addOption(screen);
    parser.addOption(variants);
    parser.addPositionalArgument(QStringLiteral("names"), QStringLiteral("What to render (default: everything)."));
    parser.process(app);

    const ScreenshotRegistry& registry = ScreenshotRegistry::instance();
    QTextStream console(stdout);
    if (parser.isSet(list)) {
        for (const QString& name : registry.names())
            console << name << '\n';
        return 0;
    }

    QTemporaryDir dataDir;
    AppPaths::setDataDir(dataDir.path());
    SecureStore::setSharedInstance(std::make_unique<MemorySecureStore>());
    Scheduler::setSharedInstance(std::make_unique<ManualScheduler>());
    ViewController::setAnimationsEnabled(false);

    const QDir out(parser.value(outDir));
    const QStringList names = parser.positionalArguments().isEmpty() ? registry.names() : parser.positionalArguments();
    QList<Variant> chosen;
    if (parser.isSet(variants)) {
        for (const QString& lang : { QStringLiteral("en"), QStringLiteral("zh") }) {
            for (const QSize size : { QSize(375, 667), QSize(320, 480) })
                chosen.append({ lang, size });
        }
    } else {
        const QStringList wh = parser.value(screen).split(QLatin1Char('x'));
        chosen.append({ parser.value(language), QSize(wh.value(0).toInt(), wh.value(1).toInt()) });
    }
    int failures = 0;
    for (const Variant& variant : chosen) {
        apply(variant);
        failures += renderAll(names, parser.isSet(variants) ? QDir(out.filePath(variant.folder())) : out);
    }
    return failures == 0 ? 0 : 1;
}
