#include "alerts/SOSMessageController.h"

#include "platform/Localizer.h"

SOSMessageController::SOSMessageController(QObject* parent)
    : FCBaseController(parent)
{
}

void SOSMessageController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Alert notification")));
    addSideMenuOrBackNavigationItem();
    setGreyBackground();
}
