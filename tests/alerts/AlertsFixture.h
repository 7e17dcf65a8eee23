#pragma once
// An alert or message screen on a stack in a visible window against the tracking server, with the
// demo account logged in and its car as the current device.

#include "support/CarScreenFixture.h"

#include "net/ApiRequest.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "screenbase/FCBaseController.h"
#include "store/StorageKeys.h"
#include "store/TSystemConfig.h"

#include <QLabel>

class AlertsFixture : public CarScreenFixture
{
protected:
    static QLabel* noDataTip(FCBaseController* screen)
    {
        return qobject_cast<QLabel*>(ViewController::viewWithTag(screen->view(), FCBaseController::kNoDataTipTag));
    }
};

// Counts the posts of one notification.
class NotificationCounter : public QObject
{
public:
    explicit NotificationCounter(const QString& name)
    {
        NotificationCenter::sharedInstance()->observe(name, this, [this](const QVariant&) { ++count; });
    }
    int count = 0;
};
