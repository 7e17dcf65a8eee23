#include "alerts/MessageViewController.h"

#include "platform/Localizer.h"

MessageViewController::MessageViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void MessageViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Message")));
    addSideMenuOrBackNavigationItem();
    setGreyBackground();
}
