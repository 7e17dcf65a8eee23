#include "alerts/SOSSettingController.h"

#include "platform/Localizer.h"

SOSSettingController::SOSSettingController(QObject* parent)
    : FCBaseController(parent)
{
}

void SOSSettingController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Setting")));
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    setGreyBackground();
}
