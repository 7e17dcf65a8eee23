#include "vehicle/FenceWarningViewController.h"

#include "platform/Localizer.h"

FenceWarningViewController::FenceWarningViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void FenceWarningViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Geozones alert")));
    addSideMenuNavigationItem();
    setGreyBackground();
}
