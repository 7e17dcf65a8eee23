/*
 * Builds the account and password form, fills it from stored credentials, and passes a login on to
 * SessionService. The login button, the register link and the password field's return key all lead
 * into login(), which tells them apart by the sender. Stored credentials are applied when the view
 * loads and again each time it is about to appear, so changes made on a pushed screen show up on
 * return. The outcome goes through the shared HUD and the current navigator, not through this
 * object.
 */
#include "app/LoginViewController.h"

#include "account/RegisterViewController.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "screenbase/AppNavigator.h"
#include "store/SessionService.h"
#include "widgets/JRHUDManager.h"
#include "widgets/Theme.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

constexpr double kValidationToastSeconds = 2.0;
const QColor kLinkColor(24, 133, 250);

QString storedAccount()
{
    // A missing value becomes an empty string, so the callers need a single test for nothing
    // stored.
    return SessionService::sharedInstance()->storedUserName().value_or(QString());
}

QString storedPassword()
{
    return SessionService::sharedInstance()->storedPassword().value_or(QString());
}

} // namespace

// The login screen draws its own top; the screens it opens (registration, reset) show their bar.
LoginViewController::LoginViewController(QObject* parent)
    : FCBaseController(parent)
{
    setPrefersNavigationBarHidden(true);
}

void LoginViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    const QSizeF screen = DeviceEnv::sharedInstance()->mainScreenSize();
    const int W = int(screen.width());
    const int H = int(screen.height());
    Theme::fillBackground(view(), QColor(230, 230, 230));

    const int headSize = qRound(0.26 * W);
    m_headImage = new QLabel(view());
    m_headImage->setGeometry((W - 94) / 2, qRound(0.12 * H), headSize, headSize);
    m_headImage->setPixmap(Images::named(QStringLiteral("登录头像"), QSize(headSize, headSize)));

    // Rows are stacked from the geometry of the one above: bottom() + 1 is the first free pixel,
    // followed by a gap of 20 here and of 1 between the two rows.
    QWidget* accountRow = addFieldRow(m_headImage->geometry().bottom() + 1 + 20, QStringLiteral("客户"),
        m_userNameField, L(QStringLiteral("Enter account")));
    QWidget* passwordRow = addFieldRow(accountRow->geometry().bottom() + 1 + 1, QStringLiteral("密码"), m_passwordField,
        L(QStringLiteral("Enter password")));
    // m_passwordField is set by addFieldRow through its reference parameter, so it can be used
    // only after that call.
    m_passwordField->setSecureTextEntry(true);
    connect(m_passwordField, &TextField::returnPressed, this, &LoginViewController::textFieldShouldReturn);

    const QRect passwordFrame = passwordRow->geometry();
    m_loginBtn = new ImageButton(view());
    m_loginBtn->setGeometry(17, passwordFrame.bottom() + 1 + 33, passwordFrame.width(), passwordFrame.height());
    m_loginBtn->setBackgroundImageNamed(QStringLiteral("测试"));
    m_loginBtn->setText(L(QStringLiteral("Log in")));
    m_loginBtn->setTitleColor(Qt::white);
    m_loginBtn->setTitleColor(Theme::pressedTitle, ImageButton::State::Highlighted);
    Theme::setPixelSize(m_loginBtn, 16);
    // The button passes itself as the sender; login() compares it with m_loginBtn to choose
    // between logging in and registering.
    connect(m_loginBtn, &ImageButton::clicked, this, [this] { login(m_loginBtn); });

    const int linksTop = m_loginBtn->geometry().bottom() + 1;
    m_registerBtn = addLinkButton(
        QRect(W - 120, linksTop, 100, passwordFrame.height()), L(QStringLiteral("Register")), Qt::AlignRight);
    connect(m_registerBtn, &ImageButton::clicked, this, [this] { login(m_registerBtn); });
    m_forgetBtn = addLinkButton(
        QRect(20, linksTop, 120, passwordFrame.height()), L(QStringLiteral("Forget password")), Qt::AlignLeft);
    connect(m_forgetBtn, &ImageButton::clicked, this, &LoginViewController::forget);

    // Shows a stored account even without a password, a case in which fillFromStoredCredentials
    // leaves the account field alone.
    m_userNameField->setText(storedAccount());
    fillFromStoredCredentials();
}

// Returns the row, so the next one can be placed beneath it, and hands the new text field back
// through the reference. The view owns the row, and the row owns its icon and field.
QWidget* LoginViewController::addFieldRow(int top, const QString& icon, TextField*& field, const QString& placeholder)
{
    const int W = int(DeviceEnv::sharedInstance()->mainScreenSize().width());
    auto* row = new QWidget(view());
    // Margins of 17 on both sides: a screen 400 wide gives a row of 366.
    row->setGeometry(17, top, W - 34, Theme::rowHeight);
    Theme::fillBackground(row, Qt::white);

    auto* iconView = new QLabel(row);
    iconView->setGeometry(20, 15, 20, 22);
    iconView->setPixmap(Images::named(icon, QSize(20, 22)));

    field = new TextField(row);
    field->setGeometry(60, 6, row->width() - 70, Theme::rowHeight - 6);
    field->setFrame(false);
    field->setPlaceholderText(placeholder);
    return row;
}

ImageButton* LoginViewController::addLinkButton(const QRect& frame, const QString& title, Qt::Alignment alignment)
{
    auto* button = new ImageButton(view());
    button->setGeometry(frame);
    button->setText(title);
    button->setContentAlignment(alignment);
    button->setTitleColor(kLinkColor);
    button->setTitleColor(Theme::pressedTitle, ImageButton::State::Highlighted);
    button->setAdjustsFontSizeToFitWidth(true);
    return button;
}

// The password is filled only together with a stored account; a forgotten password empties it.
void LoginViewController::fillFromStoredCredentials()
{
    const QString account = storedAccount();
    const QString password = storedPassword();
    // Three outcomes: with both values stored, both fields are overwritten; with no password, the
    // password field is emptied and the account text stays; with a password but no account,
    // neither field changes.
    if (!account.isEmpty() && !password.isEmpty()) {
        m_passwordField->setText(password);
        m_userNameField->setText(account);
    } else if (password.isEmpty()) {
        m_passwordField->clear();
    }
}

void LoginViewController::viewWillAppear(bool animated)
{
    FCBaseController::viewWillAppear(animated);
    // Runs on every appearance, so text typed before opening another screen is replaced if both
    // credentials are stored by then.
    fillFromStoredCredentials();
}

void LoginViewController::textFieldShouldReturn()
{
    login(m_loginBtn);
}

void LoginViewController::forget()
{
    endEditing();
    // The same screen serves registration and reset; both flags are set before the push, while
    // login() pushes it with neither.
    auto* reset = new RegisterViewController;
    reset->setIsPass(true);
    reset->setIsForget(true);
    navigationController()->pushViewController(reset, true);
}

void LoginViewController::login(QObject* sender)
{
    endEditing();
    // Any sender but the login button opens registration, before the fields are looked at, so they
    // may be empty.
    if (sender != m_loginBtn) {
        navigationController()->pushViewController(new RegisterViewController, true);
        return;
    }
    const QString account = m_userNameField->text();
    const QString password = m_passwordField->text();
    // Only emptiness is tested and the text is not trimmed: a password of spaces passes and is
    // sent as typed.
    if (account.isEmpty() || password.isEmpty()) {
        JRHUDManager::totastOnView(
            view(), L(QStringLiteral("Password and usename can not be null")), kValidationToastSeconds);
        return;
    }
    // The indicator goes on the navigation controller's view rather than this screen's own. The
    // returned hold is copied into both handlers, which keeps it alive as long as either of them
    // exists.
    sendLogin(account, password,
        JRHUDManager::sharedInstance()->busy(navigationController()->view(), L(QStringLiteral("Loging in"))));
}

// The handlers use only shared objects: the screen may be released while the request runs. They hold
// the indicator: a login or vehicle list refused as expired runs neither.
void LoginViewController::sendLogin(const QString& account, const QString& password, const JRHUDManager::BusyHold& busy)
{
    // qApp is given as the context object instead of this screen, since it lives as long as the
    // application does.
    SessionService::sharedInstance()->login(
        qApp, account, password,
        [busy] {
            JRHUDManager::sharedInstance()->succeeded(L(QStringLiteral("Logon success")), qApp, [] {
                if (AppNavigator* navigator = AppNavigator::current())
                    navigator->showContainer();
            });
        },
        [busy](const ApiFailure& failure) { JRHUDManager::sharedInstance()->failed(failure.message()); });
}

void LoginViewController::endEditing()
{
    // focusWidget() is null when no child has had the focus, in which case there is nothing to
    // clear.
    if (QWidget* focused = view()->focusWidget())
        focused->clearFocus();
}
