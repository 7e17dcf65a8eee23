#include "commands/CommandIndicator.h"

#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "widgets/JRHUDManager.h"

#include <QLabel>

namespace {

constexpr double resultSeconds = 1.0;

QLabel* resultImage(const QString& name)
{
    auto* image = new QLabel;
    image->setPixmap(Images::named(name));
    return image;
}

void showResult(const QString& image, const QString& text, std::function<void()> followUp)
{
    JRHUDManager::sharedInstance()->progressHUDDismiss(
        true, resultSeconds, resultImage(image), HVProgressHUD::CustomView, text, QString(), std::move(followUp));
}

} // namespace

namespace CommandIndicator {

void showBusy(ViewController* screen, const QString& title)
{
    NavigationController* stack = screen->navigationController();
    JRHUDManager::sharedInstance()->progressHUDOnView(
        stack ? stack->view() : screen->view(), nullptr, HVProgressHUD::Indeterminate, title, QString());
}

void showSuccess(const QString& text, std::function<void()> followUp)
{
    showResult(QStringLiteral("ProgressHUD.bundle/success-white.png"), text, std::move(followUp));
}

void showFailure(const QString& text)
{
    showResult(QStringLiteral("ProgressHUD.bundle/error-white.png"), text, {});
}

void hide()
{
    if (HVProgressHUD* hud = JRHUDManager::sharedInstance()->progressHUD())
        hud->hideAnimated(false);
}

} // namespace CommandIndicator
