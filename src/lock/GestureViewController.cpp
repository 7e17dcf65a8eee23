#include "lock/GestureViewController.h"

#include "platform/Localizer.h"

GestureViewController::GestureViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void GestureViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Gesture")));
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    setGreyBackground();
}
