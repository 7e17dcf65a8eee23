// The longest stretch the main thread works without returning to the event loop, while the client
// runs logged in against the local server with status replies that take 3 s: while the home screen
// is built, on a vehicle-state change, and on a settings write. Prints one line per measure.

#include "../BenchSupport.h"

#include "app/AppDelegate.h"
#include "net/BuiltInSettings.h"
#include "platform/AppPaths.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "server/TrackServer.h"
#include "store/SettingService.h"
#include "store/StorageKeys.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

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
