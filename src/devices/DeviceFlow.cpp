#include "devices/DeviceFlow.h"

#include "devices/EditCarViewController.h"
#include "net/FailureText.h"
#include "platform/Localizer.h"
#include "platform/ui/NavigationController.h"
#include "store/SessionService.h"
#include "store/TSystemConfig.h"
#include "widgets/JRHUDManager.h"

#include <QPointer>

namespace DeviceFlow {

namespace {

void validate(ViewController* screen, const QString& imei, bool isFirst, std::function<void()> ended)
{
    QPointer<ViewController> guard(screen);
    ApiRequest::doValidateDevice(
        screen, TSystemConfig::sharedInstance()->userId(), imei,
        [guard, imei, isFirst, ended](const validPackage& reply) {
            const OptionalText type = reply.data ? reply.data->vehicleIcon : std::nullopt;
            JRHUDManager::sharedInstance()->succeeded(
                L(QStringLiteral("Validation success")), [guard, imei, isFirst, type, ended] {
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
        [ended](const ApiFailure& failure) {
            JRHUDManager::sharedInstance()->failed(FailureText::shown(failure), ended);
        });
}

} // namespace

bool isSendableImei(const QString& imei)
{
    return !imei.isEmpty();
}

void verifyDevice(ViewController* screen, const QString& imei, bool isFirst, const std::optional<Credentials>& login,
    std::function<void()> ended)
{
    JRHUDManager::sharedInstance()->busyOver(screen, L(QStringLiteral("Verifying")));
    if (!login) {
        validate(screen, imei, isFirst, std::move(ended));
        return;
    }
    QPointer<ViewController> guard(screen);
    ApiRequest::doLogin(
        screen, login->account, login->password,
        [guard, imei, isFirst, login, ended](const LoginPackage& reply) {
            if (!reply.data) {
                JRHUDManager::sharedInstance()->failed(L(QStringLiteral("Registered failed")), ended);
                return;
            }
            TSystemConfig::sharedInstance()->setUser(*reply.data);
            SessionService::sharedInstance()->storeCredentials(login->account, login->password);
            if (guard)
                validate(guard, imei, isFirst, ended);
        },
        [ended](const ApiFailure&) {
            JRHUDManager::sharedInstance()->failed(L(QStringLiteral("Registered failed")), ended);
        });
}

} // namespace DeviceFlow
