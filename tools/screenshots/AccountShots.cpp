// The account screens: registration in its three modes and counting down, the password step, the
// account screen with the name edit and the log-out question, the settings menu, the about screen
// and the background choosers.

#include "DemoSession.h"
#include "ScreenshotRegistry.h"

#include "account/AboutViewController.h"
#include "account/BackgroundImages.h"
#include "account/ChooseBackgroundController.h"
#include "account/ChooseOwnBackgroundController.h"
#include "account/PassWordViewController.h"
#include "account/RegisterViewController.h"
#include "account/SettingController.h"
#include "account/UserInformationViewController.h"
#include "account/ZVCheckUpdate.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ManualScheduler.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "server/TrackServer.h"
#include "widgets/JRHUDManager.h"

#include <functional>

namespace {

// root at the bottom of a stack, with what pushes wants on top of it.
Window* stackWindow(ViewController* root, const std::function<void(NavigationController*)>& pushes = {})
{
    // The root is shown and settled before pushes runs, so the callback works on a stack that is
    // already on screen. It runs before this function returns, which is why callers may capture
    // their locals by reference. The second settle is needed only when the callback has changed
    // something.
    auto* window = new Window;
    auto* stack = new NavigationController(root, window);
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    ScreenshotRegistry::settle();
    if (pushes) {
        pushes(stack);
        ScreenshotRegistry::settle();
    }
    return window;
}

// Pushes without animation and settles at once, so a caller can fill fields or press buttons of
// the new screen on its very next line.
void push(NavigationController* stack, ViewController* screen)
{
    stack->pushViewController(screen, false);
    ScreenshotRegistry::settle();
}

// The two flags select the mode: false/false registers an account, true/true is the forgotten
// password, and true/false changes the password of the account in use.
RegisterViewController* registration(bool isPass, bool isForget)
{
    auto* screen = new RegisterViewController;
    screen->setIsPass(isPass);
    screen->setIsForget(isForget);
    return screen;
}

// Only the change of password is made by a user who is logged in, so (true, false) logs in first,
// while (false, false) and (true, true) go straight to the screen.
QWidget* registerShot(bool isPass, bool isForget)
{
    if (isPass && !isForget)
        DemoSession::logIn(DemoWorld::demoAccount);
    return stackWindow(new UserInformationViewController,
        [=](NavigationController* stack) { push(stack, registration(isPass, isForget)); });
}

// A code requested 15 seconds ago.
QWidget* countingShot()
{
    // Called for its effect alone: the server has to be there before the press on the code button
    // below.
    DemoSession::server();
    // Made ahead of the stack so that both the callback and the conditions it waits on can reach
    // the screen's fields.
    RegisterViewController* screen = registration(false, false);
    Window* window = stackWindow(new UserInformationViewController, [&](NavigationController* stack) {
        push(stack, screen);
        screen->userNameField()->setText(QStringLiteral("13912345678"));
        screen->codeButton()->click();
        // The button turning disabled is the sign that the countdown has begun. Only then are the
        // 15 seconds let pass; without this wait they could run out before there was a countdown
        // to shorten.
        DemoSession::waitFor([screen] { return !screen->codeButton()->isEnabled(); });
        ScreenshotRegistry::settle(15);
        screen->codeField()->setText(DemoWorld::verificationCode);
    });
    return window;
}

// The password step with the new password typed, or as it opens: both fields empty, their hints
// (the password rule, "enter again") in sight.
QWidget* passwordShot(bool isPass, bool typed)
{
    // The mode and the phone number are set before the push, so the screen has both when it first
    // appears.
    auto* screen = new PassWordViewController;
    screen->setIsPass(isPass);
    screen->setIphone(QStringLiteral("13912345678"));
    return stackWindow(new SettingController, [screen, typed](NavigationController* stack) {
        push(stack, screen);
        // Only the first field is filled; the settle that stackWindow does after its callback
        // brings the text into the shot.
        if (typed)
            screen->setPasswordField()->setText(QStringLiteral("secret1"));
    });
}

// Here the account screen is itself the root, with nothing pushed. The login comes before the
// screen is built, and then gets the screen once it has settled, so a dialog it opens lies over a
// finished screen.
QWidget* accountShot(const std::function<void(UserInformationViewController*)>& then = {})
{
    DemoSession::logIn(DemoWorld::demoAccount);
    auto* screen = new UserInformationViewController;
    Window* window = stackWindow(screen);
    if (then) {
        then(screen);
        ScreenshotRegistry::settle();
    }
    return window;
}

// Each entry pairs a shot's name with a callable that builds its window. Logins and server changes
// belong inside the callable, next to the shot that needs them, not in the registration itself.
const ScreenshotGroup group([](ScreenshotRegistry& r) {
    r.add(QStringLiteral("account_register"), [] { return registerShot(false, false); });
    r.add(QStringLiteral("account_register_counting"), [] { return countingShot(); });
    r.add(QStringLiteral("account_forget_password"), [] { return registerShot(true, true); });
    r.add(QStringLiteral("account_change_password"), [] { return registerShot(true, false); });
    r.add(QStringLiteral("account_set_password"), [] { return passwordShot(false, true); });
    r.add(QStringLiteral("account_set_password_empty"), [] { return passwordShot(false, false); });
    r.add(QStringLiteral("account_reset_password"), [] { return passwordShot(true, true); });
    r.add(QStringLiteral("account_reset_password_empty"), [] { return passwordShot(true, false); });
    r.add(QStringLiteral("account_info"), [] { return accountShot(); });
    r.add(QStringLiteral("account_change_name"), [] { return accountShot([](auto* s) { s->chengeName(); }); });
    r.add(QStringLiteral("account_log_out"), [] { return accountShot([](auto* s) { s->confirmExit(); }); });
    r.add(QStringLiteral("account_settings"), [] { return stackWindow(new SettingController); });
    r.add(QStringLiteral("account_about"), [] {
        // The version is set before the about screen is created, so the text it shows does not
        // depend on the build.
        DeviceEnv::sharedInstance()->setAppVersion(QStringLiteral("1.0.0"));
        return stackWindow(new SettingController, [](NavigationController* s) { push(s, new AboutViewController); });
    });
    r.add(QStringLiteral("account_update_found"), [] {
        // The callback ignores the stack. It is used for its timing: the alert opens over a
        // settled settings screen and is followed by a settle of its own.
        return stackWindow(new SettingController, [](NavigationController*) {
            ZVCheckUpdate::sharedInstance()->showUpdateAlertWithVersion(QStringLiteral("1.2.0"), QStringLiteral("18.6MB"));
        });
    });
    r.add(QStringLiteral("account_update_none"), [] {
        return stackWindow(new SettingController, [](NavigationController*) { ZVCheckUpdate::sharedInstance()->showNoUpdateAlert(); });
    });
    r.add(QStringLiteral("account_background"), [] {
        return stackWindow(
            new SettingController, [](NavigationController* s) { push(s, new ChooseBackgroundController); });
    });
    // "Take a photo" on a machine without a camera (a desktop like this one) says so.
    r.add(QStringLiteral("account_background_no_camera"), [] {
        return stackWindow(new SettingController, [](NavigationController* s) {
            auto* screen = new ChooseBackgroundController;
            push(s, screen);
            // The selection handler is called directly with section 0, row 1, in place of a tap.
            // The screen has been pushed and settled by then, so its table exists.
            screen->didSelectRowAtIndexPath(screen->tableView(), IndexPath { 0, 1 });
        });
    });
    r.add(QStringLiteral("account_background_presets"), [] {
        // The home screen's grey, as it stores it when nothing was chosen.
        BackgroundImages::store(BackgroundImages::pngData(BackgroundImages::presets().constFirst().toImage()));
        // The chooser is created after the image has been stored, so it opens with the first
        // preset as the background in use.
        return stackWindow(
            new SettingController, [](NavigationController* s) { push(s, new ChooseOwnBackgroundController); });
    });
});

} // namespace
