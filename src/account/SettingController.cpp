#include "account/SettingController.h"

#include "platform/Localizer.h"

SettingController::SettingController(QObject* parent)
    : FCBaseController(parent)
{
}

void SettingController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Setting")));
    addSideMenuNavigationItem();
    setGreyBackground();
}
