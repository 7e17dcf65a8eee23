#include "DemoSession.h"

#include "net/ApiRequest.h"
#include "net/BuiltInSettings.h"
#include "platform/LocationService.h"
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
    CarListManager::sharedInstance()->refreshCarListSuccess([&] { ended = true; }, [&] { ended = true; });
    waitFor([&] { return ended; });
}

void DemoSession::waitFor(const std::function<bool()>& done, int limitMs)
{
    QDeadlineTimer deadline(limitMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}

void DemoSession::runEvents(int ms)
{
    waitFor([] { return false; }, ms);
}
