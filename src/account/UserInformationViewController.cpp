/*
 * Lays out three rows and a log-out button, and carries a name change from the tap to the server
 * and back. A tap caught by eventFilter opens the edit box through chengeName; the panel answers
 * through the two delegate methods, and an accepted name goes to sendName. Session and label take
 * the new name only after the server has confirmed it. m_box and m_alertView are guarded pointers,
 * since the box can disappear without this class being told.
 */
#include "account/UserInformationViewController.h"

#include "account/AccountRules.h"
#include "account/AccountWidgets.h"
#include "account/RegisterViewController.h"
#include "net/ApiRequest.h"
#include "net/TextLimits.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/Scheduler.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/FittingLabel.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "screenbase/AppNavigator.h"
#include "store/ServerChange.h"
#include "store/SessionService.h"
#include "store/TSystemConfig.h"
#include "widgets/JRHUDManager.h"
#include "widgets/MyPopBox.h"
#include "widgets/Theme.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>

namespace {

const QColor kValueGrey(205, 205, 205);
// Room below the panel for the keyboard: 217 + 187 + 44 points.
constexpr int kKeyboardRoom = 448;

// A missing user and a user without a name give the same empty result, which shownName turns into
// the row's text.
std::optional<QString> sessionName()
{
    const std::optional<LoginData>& user = TSystemConfig::sharedInstance()->user();
    return user ? user->name : std::nullopt;
}

// The account stays whole in the session; the row shows no more of it than of a name.
QString sessionAccount()
{
    const std::optional<LoginData>& user = TSystemConfig::sharedInstance()->user();
    return user ? TextLimits::cut(user->account, TextLimits::name) : QString();
}

// Reacts to the release of the left button, not the press. The type is tested first, because only
// then is the cast to QMouseEvent valid.
bool isTap(QEvent* event)
{
    return event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
}

} // namespace

UserInformationViewController::UserInformationViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void UserInformationViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    const int W = int(DeviceEnv::sharedInstance()->mainScreenSize().width());
    setTitle(L(QStringLiteral("Account info")));
    setGreyBackground();
    addSideMenuNavigationItem();
    addNavigationRightItemWithImage(QPixmap(), 34, 25);

    // The rows start 52 points apart, at 20, 72 and 124.
    m_user = addValueLabel(addRow(20, L(QStringLiteral("Name"))), AccountRules::shownName(sessionName()));
    // The filter sits on the value label, which begins 137 points from the left, so a tap on the
    // caption does not open the edit. The password row is watched as a whole.
    m_user->installEventFilter(this);
    m_accountLabel = addValueLabel(addRow(72, L(QStringLiteral("Account"))), sessionAccount());

    m_passwordRow = addRow(124, L(QStringLiteral("Change password")));
    auto* arrow = new QLabel(m_passwordRow);
    arrow->setGeometry(W - 30, 18, 9, 16);
    arrow->setPixmap(Images::named(QStringLiteral("行车记录_详情"), QSize(9, 16)));
    auto* dim = new QGraphicsOpacityEffect(arrow);
    dim->setOpacity(0.7);
    // The label takes ownership of the effect, so nothing has to delete it.
    arrow->setGraphicsEffect(dim);
    m_passwordRow->installEventFilter(this);

    m_exitBtn = AccountWidgets::wideButton(view(), QRect(17, 204, W - 34, 45), L(QStringLiteral("Log out")));
    connect(m_exitBtn, &ImageButton::clicked, this, &UserInformationViewController::confirmExit);
}

QWidget* UserInformationViewController::addRow(int top, const QString& caption)
{
    const int W = int(DeviceEnv::sharedInstance()->mainScreenSize().width());
    QWidget* row = AccountWidgets::whitePanel(view(), QRect(0, top, W, Theme::rowHeight));
    AccountWidgets::caption(row, QRect(17, 15, 120, 20), caption);
    return row;
}

// A name of up to 50 characters ends in "…" where the row ends, never cut mid-letter.
FittingLabel* UserInformationViewController::addValueLabel(QWidget* row, const QString& text)
{
    auto* label = new FittingLabel(FittingLabel::Fit::Elide, row);
    // The label fills the row from 137 to its right edge: 238 points in a row 375 wide.
    label->setGeometry(137, 18, row->width() - 137, 20);
    Theme::setPixelSize(label, 15);
    label->setStyleSheet(Theme::colorSheet(kValueGrey));
    // Without this a name containing tags, such as "<b>A</b>", would be rendered as rich text
    // instead of shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setText(text);
    return label;
}

bool UserInformationViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (isViewLoaded() && isTap(event)) {
        if (watched == m_user) {
            chengeName();
            // Returning true consumes the tap; everything not handled here goes on to the base
            // class.
            return true;
        }
        if (watched == m_passwordRow) {
            nextClick();
            return true;
        }
    }
    return FCBaseController::eventFilter(watched, event);
}

void UserInformationViewController::goBack()
{
    // Without a current navigator the call does nothing.
    if (AppNavigator* navigator = AppNavigator::current())
        navigator->openSideMenu();
}

void UserInformationViewController::chengeName()
{
    const QSizeF screen = DeviceEnv::sharedInstance()->mainScreenSize();
    MyPopBox* box = MyPopBox::defualPopBox();
    box->setStyle(MyPopBox::KeepsContentFrame);
    auto* panel = new AlertCell;
    // Keeps the panel above the keyboard. A screen 568 points high puts it at 568 - 448 = 120;
    // from 582 points upwards it stays at 134.
    const int y = qMin(134, int(screen.height()) - kKeyboardRoom);
    panel->setGeometry(qRound((screen.width() - AlertCell::kWidth) / 2), y, AlertCell::kWidth, AlertCell::kHeight);
    // Sends the panel's answers to ChengeYesFeedView and ChengeNoFeedView.
    panel->setDelegate(this);
    panel->nameText()->setSecureTextEntry(false);
    // The edit starts from the row's text. sendName writes a confirmed name back there, so the
    // next edit starts from the new name.
    panel->nameText()->setText(m_user->text());
    panel->title()->setText(L(QStringLiteral("Change name")));
    panel->yesBtn()->setText(L(QStringLiteral("Confirm")));
    panel->noBtn()->setText(L(QStringLiteral("Cancel")));
    // A previous box that is still up goes with its replacement.
    if (m_box)
        m_box->hidePopBox();
    // Assigned only after the old box was hidden; the other way round, the new box would be the
    // one hidden.
    m_box = box;
    m_alertView = panel;
    box->showView(panel);
    // The box shows on the next turn; the keyboard follows it.
    Scheduler::sharedInstance()->post([panel] { panel->nameText()->setFocus(); }, panel);
}

void UserInformationViewController::ChengeYesFeedView(const QString& text)
{
    // A name that is too long is answered with a message and closes the box as well, so nothing is
    // sent and the user has to open the edit again.
    if (!AccountRules::nameFits(text)) {
        JRHUDManager::totastOnView(view(), QStringLiteral("名称不能超过50位"));
        if (m_box)
            m_box->hidePopBox();
        return;
    }
    // The box closes before the request starts, so the busy display is not covered by it and the
    // name cannot be confirmed twice.
    if (m_box)
        m_box->hidePopBox();
    sendName(text);
}

void UserInformationViewController::ChengeNoFeedView()
{
    if (m_box)
        m_box->hidePopBox();
}

void UserInformationViewController::sendName(const QString& name)
{
    JRHUDManager* hud = JRHUDManager::sharedInstance();
    // Both outcome closures below capture this hold, so a copy lives as long as they do. As a
    // plain local it would end when this method returns, while the request is still running.
    const JRHUDManager::BusyHold busy = hud->busyOver(this, L(QStringLiteral("Changing")));
    // The first closure sends the request, the second records the confirmed name in the session,
    // and the last two report the outcome on screen. The second captures only the name, so it
    // needs nothing from this screen. After a failure both session and label keep the old name.
    ServerChange::start<BasePackage>(
        this,
        [name](QObject* change, auto success, auto failure) {
            ApiRequest::doSetUserInfo(change, name, QString(), QString(), success, failure);
        },
        [name](const BasePackage&) { TSystemConfig::sharedInstance()->setUserName(name); },
        [this, name, busy](const BasePackage&) {
            JRHUDManager::sharedInstance()->succeeded(L(QStringLiteral("changed")));
            m_user->setText(name);
        },
        [busy](
            const ApiFailure& failure) { JRHUDManager::sharedInstance()->failed(failure.message()); });
}

void UserInformationViewController::nextClick()
{
    auto* change = new RegisterViewController;
    // The register screen also serves the password change; the flag must be set before the push,
    // so that the screen is in that mode when it appears.
    change->setIsPass(true);
    navigationController()->pushViewController(change, true);
}

void UserInformationViewController::confirmExit()
{
    auto* alert = new AlertView(L(QStringLiteral("Are you sure to exit?")), QString(), L(QStringLiteral("Cancel")),
        { L(QStringLiteral("Confirm")) });
    connect(alert, &AlertView::buttonClicked, this, [this](int index) {
        // Index 1 is "Confirm", the first button in the list; any other answer leaves the user
        // logged in.
        if (index == 1)
            exitClick();
    });
    alert->show();
}

// The session service forgets the password and the push tags; the shell then releases every
// stack, this screen's among them, and shows the login screen.
void UserInformationViewController::exitClick()
{
    SessionService::sharedInstance()->logOut();
}
