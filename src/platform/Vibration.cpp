/*
 * Logs a debug line and emits vibrated for each call, through one shared object.
 */
#include "platform/Vibration.h"

#include "platform/ProcessWide.h"

#include <QDebug>

Vibration* Vibration::sharedInstance()
{
    static ProcessWide<Vibration> instance([] { return new Vibration; });
    return instance.get();
}

void Vibration::vibrate()
{
    qDebug("vibrate");
    emit vibrated();
}
