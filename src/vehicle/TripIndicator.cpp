#include "vehicle/TripIndicator.h"

#include "platform/Localizer.h"

namespace TripIndicator {

JRHUDManager::BusyHold showLoading(QWidget* view)
{
    JRHUDManager::sharedInstance()->busy(view, L(QStringLiteral("Loading")));
    return JRHUDManager::sharedInstance()->holdBusy();
}

void showSuccess()
{
    JRHUDManager::sharedInstance()->succeeded(L(QStringLiteral("Success")));
}

void showFailure(const QString& text)
{
    JRHUDManager::sharedInstance()->failed(text);
}

void showFailureOn(QWidget* view, const QString& text)
{
    JRHUDManager::sharedInstance()->busy(view, QString());
    showFailure(text);
}

} // namespace TripIndicator
