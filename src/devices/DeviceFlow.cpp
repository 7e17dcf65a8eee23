/*
 * Checks an IMEI with the server for the session's user, after a login when credentials are given,
 * and opens the vehicle form if the check succeeds. verifyDevice() creates a busy hold and an
 * Ending, and the callbacks of each request carry copies of both onward. validate() is the last
 * step with or without a login. It reads the user id when it runs, so the login reply has to be
 * taken into the session first.
 */
#include "devices/DeviceFlow.h"

#include "devices/EditCarViewController.h"
#include "net/FailureText.h"
#include "platform/Localizer.h"
#include "platform/ui/NavigationController.h"
#include "store/SessionService.h"
#include "store/TSystemConfig.h"
#include "widgets/JRHUDManager.h"

#include <QPointer>

#include <memory>

namespace DeviceFlow {

namespace {

// ended, run when the last copy goes: after the result's follow-up, or as soon as the check ends
// unanswered (a session expiry), so the screen takes the next tap. Only while screen lives.
using Ending = std::shared_ptr<const void>;

// A shared_ptr built from a null pointer and a deleter still runs that deleter when its last copy
// goes. The Ending therefore points to nothing, and only the lifetime of its copies matters.
Ending endOnce(ViewController* screen, std::function<void()> ended)
{
    return Ending(nullptr, [screen = QPointer<ViewController>(screen), ended = std::move(ended)](const void*) {
        if (screen && ended)
            ended();
    });
}

void validate(
    ViewController* screen, const QString& imei, bool isFirst, const Ending& ended, const JRHUDManager::BusyHold& busy)
{
    ApiRequest::doValidateDevice(
        screen, TSystemConfig::sharedInstance()->userId(), imei,
        [screen, imei, isFirst, ended, busy](const validPackage& reply) {
            // Without reply data the type stays absent, which the form treats as a car.
            const OptionalText type = reply.data ? reply.data->vehicleIcon : std::nullopt;
            JRHUDManager::sharedInstance()->succeeded(
                L(QStringLiteral("Validation success")), screen, [screen, imei, isFirst, type, ended] {
                    // The screen may have left its navigation stack while the message was showing;
                    // then no form opens.
                    if (!screen->navigationController())
                        return;
                    // The form is filled before the push because its viewDidLoad() reads the mode,
                    // the vehicle and the type.
                    auto* form = new EditCarViewController;
                    form->setIsFirst(isFirst);
                    form->setIsAddCar(true);
                    CarData car;
                    car.imei = imei;
                    form->setCar(car);
                    form->setType(type);
                    screen->navigationController()->pushViewController(form, true);
                });
        },
        [screen, ended, busy](const ApiFailure& failure) {
            // The empty follow-up exists only to hold ended, so the caller is not released before
            // the message is finished with it.
            JRHUDManager::sharedInstance()->failed(FailureText::shown(failure), screen, [ended] {});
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
    const JRHUDManager::BusyHold busy = JRHUDManager::sharedInstance()->busyOver(screen, L(QStringLiteral("Verifying")));
    // This local copy goes when the function returns; from then on the callbacks' copies keep the
    // ending pending.
    const Ending ending = endOnce(screen, std::move(ended));
    if (!login) {
        validate(screen, imei, isFirst, ending, busy);
        return;
    }
    ApiRequest::doLogin(
        screen, login->account, login->password,
        [screen, imei, isFirst, login, ended = ending, busy](const LoginPackage& reply) {
            // A login reply without user data is handled as a failed login, and the device is not
            // checked.
            if (!reply.data) {
                JRHUDManager::sharedInstance()->failed(L(QStringLiteral("Registered failed")), screen, [ended] {});
                return;
            }
            SessionService::takeUser(*reply.data);
            // Reached only after a login that returned a user, so rejected credentials are not
            // stored.
            SessionService::sharedInstance()->storeCredentials(login->account, login->password);
            validate(screen, imei, isFirst, ended, busy);
        },
        [screen, ended = ending, busy](const ApiFailure&) {
            JRHUDManager::sharedInstance()->failed(L(QStringLiteral("Registered failed")), screen, [ended] {});
        });
}

} // namespace DeviceFlow
