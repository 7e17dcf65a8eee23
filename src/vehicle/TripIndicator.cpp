#include "vehicle/TripIndicator.h"

#include "platform/Localizer.h"
#include "platform/ui/Images.h"
#include "widgets/HVProgressHUD.h"
#include "widgets/JRHUDManager.h"

#include <QLabel>

namespace TripIndicator {

namespace {

constexpr double kResultSeconds = 1.0;

void showResult(const QString& image, const QString& text)
{
    auto* picture = new QLabel;
    picture->setPixmap(Images::named(image));
    JRHUDManager::sharedInstance()->progressHUDDismiss(
        true, kResultSeconds, picture, HVProgressHUD::CustomView, text, QString(), {});
}

} // namespace

void showLoading(QWidget* view)
{
    JRHUDManager::sharedInstance()->progressHUDOnView(
        view, nullptr, HVProgressHUD::Indeterminate, L(QStringLiteral("Loading")), QString());
}

void showSuccess()
{
    showResult(QStringLiteral("ProgressHUD.bundle/success-white.png"), L(QStringLiteral("Success")));
}

void showFailure(const QString& text)
{
    showResult(QStringLiteral("ProgressHUD.bundle/error-white.png"), text);
}

void showFailureOn(QWidget* view, const QString& text)
{
    JRHUDManager::sharedInstance()->progressHUDOnView(view, nullptr, HVProgressHUD::Indeterminate, QString(), QString());
    showFailure(text);
}

} // namespace TripIndicator
