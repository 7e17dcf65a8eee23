#include "alerts/AlertScreens.h"

#include "platform/Localizer.h"
#include "platform/ui/Images.h"
#include "widgets/HVProgressHUD.h"
#include "widgets/JRHUDManager.h"

#include <QLabel>

namespace AlertScreens {

namespace {

constexpr double kResultSeconds = 1.0;

QLabel* resultImage(const QString& name)
{
    auto* image = new QLabel;
    image->setPixmap(Images::named(name));
    return image;
}

void showResult(const QString& image, const QString& text)
{
    JRHUDManager::sharedInstance()->progressHUDDismiss(
        true, kResultSeconds, resultImage(image), HVProgressHUD::CustomView, text, QString(), {});
}

} // namespace

void showBusy(QWidget* view)
{
    JRHUDManager::sharedInstance()->progressHUDOnView(
        view, nullptr, HVProgressHUD::Indeterminate, QStringLiteral("正在请求..."), QString());
}

void showSuccess()
{
    showResult(QStringLiteral("ProgressHUD.bundle/success-white.png"), L(QStringLiteral("Request Success")));
}

void showFailure(const QString& text)
{
    showResult(QStringLiteral("ProgressHUD.bundle/error-white.png"), text);
}

} // namespace AlertScreens
