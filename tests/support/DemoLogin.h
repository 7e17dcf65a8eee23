#pragma once
// Logs in to the local tracking server, as the demo account with its vehicles loaded as the app
// does after a login, or as any account. Header only: it reaches the store, which the lower layers' tests don't link.

#include "support/TestSupport.h"

#include "net/ApiRequest.h"
#include "store/CarListManager.h"
#include "store/TSystemConfig.h"
#include "server/DemoWorld.h"

#include <QCoreApplication>

// True when the login answered, either way, within the wait; a success makes account the user.
inline bool logInAs(const QString& account, const QString& password)
{
    bool ended = false;
    ApiRequest::doLogin(
        qApp, account, password,
        [&](const LoginPackage& reply) {
            TSystemConfig::sharedInstance()->setUser(*reply.data);
            ended = true;
        },
        [&](const ApiFailure&) { ended = true; });
    return waitUntil([&] { return ended; });
}

// True when the login answered and the vehicle list came (or failed) within the wait.
inline bool logInAsDemoAccount()
{
    if (!logInAs(DemoWorld::demoAccount, DemoWorld::demoPassword))
        return false;
    bool ended = false;
    CarListManager::sharedInstance()->refreshCarListSuccess(
        qApp, [&] { ended = true; }, [&] { ended = true; });
    return waitUntil([&] { return ended; });
}
