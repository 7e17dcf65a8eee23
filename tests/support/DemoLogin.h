#pragma once
// Logs in to the local tracking server as the demo account and loads its vehicles, as the app
// does after a login. Header only: it reaches the store, which the lower layers' tests don't link.

#include "support/TestSupport.h"

#include "net/ApiRequest.h"
#include "store/CarListManager.h"
#include "store/TSystemConfig.h"
#include "server/DemoWorld.h"

#include <QCoreApplication>

// True when the login answered and the vehicle list came (or failed) within the wait.
inline bool logInAsDemoAccount()
{
    bool ended = false;
    ApiRequest::doLogin(
        qApp, DemoWorld::demoAccount, DemoWorld::demoPassword,
        [&](const LoginPackage& reply) {
            TSystemConfig::sharedInstance()->setUser(*reply.data);
            ended = true;
        },
        [&](const ApiFailure&) { ended = true; });
    if (!waitUntil([&] { return ended; }))
        return false;
    ended = false;
    CarListManager::sharedInstance()->refreshCarListSuccess([&] { ended = true; }, [&] { ended = true; });
    return waitUntil([&] { return ended; });
}
