// Renders named widgets and screens offscreen into PNG files, for review without a phone.
//   screenshots --list
//   screenshots [--out DIR] [--language en|zh] [--screen WxH] [NAME...]
//   screenshots --variants [--out DIR] [NAME...]   (en and zh at 375x667 and 320x480, one folder each)
// Each state is rendered by a process of its own, so that it starts from a fresh demo world, fresh
// stores and fresh singletons whatever was rendered before it.

#include "ScreenshotRegistry.h"

#include "platform/AppPaths.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

namespace {

struct Job
{
    ShotVariant variant;
    QString name;
    QDir out;
};

// Renders one state in this process.
int renderHere(const Job& job)
{
    QTemporaryDir dataDir;
    AppPaths::setDataDir(dataDir.path());
    ScreenshotRegistry::setUpProcess();
    job.variant.apply();
    QWidget* widget = ScreenshotRegistry::instance().show(job.name);
    if (!widget) {
        qCritical("cannot render %s", qPrintable(job.name));
        return 1;
    }
    // The screen runs at a device pixel ratio of 2, so pictures are drawn at that density too.
    const QPixmap image = widget->grab();
    delete widget;
    ScreenshotRegistry::settle(0);
    const QString file = job.out.filePath(job.name + QStringLiteral(".png"));
    if (!image.save(file)) {
        qCritical("cannot write %s", qPrintable(file));
        return 1;
    }
    QTextStream(stdout) << file << '\n';
    return 0;
}

QStringList arguments(const Job& job)
{
    return { QStringLiteral("--out"), job.out.path(), QStringLiteral("--language"), job.variant.language,
        QStringLiteral("--screen"), QStringLiteral("%1x%2").arg(job.variant.screen.width()).arg(job.variant.screen.height()),
        job.name };
}

// Renders each job in a process of its own, as many at once as there are cores.
int renderEach(const QList<Job>& jobs)
{
    int failures = 0;
    int next = 0;
    int running = 0;
    QEventLoop loop;
    const int limit = qMax(1, QThread::idealThreadCount());
    std::function<void()> startMore = [&] {
        while (running < limit && next < jobs.size()) {
            const Job& job = jobs.at(next++);
            if (!QDir().mkpath(job.out.path())) {
                qCritical("cannot create %s", qPrintable(job.out.path()));
                ++failures;
                continue;
            }
            auto* process = new QProcess(&loop);
            process->setProcessChannelMode(QProcess::ForwardedChannels);
            ++running;
            QObject::connect(process, &QProcess::finished, &loop, [&, process](int code, QProcess::ExitStatus status) {
                if (status != QProcess::NormalExit || code != 0)
                    ++failures;
                process->deleteLater();
                --running;
                startMore();
                if (running == 0)
                    loop.quit();
            });
            process->start(QCoreApplication::applicationFilePath(), arguments(job));
        }
    };
    startMore();
    if (running > 0)
        loop.exec();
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
    if (parser.isSet(list)) {
        QTextStream console(stdout);
        for (const QString& name : registry.names())
            console << name << '\n';
        return 0;
    }

    const QDir out(parser.value(outDir));
    const QStringList names = parser.positionalArguments().isEmpty() ? registry.names() : parser.positionalArguments();
    QList<Job> jobs;
    if (parser.isSet(variants)) {
        for (const ShotVariant& variant : ShotVariant::all()) {
            for (const QString& name : names)
                jobs.append({ variant, name, QDir(out.filePath(variant.name())) });
        }
    } else {
        const QStringList wh = parser.value(screen).split(QLatin1Char('x'));
        const ShotVariant variant { parser.value(language), QSize(wh.value(0).toInt(), wh.value(1).toInt()) };
        for (const QString& name : names)
            jobs.append({ variant, name, out });
    }
    if (jobs.size() == 1) {
        if (!QDir().mkpath(out.path()))
            return 1;
        return renderHere(jobs.constFirst());
    }
    return renderEach(jobs) == 0 ? 0 : 1;
}
