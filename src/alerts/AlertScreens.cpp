#include "alerts/AlertScreens.h"

#include "platform/Localizer.h"

namespace AlertScreens {

JRHUDManager::BusyHold showBusy(QWidget* view)
{
    JRHUDManager::sharedInstance()->busy(view, QStringLiteral("正在请求..."));
    return JRHUDManager::sharedInstance()->holdBusy();
}

void showSuccess()
{
    JRHUDManager::sharedInstance()->succeeded(L(QStringLiteral("Request Success")));
}

void showFailure(const QString& text)
{
    JRHUDManager::sharedInstance()->failed(text);
}

} // namespace AlertScreens
