#include "devices/DeviceFlow.h"

#include "devices/EditCarViewController.h"
#include "platform/Localizer.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "store/SessionService.h"
#include "store/TSystemConfig.h"
#include "widgets/FailureText.h"
#include "widgets/JRHUDManager.h"

#include <QLabel>
#include <QPointer>

namespace DeviceFlow {

namespace {

constexpr double kResultSeconds = 1.0;

void showResult(const QString& image, const QString& text, std::function<void()> then)
{
    auto* imageView = new QLabel;
    imageView->setPixmap(Images::named(image));
    JRHUDManager::sharedInstance()->progressHUDDismiss(
        true, kResultSeconds, imageView, HVProgressHUD::CustomView, text, QString(), std::move(then));
}

void validate(ViewController* screen, const QString& imei, bool isFirst, std::function<void()> ended)
{
    QPointer<ViewController> guard(screen);
    ApiRequest::doValidateDevice(
        screen, TSystemConfig::sharedInstance()->userId(), imei,
        [guard, imei, isFirst, ended](const validPackage& reply) {
            const OptionalText type = reply.data ? reply.data->vehicleIcon : std::nullopt;
            showSuccess(L(QStringLiteral("Validation success")), [guard, imei, isFirst, type, ended] {
                if (!guard || !guard->navigationController())
                    return;
                auto* form = new EditCarViewController;
                form->setIsFirst(isFirst);
                form->setIsAddCar(true);
                CarData car;
                car.imei = imei;
                form->setCar(car);
                form->setType(type);
                guard->navigationController()->pushViewController(form, true);
                ended();
            });
        },
        [ended](const ApiFailure& failure) { showError(FailureText::shown(failure), ended); });
}

} // namespace

void showProgress(ViewController* screen, const QString& title)
{
    NavigationController* stack = screen->navigationController();
    JRHUDManager::sharedInstance()->progressHUDOnView(
        stack ? stack->view() : screen->view(), nullptr, HVProgressHUD::Indeterminate, title, QString());
}

void showSuccess(const QString& text, std::function<void()> then)
{
    showResult(QStringLiteral("ProgressHUD.bundle/success-white.png"), text, std::move(then));
}

void showError(const QString& text, std::function<void()> then)
{
    showResult(QStringLiteral("ProgressHUD.bundle/error-white.png"), text, std::move(then));
}

bool isSendableImei(const QString& imei)
{
    return !imei.isEmpty();
}

void verifyDevice(ViewController* screen, const QString& imei, bool isFirst, const std::optional<Credentials>& login,
    std::function<void()> ended)
{
    showProgress(screen, L(QStringLiteral("Verifying")));
    if (!login) {
        validate(screen, imei, isFirst, std::move(ended));
        return;
    }
    QPointer<ViewController> guard(screen);
    ApiRequest::doLogin(
        screen, login->account, login->password,
        [guard, imei, isFirst, login, ended](const LoginPackage& reply) {
            if (!reply.data) {
                showError(L(QStringLiteral("Registered failed")), ended);
                return;
            }
            TSystemConfig::sharedInstance()->setUser(*reply.data);
            SessionService::sharedInstance()->storeCredentials(login->account, login->password);
            if (guard)
                validate(guard, imei, isFirst, ended);
        },
        [ended](const ApiFailure&) { showError(L(QStringLiteral("Registered failed")), ended); });
}

} // namespace DeviceFlow
