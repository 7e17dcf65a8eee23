// The longest stretch the main thread works without returning to the event loop, while the client
// runs logged in against the local server with status replies that take 3 s: while the home screen
// is built, on a vehicle-state change, and on a settings write. Prints one line per measure.

#include "app/AppDelegate.h"
#include "net/BuiltInSettings.h"
#include "platform/AppPaths.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "server/TrackServer.h"
#include "store/SettingService.h"
#include "store/StorageKeys.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <functional>

namespace {

// A zero-interval timer fires whenever the loop gets a turn: the longest gap between two of its
// shots is the longest stretch of work that kept the loop from turning.
class StretchMeter
{
public:
    StretchMeter()
    {
        m_ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            if (m_clock.isValid())
                m_longest = qMax(m_longest, m_clock.nsecsElapsed() / 1e6);
            m_clock.start();
        });
        m_ticker.start(0);
    }
    void reset()
    {
        m_longest = 0;
        m_clock.invalidate();
    }
    double longest() const { return m_longest; }

private:
    QTimer m_ticker;
    QElapsedTimer m_clock;
    double m_longest = 0;
};

// Runs the event loop until done() holds or the limit passes.
bool runUntil(const std::function<bool()>& done, int limitMs)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(20);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

qsizetype requestsOf(const TrackServer& server, const QString& method)
{
    qsizetype count = 0;
    for (const TrackServer::RecordedRequest& request : server.requests())
        count += request.method == method;
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir data;
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("autowatch"));
    AppPaths::setDataDir(data.path());
    SecureStore::setSharedInstance(std::make_unique<MemorySecureStore>());

    TrackServer server;
    if (server.listen() == 0)
        return 1;
    BuiltInSettings::setValue(BuiltInSettings::ServerBaseUrl, server.baseUrl());
    const QString poll = QStringLiteral("getCarDeviceState");
    server.forceDelay(poll, 3000);
    QObject::connect(&server, &TrackServer::answered, [&](const QString&, const QString&, const QString& method, int) {
        if (method == poll)
            server.forceDelay(poll, 3000);
    });
    UserDefaults::sharedInstance()->setBool(StorageKeys::tracker, true);
    UserDefaults::sharedInstance()->setText(StorageKeys::userName, DemoWorld::demoAccount);
    SecureStore::sharedInstance()->setText(StorageKeys::password, DemoWorld::demoPassword);

    QTextStream out(stdout);
    StretchMeter meter;
    AppDelegate delegate;
    delegate.didFinishLaunchingWithOptions({});
    if (!runUntil([&] { return requestsOf(server, poll) > 0; }, 20000))
        return 1;
    out << "home build: longest main-thread stretch " << meter.longest() << " ms\n";

    // The state changes on the server; the next answered poll carries it.
    meter.reset();
    server.world().vehicle(DemoWorld::carImei)->state[QStringLiteral("statusTrunk")] = QStringLiteral("1");
    const qsizetype polls = requestsOf(server, poll);
    runUntil([&] { return requestsOf(server, poll) > polls + 1; }, 20000);
    out << "car-state change: longest main-thread stretch " << meter.longest() << " ms\n";

    meter.reset();
    bool written = false;
    SettingService::sharedInstance()->refreshSettingSuccess(
        qApp, [&] { written = true; }, [&] { written = true; });
    runUntil([&] { return written; }, 20000);
    out << "settings write: longest main-thread stretch " << meter.longest() << " ms\n";
    out.flush();
    return 0;
}
