// Renders named widgets and screens offscreen into PNG files, for review without a phone.
//   screenshots --list
//   screenshots [--out DIR] [NAME...]

#include "ScreenshotRegistry.h"

#include "platform/AppPaths.h"
#include "platform/ManualScheduler.h"
#include "platform/SecureStore.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr qreal scale = 2.0;

bool render(const QString& name, const ScreenshotRegistry::Factory& factory, const QDir& out)
{
    QWidget* widget = factory();
    if (!widget)
        return false;
    widget->show();
    ScreenshotRegistry::settle(0);
    QImage image(widget->size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    widget->render(&image);
    delete widget;
    ScreenshotRegistry::settle(0);
    return image.save(out.filePath(name + QStringLiteral(".png")));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("autowatch-screenshots"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders widgets and screens into PNG files."));
    parser.addHelpOption();
    const QCommandLineOption list(QStringLiteral("list"), QStringLiteral("Lists the names that can be rendered."));
    const QCommandLineOption outDir(QStringLiteral("out"), QStringLiteral("Folder for the PNG files."),
                                    QStringLiteral("dir"), QStringLiteral("screenshots"));
    parser.addOption(list);
    parser.addOption(outDir);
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
    if (!QDir().mkpath(out.path())) {
        qCritical("cannot create %s", qPrintable(out.path()));
        return 1;
    }
    const QStringList names = parser.positionalArguments().isEmpty() ? registry.names() : parser.positionalArguments();
    int failures = 0;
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
    return failures == 0 ? 0 : 1;
}
