#include "account/ChooseBackgroundController.h"

#include "platform/Localizer.h"

ChooseBackgroundController::ChooseBackgroundController(QObject* parent)
    : FCBaseController(parent)
{
}

void ChooseBackgroundController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Change the background")));
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    setGreyBackground();
}
