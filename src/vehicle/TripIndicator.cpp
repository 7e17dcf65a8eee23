#include "vehicle/TripIndicator.h"

#include "platform/Localizer.h"
#include "widgets/JRHUDManager.h"

namespace TripIndicator {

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
    // Held until the result has been asked for, which then stands its second.
    const JRHUDManager::BusyHold busy = JRHUDManager::sharedInstance()->busy(view, QString());
    showFailure(text);
}

} // namespace TripIndicator
