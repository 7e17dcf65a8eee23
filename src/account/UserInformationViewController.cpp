#include "account/UserInformationViewController.h"

#include "platform/Localizer.h"

UserInformationViewController::UserInformationViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void UserInformationViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Account info")));
    addSideMenuNavigationItem();
    setGreyBackground();
}
