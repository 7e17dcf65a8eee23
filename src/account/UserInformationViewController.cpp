#include "account/UserInformationViewController.h"

#include "platform/Images.h"
#include "platform/Localizer.h"

UserInformationViewController::UserInformationViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void UserInformationViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Account info")));
    addNavigationLeftItemWithImage(Images::named(QStringLiteral("设置")), 34, 25);
    view()->setPalette(QPalette(QColor(240, 240, 240)));
}
