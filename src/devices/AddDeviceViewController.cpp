#include "devices/AddDeviceViewController.h"

#include "platform/Localizer.h"

AddDeviceViewController::AddDeviceViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void AddDeviceViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Add device")));
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    setGreyBackground();
}
