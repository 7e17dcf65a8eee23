#include "vehicle/TrackListViewController.h"

#include "platform/Localizer.h"

TrackListViewController::TrackListViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void TrackListViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Driving path")));
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    setGreyBackground();
}
