/*
 * Gives tests a real Qt event loop to wait on, one in-process tracking server at a time, and a way
 * to rerun chosen tests in a child process. waitForReplies repeats waitUntil until no request is
 * pending, even after posted events have run. startTrackServer and endTrackServer share one
 * file-level pointer, so a start after an end builds a fresh server.
 */
#include "TestSupport.h"

#include "net/BuiltInSettings.h"
#include "platform/HttpClient.h"
#include "server/TrackServer.h"

#include <QEventLoop>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

ManualScheduler* manualClock()
{
    // The cast gives null when the shared scheduler is of another type, so the manual one must be
    // installed before a caller uses the result.
    return dynamic_cast<ManualScheduler*>(Scheduler::sharedInstance());
}

bool waitUntil(const std::function<bool()>& done, int limitMs)
{
    QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        // processEvents alone does not deliver deleteLater() requests made outside a running loop,
        // so they are sent here; otherwise a condition waiting for an object to go could run into
        // the limit.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

bool waitForReplies(int limitMs)
{
    // One deadline spans all the rounds: if the first takes 1200 of 5000 ms, the next has 3800
    // left.
    QDeadlineTimer deadline(limitMs);
    do {
        if (!waitUntil([] { return HttpClient::pendingCount() == 0; }, int(deadline.remainingTime())))
            return false;
        processPostedEvents();
    } while (HttpClient::pendingCount() > 0);
    return true;
}

NestingProbe::NestingProbe()
{
    m_timer.setInterval(0);
    // A zero timer fires in whichever loop is turning, so a nested loop raises the maximum even if
    // it has ended by the time the test looks.
    QObject::connect(
        &m_timer, &QTimer::timeout, [this] { m_deepest = qMax(m_deepest, QThread::currentThread()->loopLevel()); });
    m_timer.start();
}

namespace {

// The server the running test started, if any.
TrackServer* server = nullptr;

} // namespace

TrackServer* startTrackServer()
{
    if (!server) {
        server = new TrackServer(QCoreApplication::instance());
        if (server->listen() == 0)
            qFatal("the tracking server could not listen on 127.0.0.1");
    }
    // Set on every call, not just the first, so a test that changed these addresses gets them back
    // by calling again.
    BuiltInSettings::setValue(BuiltInSettings::ServerBaseUrl, server->baseUrl());
    // Its map services too: no test reaches the public ones.
    BuiltInSettings::setValue(BuiltInSettings::MapTileUrl, server->mapBaseUrl() + QStringLiteral("/tiles/{type}/{z}/{x}/{y}{r}.png"));
    BuiltInSettings::setValue(BuiltInSettings::GeocodingUrl, server->mapBaseUrl() + QStringLiteral("/reverse"));
    BuiltInSettings::setValue(BuiltInSettings::RoutingUrl, server->mapBaseUrl() + QStringLiteral("/route/v1/driving"));
    return server;
}

void endTrackServer()
{
    delete server;
    server = nullptr;
}

ChildRun runInAChildProcess(const QString& filter, const char* childVariable)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--gtest_filter=") + filter });
    ChildRun run;
    const bool ended = child.waitForFinished(120000);
    run.output = child.readAll().toStdString();
    // On a timeout the child is killed and reaped, and the result keeps `passed` false along with
    // the output read so far.
    if (!ended) {
        child.kill();
        child.waitForFinished();
        run.output += "\n(the child process did not end within 120 s)";
        return run;
    }
    // GoogleTest also exits with 0 and prints a PASSED line when the test skipped, so `skipped`
    // and `passed` can both be true.
    run.skipped = run.output.find("[  SKIPPED ] 1 test") != std::string::npos;
    run.passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
        && run.output.find("[  PASSED  ]") != std::string::npos && run.output.find("[  FAILED  ]") == std::string::npos;
    return run;
}

QString currentTestName()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromLatin1(test->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(test->name());
}
