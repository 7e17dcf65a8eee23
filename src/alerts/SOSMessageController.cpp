#include "alerts/SOSMessageController.h"

#include "platform/Images.h"
#include "platform/Localizer.h"
#include "platform/ui/NavigationController.h"

SOSMessageController::SOSMessageController(QObject* parent)
    : FCBaseController(parent)
{
}

void SOSMessageController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Alert notification")));
    // The root of a side-menu stack opens the menu; pushed elsewhere it goes back.
    NavigationController* stack = navigationController();
    if (!stack || stack->depth() < 2)
        addNavigationLeftItemWithImage(Images::named(QStringLiteral("设置")), 34, 25);
    else
        setLeftBackNavigationItem(L(QStringLiteral("Back")));
    view()->setPalette(QPalette(QColor(240, 240, 240)));
}
