#include "DemoSession.h"

#include "ScreenshotRegistry.h"

#include "net/ApiRequest.h"
#include "net/BuiltInSettings.h"
#include "platform/HttpClient.h"
#include "platform/LocationService.h"
#include "platform/ManualScheduler.h"
#include "platform/map/MapManager.h"
#include "platform/map/TileLoader.h"
#include "platform/ui/ImageLoader.h"
#include "server/TrackServer.h"
#include "store/CarListManager.h"
#include "store/TSystemConfig.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

TrackServer* DemoSession::server()
{
    static TrackServer* server = nullptr;
    if (!server) {
        server = new TrackServer(QCoreApplication::instance());
        server->listen();
        BuiltInSettings::setValue(BuiltInSettings::ServerBaseUrl, server->baseUrl());
        LocationService::setSourceFactory([](QObject*) { return nullptr; });
    }
    return server;
}

QString DemoSession::emptyAccount()
{
    const QString account = QStringLiteral("13900139000");
    if (!server()->world().accountByLogin(account))
        server()->world().createAccount(account, DemoWorld::demoPassword);
    return account;
}

void DemoSession::logIn(const QString& account)
{
    server();
    bool ended = false;
    ApiRequest::doLogin(
        qApp, account, DemoWorld::demoPassword,
        [&](const LoginPackage& reply) {
            if (reply.data)
                TSystemConfig::sharedInstance()->setUser(*reply.data);
            ended = true;
        },
        [&](const ApiFailure&) { ended = true; });
    waitFor([&] { return ended; });
    ended = false;
    CarListManager::sharedInstance()->refreshCarListSuccess(
        qApp, [&] { ended = true; }, [&] { ended = true; });
    waitFor([&] { return ended; });
}

void DemoSession::waitFor(const std::function<bool()>& done, int limitMs)
{
    QDeadlineTimer deadline(limitMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}

namespace {

bool underWay()
{
    return HttpClient::pendingCount() > 0 || ImageLoader::sharedInstance()->pendingCount() > 0
        || MapManager::sharedInstance()->tileLoader()->loadingCount() > 0;
}

} // namespace

void DemoSession::runEvents(int limitMs)
{
    QDeadlineTimer deadline(limitMs);
    // A reply's handler may send the next request from a posted turn: quiet twice in a row.
    int quietTurns = 0;
    while (quietTurns < 2 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ScreenshotRegistry::clock()->advance(0);
        quietTurns = underWay() ? 0 : quietTurns + 1;
        if (quietTurns == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
}
