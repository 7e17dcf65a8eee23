#include "vehicle/FenceWarningViewController.h"

#include "platform/Images.h"
#include "platform/Localizer.h"

FenceWarningViewController::FenceWarningViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void FenceWarningViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Geozones alert")));
    addNavigationLeftItemWithImage(Images::named(QStringLiteral("设置")), 34, 25);
    view()->setPalette(QPalette(QColor(240, 240, 240)));
}
