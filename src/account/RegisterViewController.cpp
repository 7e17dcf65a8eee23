/*
 * Collects a phone number and an SMS code, has the server check them and then opens the password
 * screen. The code button runs senderCode(), which validates the number, requests a code and on
 * success starts a countdown that blocks the button. The next button runs nextClick(), which
 * validates both fields and asks the server; success passes through goMain() to pushNext(). Two
 * flags choose the flow: together they decide the title and whether the number comes from the
 * session, while m_isPass alone selects the SMS request and the mode of the password screen. They
 * must be set before the view loads.
 */
#include "account/RegisterViewController.h"

#include "account/AccountIndicator.h"
#include "account/AccountRules.h"
#include "account/AccountWidgets.h"
#include "account/PassWordViewController.h"
#include "net/ApiRequest.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "screenbase/StringValidate.h"
#include "store/TSystemConfig.h"
#include "widgets/ColorExtras.h"
#include "widgets/GCDTimer.h"
#include "widgets/JRHUDManager.h"
#include "widgets/Theme.h"

#include <QLabel>

namespace {

constexpr int kCountdownSeconds = 60;
const QColor kCodeButtonBlue(39, 154, 227);

// Idle: tappable and blue; counting: untappable and grey.
void showCodeButtonState(ImageButton* button, bool counting)
{
    button->setEnabled(!counting);
    button->setBackgroundImage(ColorExtras::getImageWithColor(counting ? Theme::gray : kCodeButtonBlue));
}

} // namespace

RegisterViewController::RegisterViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void RegisterViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    const int W = int(DeviceEnv::sharedInstance()->mainScreenSize().width());
    setGreyBackground();
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    buildNumberPanel(W);
    buildCodePanel(W);
    m_nextBtn = AccountWidgets::wideButton(view(), QRect(17, 163, W - 34, 45), L(QStringLiteral("Next step")));
    connect(m_nextBtn, &ImageButton::clicked, this, [this] { nextClick(m_nextBtn); });

    // The mode is fixed here: later changes of the flags no longer touch title or field.
    setTitle(L(AccountRules::registerTitleKey(m_isPass, m_isForget)));
    // In this mode the number belongs to the logged-in user and is shown, not asked for. Without a
    // user or a phone in the session the field is left empty.
    if (AccountRules::phoneFromSession(m_isPass, m_isForget)) {
        const std::optional<LoginData>& user = TSystemConfig::sharedInstance()->user();
        m_userNameField->setText(user && user->phone ? *user->phone : QString());
        m_userNameField->setReadOnly(true);
        // A read-only field can still take the focus, so that is switched off separately. The grey
        // text shows that the number is fixed.
        m_userNameField->setFocusPolicy(Qt::NoFocus);
        QPalette palette = m_userNameField->palette();
        palette.setColor(QPalette::Text, Theme::gray);
        m_userNameField->setPalette(palette);
        m_userNameField->setFont(Theme::font(17));
    } else if (m_isForget) {
        m_userNameField->setFont(Theme::font(17));
    }
}

void RegisterViewController::buildNumberPanel(int W)
{
    QWidget* panel = AccountWidgets::whitePanel(view(), QRect(0, 20, W, 50));
    QLabel* caption = AccountWidgets::caption(panel, QRect(17, 15, 60, 20), L(QStringLiteral("Mobile phone")));
    m_userNameField
        = AccountWidgets::field(panel, QRect(77, 3, W - 107, 44), L(QStringLiteral("Enter Mobile phone")), caption);
}

void RegisterViewController::buildCodePanel(int W)
{
    // The code panel and the button share one row. At W = 375 the panel is 251 wide and the button
    // gets the remaining 124; taking the rest instead of rounding 0.33 * W leaves no gap or
    // overlap.
    const int panelWidth = qRound(0.67 * W);
    QWidget* panel = AccountWidgets::whitePanel(view(), QRect(0, 72, panelWidth, 50));
    QLabel* caption = AccountWidgets::caption(panel, QRect(17, 15, 60, 20), L(QStringLiteral("Verification code")));
    m_codeField = AccountWidgets::field(
        panel, QRect(77, 3, panelWidth - 107, 44), L(QStringLiteral("Enter verification code")), caption);

    m_codeButton = new ImageButton(view());
    m_codeButton->setGeometry(panelWidth, 72, W - panelWidth, 50);
    m_codeButton->setText(L(QStringLiteral("Acquire verification code")));
    m_codeButton->setTitleColor(Qt::white);
    m_codeButton->setTitleColor(Theme::pressedTitle, ImageButton::State::Highlighted);
    m_codeButton->setFont(Theme::font(15));
    // The title changes between a long request text and the countdown, and both have to fit the
    // same narrow button.
    m_codeButton->setAdjustsFontSizeToFitWidth(true);
    showCodeButtonState(m_codeButton, false);
    connect(m_codeButton, &ImageButton::clicked, this, [this] { senderCode(m_codeButton); });
}

// The screen skips the base screen's appearance work: no page view is reported for it. Its stack
// shows the bar that the login screen hides, as every screen that does not ask otherwise.
void RegisterViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
}

void RegisterViewController::endEditing()
{
    if (QWidget* focused = view()->focusWidget())
        focused->clearFocus();
}

// Checks the phone number, not the code: it is the condition for requesting a code and the first
// half of the check in nextClick(). The validator returns a message on failure and nothing on
// success, hence the negated result.
bool RegisterViewController::validateCode()
{
    endEditing();
    const std::optional<QString> message = StringValidate::validatePhoneNumber(m_userNameField->text());
    if (message)
        AccountIndicator::showValidation(*message);
    return !message;
}

// The counterpart for the SMS code, checked locally for its form; whether it is the right code is
// for the server to say in nextClick().
bool RegisterViewController::validate()
{
    const std::optional<QString> message = StringValidate::validateUserVerifyCode(m_codeField->text());
    if (message)
        AccountIndicator::showValidation(*message);
    return !message;
}

void RegisterViewController::senderCode(QObject*)
{
    if (!validateCode())
        return;
    // Both callbacks capture a copy, so the hold lasts beyond this function until they are
    // released.
    const JRHUDManager::BusyHold busy = JRHUDManager::sharedInstance()->busyOver(this, L(QStringLiteral("Issuing")));
    auto success = [this, busy](const StringPackage&) {
        JRHUDManager::sharedInstance()->succeeded(L(QStringLiteral("Request issued,Please check SMS.")));
        // The countdown starts only once the server has accepted the request, so after a failure
        // the button stays enabled and the user can try again at once.
        startCountdown();
    };
    auto failure = [busy](const ApiFailure& failure) { JRHUDManager::sharedInstance()->failed(failure.message()); };
    // m_isForget is not consulted here or in pushNext(), so the forgotten-password flow needs
    // m_isPass set as well.
    if (m_isPass)
        ApiRequest::doSendForgetValidCode(this, m_userNameField->text(), success, failure);
    else
        ApiRequest::doVerifyCode(this, m_userNameField->text(), success, failure);
}

// The countdown outlives the screen: it reports to the button alone, and only while the button lives.
void RegisterViewController::startCountdown()
{
    // While disabled, the button cannot be tapped to start a second countdown; the timer's final
    // call enables it again.
    showCodeButtonState(m_codeButton, true);
    m_forgotCaptchaTimer
        = GCDTimer::startDCDTimerBlock(m_codeButton, [button = m_codeButton](bool finished, const QString& text) {
              if (!finished) {
                  button->setText(AccountRules::countdownTitle(text));
                  return;
              }
              // The last call has to restore both the title and the state, since the earlier ones
              // replaced the title and the button has been grey since the start.
              button->setText(L(QStringLiteral("Acquire verification code")));
              showCodeButtonState(button, false);
          });
    m_forgotCaptchaTimer->setTimeout(kCountdownSeconds);
}

void RegisterViewController::nextClick(QObject* sender)
{
    // The log-in button from readInit() passes itself as sender and ends up here, leaving the flow
    // without any validation.
    if (sender != m_nextBtn) {
        if (NavigationController* stack = navigationController())
            stack->popToRootViewControllerAnimated(true);
        return;
    }
    // The number is checked first and a failure stops there, so the user sees one message at a
    // time.
    if (!validateCode() || !validate())
        return;
    const JRHUDManager::BusyHold busy = JRHUDManager::sharedInstance()->busyOver(this, L(QStringLiteral("Verifying")));
    ApiRequest::doCheckVerifyCode(
        this, m_userNameField->text(), m_codeField->text(), [this, busy](const StringPackage&) { goMain(); },
        [busy](const ApiFailure& failure) { JRHUDManager::sharedInstance()->failed(failure.message()); });
}

void RegisterViewController::goMain()
{
    // The push is handed over as a callback, so it follows the success message instead of
    // replacing the screen beneath it right away.
    JRHUDManager::sharedInstance()->succeeded(L(QStringLiteral("Validation success")), this, [this] { pushNext(); });
}

void RegisterViewController::pushNext()
{
    auto* password = new PassWordViewController;
    // Set before the push: the password screen picks its button title from the mode when its view
    // loads, and later sends the number, and for a reset the code, to the server.
    password->setIsPass(m_isPass);
    password->setIphone(m_userNameField->text());
    password->setCode(m_codeField->text());
    navigationController()->pushViewController(password, true);
}

// Places everything relative to m_nextBtn, so it can only run after viewDidLoad() has created that
// button.
void RegisterViewController::readInit()
{
    const QSizeF screen = DeviceEnv::sharedInstance()->mainScreenSize();
    const int W = int(screen.width());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. The button at y 163
    // with height 45 has bottom 207, so the first free row is 208.
    const int below = m_nextBtn->geometry().bottom() + 1;

    m_readBtn = new ImageButton(view());
    m_readBtn->setGeometry(15, below + 8, 44, 44);
    m_readBtn->setImageNamed(QStringLiteral("注册_无沟"));
    m_readBtn->setImageNamed(QStringLiteral("注册_沟"), ImageButton::State::Selected);
    connect(m_readBtn, &ImageButton::clicked, this, [this] { readClick(m_readBtn); });

    m_readLabel = new QLabel(view());
    m_readLabel->setGeometry(49, m_readBtn->y() + 8, 100, 30);
    m_readLabel->setFont(Theme::font(14));
    m_readLabel->setStyleSheet(QStringLiteral("color: rgb(90, 90, 90);"));
    m_readLabel->setText(L(QStringLiteral("Read and agreed")));

    m_protocolBtn = new ImageButton(view());
    // right() + 1 puts the button directly after the label: 49 + 100 = 149.
    m_protocolBtn->setGeometry(m_readLabel->geometry().right() + 1, below + 24, qRound(0.47 * W), 14);
    m_protocolBtn->setImageNamed(QStringLiteral("协议"));
    connect(m_protocolBtn, &ImageButton::clicked, this, [this] { readClick(m_protocolBtn); });

    m_loginBtn = new ImageButton(view());
    m_loginBtn->setGeometry(qRound(0.26 * W), below + qRound(0.2 * screen.height()), qRound(0.48 * W), 50);
    m_loginBtn->setBackgroundImageNamed(QStringLiteral("注册登录_界面"));
    m_loginBtn->setText(L(QStringLiteral("Log in")));
    m_loginBtn->setTitleColor(Qt::black);
    m_loginBtn->setFont(Theme::font(16));
    connect(m_loginBtn, &ImageButton::clicked, this, [this] { nextClick(m_loginBtn); });

    // Qt leaves a child hidden when it is added to a parent that is already visible, so each
    // widget has to be shown explicitly.
    for (QWidget* widget : { static_cast<QWidget*>(m_readBtn), static_cast<QWidget*>(m_readLabel),
             static_cast<QWidget*>(m_protocolBtn), static_cast<QWidget*>(m_loginBtn) })
        widget->show();
}

void RegisterViewController::readClick(QObject* sender)
{
    // Only the check box toggles. The protocol button is connected here too, but its tap changes
    // nothing.
    if (sender == m_readBtn)
        m_readBtn->setSelected(!m_readBtn->isSelected());
}
