#include "commands/NoticeListViewController.h"

#include "platform/Images.h"
#include "platform/Localizer.h"

NoticeListViewController::NoticeListViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void NoticeListViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Instruction record")));
    addNavigationLeftItemWithImage(Images::named(QStringLiteral("设置")), 34, 25);
    view()->setPalette(QPalette(QColor(240, 240, 240)));
}
