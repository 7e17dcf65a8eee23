#include "vehicle/TripIndicator.h"

#include "platform/Localizer.h"
#include "widgets/JRHUDManager.h"

namespace TripIndicator {

void showLoading(QWidget* view)
{
    JRHUDManager::sharedInstance()->busy(view, L(QStringLiteral("Loading")));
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
