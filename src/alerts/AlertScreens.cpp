#include "alerts/AlertScreens.h"

#include "platform/Localizer.h"
#include "widgets/JRHUDManager.h"

namespace AlertScreens {

void showBusy(QWidget* view)
{
    JRHUDManager::sharedInstance()->busy(view, QStringLiteral("正在请求..."));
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
