#include "vehicle/DrivingRecordViewController.h"

#include "platform/Localizer.h"

DrivingRecordViewController::DrivingRecordViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void DrivingRecordViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Driving logs")));
    addSideMenuOrBackNavigationItem();
    setGreyBackground();
}
