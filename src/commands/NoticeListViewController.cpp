#include "commands/NoticeListViewController.h"

#include "platform/Localizer.h"

NoticeListViewController::NoticeListViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void NoticeListViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Instruction record")));
    addSideMenuNavigationItem();
    setGreyBackground();
}
