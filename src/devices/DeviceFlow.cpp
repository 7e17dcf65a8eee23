#include "devices/DeviceFlow.h"

#include "devices/EditCarViewController.h"
#include "net/FailureText.h"
#include "platform/Localizer.h"
#include "platform/ui/NavigationController.h"
#include "store/SessionService.h"
#include "store/TSystemConfig.h"
#include "widgets/JRHUDManager.h"

namespace DeviceFlow {

namespace {

void validate(ViewController* screen, const QString& imei, bool isFirst, std::function<void()> ended,
    const JRHUDManager::BusyHold& busy)
{
    ApiRequest::doValidateDevice(
        screen, TSystemConfig::sharedInstance()->userId(), imei,
        [screen, imei, isFirst, ended, busy](const validPackage& reply) {
            const OptionalText type = reply.data ? reply.data->vehicleIcon : std::nullopt;
            JRHUDManager::sharedInstance()->succeeded(
                L(QStringLiteral("Validation success")), screen, [screen, imei, isFirst, type, ended] {
                    if (!screen->navigationController())
                        return;
                    auto* form = new EditCarViewController;
                    form->setIsFirst(isFirst);
                    form->setIsAddCar(true);
                    CarData car;
                    car.imei = imei;
                    form->setCar(car);
                    form->setType(type);
                    screen->navigationController()->pushViewController(form, true);
                    ended();
                });
        },
        [screen, ended, busy](const ApiFailure& failure) {
            JRHUDManager::sharedInstance()->failed(FailureText::shown(failure), screen, ended);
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
    const JRHUDManager::BusyHold busy = JRHUDManager::sharedInstance()->holdBusy();
    if (!login) {
        validate(screen, imei, isFirst, std::move(ended), busy);
        return;
    }
    ApiRequest::doLogin(
        screen, login->account, login->password,
        [screen, imei, isFirst, login, ended, busy](const LoginPackage& reply) {
            if (!reply.data) {
                JRHUDManager::sharedInstance()->failed(L(QStringLiteral("Registered failed")), screen, ended);
                return;
            }
            TSystemConfig::sharedInstance()->setUser(*reply.data);
            SessionService::sharedInstance()->storeCredentials(login->account, login->password);
            validate(screen, imei, isFirst, ended, busy);
        },
        [screen, ended, busy](const ApiFailure&) {
            JRHUDManager::sharedInstance()->failed(L(QStringLiteral("Registered failed")), screen, ended);
        });
}

} // namespace DeviceFlow
