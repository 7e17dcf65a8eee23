#include "commands/SafeSettingController.h"

#include "platform/Localizer.h"

SafeSettingController::SafeSettingController(QObject* parent)
    : FCBaseController(parent)
{
}

void SafeSettingController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Instruction password")));
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    setGreyBackground();
}
