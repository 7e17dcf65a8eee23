/*
 * Passes a first page's outcome to the shared HUD: a fixed localized text on success, the caller's
 * text on failure.
 */
#include "alerts/AlertScreens.h"

#include "platform/Localizer.h"
#include "widgets/JRHUDManager.h"

namespace AlertScreens {

void showSuccess()
{
    JRHUDManager::sharedInstance()->succeeded(L(QStringLiteral("Request Success")));
}

void showFailure(const QString& text)
{
    JRHUDManager::sharedInstance()->failed(text);
}

} // namespace AlertScreens
