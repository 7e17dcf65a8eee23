#include "store/ServerChange.h"

#include "net/NotificationNames.h"
#include "platform/NotificationCenter.h"
#include "store/SessionService.h"

#include <QCoreApplication>

ServerChange::ServerChange()
    : QObject(QCoreApplication::instance())
{
    NotificationCenter::sharedInstance()->observe(
        NotificationNames::sessionOut, this, [this](const QVariant&) { end(); });
    connect(SessionService::sharedInstance(), &SessionService::loggedOut, this, &ServerChange::end);
}

void ServerChange::followScreen(QObject* screen, std::function<void()> drop)
{
    if (screen)
        connect(screen, &QObject::destroyed, this, std::move(drop));
    else
        drop();
}

// The change goes, and with it a call still in flight and the handlers it holds.
void ServerChange::end()
{
    NotificationCenter::sharedInstance()->removeObserver(this);
    deleteLater();
}
