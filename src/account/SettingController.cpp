#include "account/SettingController.h"

#include "platform/Images.h"
#include "platform/Localizer.h"

SettingController::SettingController(QObject* parent)
    : FCBaseController(parent)
{
}

void SettingController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Setting")));
    addNavigationLeftItemWithImage(Images::named(QStringLiteral("设置")), 34, 25);
    view()->setPalette(QPalette(QColor(240, 240, 240)));
}
