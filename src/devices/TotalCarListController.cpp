#include "devices/TotalCarListController.h"

#include "platform/Localizer.h"

TotalCarListController::TotalCarListController(QObject* parent)
    : FCBaseController(parent)
{
}

void TotalCarListController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Target list")));
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    setGreyBackground();
}
