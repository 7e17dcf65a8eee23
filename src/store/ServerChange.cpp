#include "store/ServerChange.h"

#include "store/SessionService.h"

#include <QCoreApplication>

ServerChange::ServerChange()
    : QObject(QCoreApplication::instance())
{
    connect(SessionService::sharedInstance()->sessionContext(), &QObject::destroyed, this, &ServerChange::end);
}

void ServerChange::followScreen(QObject* screen, std::function<void()> drop)
{
    if (screen)
        connect(screen, &QObject::destroyed, this, std::move(drop));
    else
        drop();
}

// The change goes, and with it a call still in flight and the handlers it holds. It may be ending
// from its own handler, so it is deleted later; meanwhile it handles nothing.
void ServerChange::end()
{
    m_ended = true;
    deleteLater();
}
