#include "vehicle/CarSettingFenceController.h"

#include "platform/Localizer.h"

CarSettingFenceController::CarSettingFenceController(QObject* parent)
    : FCBaseController(parent)
{
}

void CarSettingFenceController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Set Geozone")));
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    setGreyBackground();
}
