/*
 * Asks for a password twice, checks it locally and sends it to the server, either as a reset or as
 * the end of a registration. A tap on the button runs nextClick(), which checks length, then
 * equality, and then branches on m_isPass. Both branches hold a busy message and run through
 * ServerChange. A reset stores the new credentials and returns to the root screen, while a
 * registration hands phone and password to the add-device screen. The caller sets the mode, the
 * phone and, for a reset, the code before pushing this screen.
 */
#include "account/PassWordViewController.h"

#include "account/AccountIndicator.h"
#include "account/AccountRules.h"
#include "account/AccountWidgets.h"
#include "devices/AddDeviceViewController.h"
#include "net/ApiRequest.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "store/ServerChange.h"
#include "store/SessionService.h"
#include "widgets/JRHUDManager.h"

#include <QLabel>

namespace {

constexpr int kCaptionLeft = 17;
constexpr int kCaptionWidth = 90;
// 17 + 90: the field begins where a caption of the minimum width ends.
constexpr int kFieldLeft = 107;
// Between a caption and its field (as AccountWidgets::field places it), and right of the field.
constexpr int kFieldGap = 6;
constexpr int kFieldMargin = 30;

} // namespace

PassWordViewController::PassWordViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void PassWordViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    const int W = int(DeviceEnv::sharedInstance()->mainScreenSize().width());
    setGreyBackground();
    setTitle(L(QStringLiteral("Set password")));
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    const QString setCaption = L(QStringLiteral("Set password"));
    const QString confirmCaption = L(QStringLiteral("Confirm new password"));
    const QString setHint = L(QStringLiteral("No less than 6 digits"));
    const QString confirmHint = L(QStringLiteral("Enter again"));
    // Both captions share the width the longer one needs on one line, as far as the fields keep room
    // to show their hints whole; a caption that needs more shrinks to it or takes two lines.
    const int hintWidth
        = qMax(AccountWidgets::fieldTextWidth(view(), setHint), AccountWidgets::fieldTextWidth(view(), confirmHint));
    // With W = 375 and a hint 150 wide the upper limit is 375 - 17 - 6 - 150 - 30 = 172. A caption
    // needing 60 then gets 90, one needing 120 gets 120, and one needing 200 gets 172.
    const int captionWidth = qBound(kCaptionWidth,
        qMax(AccountWidgets::captionWidth(setCaption), AccountWidgets::captionWidth(confirmCaption)),
        W - kCaptionLeft - kFieldGap - hintWidth - kFieldMargin);
    // The panels are 50 high, so the second one at 72 leaves a strip of 2 of the grey background
    // between them.
    m_setPasswordField = addPasswordPanel(20, setCaption, setHint, captionWidth);
    m_confirmField = addPasswordPanel(72, confirmCaption, confirmHint, captionWidth);
    // The button's title is chosen once, here, whereas nextClick() reads m_isPass at each tap. The
    // mode therefore has to be set before the view loads for the two to agree.
    m_nextBtn = AccountWidgets::wideButton(
        view(), QRect(17, 170, W - 34, 45), L(m_isPass ? QStringLiteral("Compete") : QStringLiteral("Next step")));
    connect(m_nextBtn, &ImageButton::clicked, this, [this] { nextClick(m_nextBtn); });
}

TextField* PassWordViewController::addPasswordPanel(
    int top, const QString& caption, const QString& placeholder, int captionWidth)
{
    const int W = int(DeviceEnv::sharedInstance()->mainScreenSize().width());
    QWidget* panel = AccountWidgets::whitePanel(view(), QRect(0, top, W, 50));
    QLabel* label = AccountWidgets::caption(panel, QRect(kCaptionLeft, 15, captionWidth, 20), caption);
    TextField* field
        = AccountWidgets::field(panel, QRect(kFieldLeft, 3, W - kFieldLeft - kFieldMargin, 44), placeholder, label);
    field->setSecureTextEntry(true);
    return field;
}

bool PassWordViewController::validate()
{
    // Only the first field is measured. The second must equal it to get past nextClick(), so it
    // needs no length check of its own.
    if (AccountRules::isPasswordLongEnough(m_setPasswordField->text()))
        return true;
    AccountIndicator::showValidation(L(QStringLiteral("No less than 6 digits")));
    return false;
}

void PassWordViewController::nextClick(QObject*)
{
    if (QWidget* focused = view()->focusWidget())
        focused->clearFocus();
    // Length comes before equality, so an entry that is both too short and mismatched reports the
    // length alone.
    if (!validate())
        return;
    if (m_setPasswordField->text() != m_confirmField->text()) {
        AccountIndicator::showValidation(L(QStringLiteral("Inconsistent password")));
        return;
    }
    // Both fields hold the same text from here on, so either could be passed.
    if (m_isPass)
        resetPassword(m_confirmField->text());
    else
        registerAccount(m_confirmField->text());
}

// The new credentials are stored as soon as the server has taken them, so that no later step
// (a released screen, a closed application) can lose them; only the way back waits for the result.
void PassWordViewController::resetPassword(const QString& password)
{
    JRHUDManager* hud = JRHUDManager::sharedInstance();
    // The copies of this hold captured by the result callbacks keep it alive after the function
    // has returned, while the request is still running.
    const JRHUDManager::BusyHold busy = hud->busyOver(this, L(QStringLiteral("Changing")));
    ServerChange::start<BasePackage>(
        this,
        [phone = m_iphone, password, code = m_code](QObject* change, auto success, auto failure) {
            // Request and storing step work on copies of phone, password and code and never touch
            // this screen, so they can finish without it.
            ApiRequest::doResetPassword(change, phone, password, code, success, failure);
        },
        [phone = m_iphone, password](
            const BasePackage&) { SessionService::sharedInstance()->storeCredentials(phone, password); },
        [this, busy](const BasePackage&) {
            // The stack is fetched now and captured by itself, so the delayed return does not have
            // to reach it through this screen.
            JRHUDManager::sharedInstance()->succeeded(L(QStringLiteral("changed")), navigationController(),
                [stack = navigationController()] { stack->popToRootViewControllerAnimated(true); });
        },
        [busy](
            const ApiFailure& failure) { JRHUDManager::sharedInstance()->failed(failure.message()); });
}

// The add-device screen logs in with the new credentials before it checks a device.
void PassWordViewController::registerAccount(const QString& password)
{
    const JRHUDManager::BusyHold busy = JRHUDManager::sharedInstance()->busyOver(this, L(QStringLiteral("Registering")));
    ServerChange::start<BasePackage>(
        this,
        [phone = m_iphone, password](QObject* change, auto success, auto failure) {
            ApiRequest::doSetPassword(change, phone, password, success, failure);
        },
        {},
        [this, password, busy](const BasePackage&) {
            JRHUDManager::sharedInstance()->succeeded(L(QStringLiteral("Registered")));
            auto* addDevice = new AddDeviceViewController;
            // Phone and password are set before the push, so they are in place when the new screen
            // loads its view.
            addDevice->setIphone(m_iphone);
            addDevice->setPassWord(password);
            navigationController()->pushViewController(addDevice, true);
        },
        [busy](
            const ApiFailure& failure) { JRHUDManager::sharedInstance()->failed(failure.message()); });
}
