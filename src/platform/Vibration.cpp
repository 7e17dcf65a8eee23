#include "platform/Vibration.h"

#include <QDebug>

Vibration* Vibration::sharedInstance()
{
    static Vibration* vibration = new Vibration;
    return vibration;
}

void Vibration::vibrate()
{
    qDebug("vibrate");
    emit vibrated();
}
