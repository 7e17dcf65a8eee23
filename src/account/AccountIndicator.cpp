#include "account/AccountIndicator.h"

#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "widgets/HVProgressHUD.h"
#include "widgets/JRHUDManager.h"

#include <QLabel>

namespace {

constexpr double kResultSeconds = 1.0;
constexpr double kValidationSeconds = 2.0;

QLabel* resultImage(const QString& name)
{
    auto* image = new QLabel;
    image->setPixmap(Images::named(name));
    return image;
}

void showResult(const QString& image, const QString& text, std::function<void()> followUp)
{
    JRHUDManager::sharedInstance()->progressHUDDismiss(
        true, kResultSeconds, resultImage(image), HVProgressHUD::CustomView, text, QString(), std::move(followUp));
}

} // namespace

namespace AccountIndicator {

void showProgress(ViewController* screen, const QString& title)
{
    NavigationController* stack = screen->navigationController();
    QWidget* host = stack ? stack->view() : screen->view();
    JRHUDManager::sharedInstance()->progressHUDOnView(host, nullptr, HVProgressHUD::Indeterminate, title, QString());
}

void showSuccess(const QString& text, std::function<void()> followUp)
{
    showResult(QStringLiteral("ProgressHUD.bundle/success-white.png"), text, std::move(followUp));
}

void showError(const QString& text)
{
    showResult(QStringLiteral("ProgressHUD.bundle/error-white.png"), text, {});
}

void showValidation(const QString& text)
{
    JRHUDManager::totastOnView(nullptr, text, kValidationSeconds);
}

} // namespace AccountIndicator
