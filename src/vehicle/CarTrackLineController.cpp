#include "vehicle/CarTrackLineController.h"

#include "platform/Localizer.h"

CarTrackLineController::CarTrackLineController(QObject* parent)
    : FCBaseController(parent)
{
}

void CarTrackLineController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Tracking")));
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    setGreyBackground();
}
