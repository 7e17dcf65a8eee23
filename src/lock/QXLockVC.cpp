/*
 * Runs the pattern lock as a presented screen: a shared entry point builds and configures the
 * lock, and the grid's reports then decide whether a pattern is stored, compared or drawn again.
 * The static show calls go through lockVC, which has the title, type and blocks set before the
 * view loads; viewDidLoad hands them to the widgets and installs the blocks through which the grid
 * calls back. Patterns and attempts are kept under the stored user name, so a wrong drawing and a
 * wrong login password use up the same count. Success blocks run as the last step, since they may
 * close the lock.
 */
#include "lock/QXLockVC.h"

#include "lock/CoreArchive.h"
#include "lock/LockAttempts.h"
#include "lock/LockTexts.h"
#include "lock/QXLockLabel.h"
#include "lock/QXLockMainView.h"
#include "lock/QXLockNavVC.h"
#include "lock/QXLockView.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/Scheduler.h"
#include "platform/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "store/SessionService.h"
#include "store/StorageKeys.h"
#include "widgets/JRHUDManager.h"
#include "widgets/MyPopBox.h"
#include "widgets/PasswordPrompt.h"
#include "widgets/Theme.h"

#include <QLabel>

const QColor QXLockVC::kBackgroundColor(13, 52, 89);

namespace {

constexpr int kBarItemMinWidth = 44;
constexpr int kBarItemMaxWidth = 90;
constexpr int kBarItemHeight = 25;
constexpr double kIncorrectPasswordSeconds = 2.0;

void removeShowText()
{
    UserDefaults::sharedInstance()->remove(StorageKeys::showText);
    UserDefaults::sharedInstance()->synchronize();
}

} // namespace

QXLockVC::QXLockVC(QObject* parent)
    : ViewController(parent)
{
}

// The key for both the stored pattern and the attempt count, read anew on each call, so a change
// of the stored user takes effect at the next use.
QString QXLockVC::userName()
{
    return SessionService::sharedInstance()->storedUserName().value_or(QString());
}

bool QXLockVC::hasPwd()
{
    return CoreArchive::hasStr(userName());
}

// Configured before the stack is built, since building it loads the screen's view. The lock goes
// over anything already presented, and the pop-ups, sheets and alerts standing on the window close
// unanswered, so that nothing on screen can keep it away or act behind it.
QXLockVC* QXLockVC::lockVC(ViewController* presenter, const std::function<void(QXLockVC*)>& configure)
{
    if (!presenter)
        return nullptr;
    auto* lock = new QXLockVC;
    // "Show Text" is meant for the one lock the settings open next: taken here, no later lock (the
    // shell's own over it) sees it and offers "Back".
    lock->m_showText = UserDefaults::sharedInstance()->boolValue(StorageKeys::showText);
    removeShowText();
    // m_showText has to be set by now: configure calls setType, which picks the first message from
    // the type and that flag.
    configure(lock);
    if (Window* window = Window::keyWindow())
        window->closeOverlays();
    ViewController* host = presenter;
    while (host->presentedViewController())
        host = host->presentedViewController();
    host->presentViewController(new QXLockNavVC(lock), true);
    return lock;
}

QXLockVC* QXLockVC::showSettingLockVCInVC(ViewController* presenter, SuccessBlock successBlock)
{
    // The lambda captures by reference, which holds because lockVC runs configure before it
    // returns; the block itself is moved into the lock and outlives this call.
    return lockVC(presenter, [&](QXLockVC* lock) {
        lock->setTitle(L(QStringLiteral("Draw Pattern")));
        lock->setType(QXLockView::Set);
        lock->m_successBlock = std::move(successBlock);
    });
}

QXLockVC* QXLockVC::showVerifyLockVCInVC(
    ViewController* presenter, ForgetPwdBlock forgetPwdBlock, SuccessBlock successBlock)
{
    return lockVC(presenter, [&](QXLockVC* lock) {
        lock->setTitle(L(QStringLiteral("Pattern")));
        lock->setType(QXLockView::Verify);
        lock->m_successBlock = std::move(successBlock);
        lock->m_forgetPwdBlock = std::move(forgetPwdBlock);
    });
}

QXLockVC* QXLockVC::showModifyLockVCInVC(ViewController* presenter, SuccessBlock successBlock)
{
    return lockVC(presenter, [&](QXLockVC* lock) {
        lock->setTitle(L(QStringLiteral("Change password")));
        lock->setType(QXLockView::Modify);
        lock->m_successBlock = std::move(successBlock);
    });
}

void QXLockVC::dismiss(double delay)
{
    Scheduler::sharedInstance()->after(delay, this, [this] { dismissViewControllerAnimated(true); });
}

// Updates the stored type and message, not the widgets: dataTransfer hands both over in
// viewDidLoad, so the type must be set before the view loads.
void QXLockVC::setType(int type)
{
    m_type = type;
    labelWithType();
}

void QXLockVC::labelWithType()
{
    m_msg = L(LockTexts::messageForType(m_type, m_showText));
}

QXLockMainView* QXLockVC::mainView() const
{
    return m_mainView;
}

MyPopBox* QXLockVC::box() const
{
    return m_box;
}

// Null until loadView has run and again once the main view is destroyed, as m_mainView is a
// QPointer; the same goes for the three accessors below.
QXLockLabel* QXLockVC::label() const
{
    return m_mainView ? m_mainView->label() : nullptr;
}

QXLockView* QXLockVC::lockView() const
{
    return m_mainView ? m_mainView->lockView() : nullptr;
}

QAbstractButton* QXLockVC::forgetBtn() const
{
    return m_mainView ? m_mainView->forgetBtn() : nullptr;
}

QAbstractButton* QXLockVC::modifyBtn() const
{
    return m_mainView ? m_mainView->modifyBtn() : nullptr;
}

bool QXLockVC::canGoBack()
{
    return navigationItem()->leftItem() != nullptr;
}

void QXLockVC::loadView()
{
    m_mainView = new QXLockMainView;
    connect(m_mainView, &QXLockMainView::forgetPwdTapped, this, [this] { forgetPwdAction(); });
    connect(m_mainView, &QXLockMainView::logoutTapped, this, [this] { modifyPwdAction(); });
    setView(m_mainView);
}

// vcPrepare comes first since it may delete the logout button, hence the null checks on modifyBtn
// below. dataTransfer has to precede showLockedOut, whose warning would otherwise be overwritten
// by the normal message.
void QXLockVC::viewDidLoad()
{
    vcPrepare();
    dataTransfer();
    installGridEvents();
    forgetBtn()->setText(L(QStringLiteral("Forgot Pattern")));
    if (modifyBtn())
        modifyBtn()->setText(L(QStringLiteral("Logout")));
    const bool stored = hasPwd();
    forgetBtn()->setVisible(stored);
    if (modifyBtn())
        modifyBtn()->setVisible(stored);
    m_number = LockAttempts::left(userName());
    // Setting a new pattern needs no attempts left: patternSet resets the count when the new
    // pattern is stored.
    if (m_type != QXLockView::Set && m_number <= 0)
        showLockedOut();
}

void QXLockVC::vcPrepare()
{
    m_mainView->setAutoFillBackground(true);
    m_mainView->setPalette(QPalette(kBackgroundColor));
    navigationItem()->setRightItem(nullptr);
    m_modifyCurrentTitle = L(QStringLiteral("Draw Original Pattern"));
    // The shell's lock has no way back: only the pattern, the login password or a log-out pass it.
    if (m_type != QXLockView::Verify || m_showText)
        navigationItem()->setLeftItem(makeBarItem(L(QStringLiteral("Back")), Qt::AlignLeft, [this] { dismiss(); }));
    // Deleting the widget clears the main view's QPointer to it, so modifyBtn returns null from
    // here on instead of a dangling pointer.
    if (!hasPwd())
        delete modifyBtn();
}

void QXLockVC::dataTransfer()
{
    label()->showNormalMsg(m_msg);
    lockView()->setType(m_type);
}

void QXLockVC::installGridEvents()
{
    // Builds a block that looks its text up when the event fires, not when it is installed. The
    // captured key is a bare pointer, so pass string literals, which outlive the block.
    const auto normal = [this](const char* key) {
        return [this, key] { label()->showNormalMsg(L(QString::fromLatin1(key))); };
    };
    QXLockView::Blocks blocks;
    blocks.setPWBeginBlock = normal("Draw Your Pattern");
    blocks.setPWConfirmlock = normal("Draw Pattern Again");
    blocks.setPWSErrorLengthTooShortBlock
        = [this](unsigned) { label()->showWarnMsg(L(QStringLiteral("At least 4 points required."))); };
    blocks.setPWFirstRightBlock = normal("Draw Pattern Again");
    blocks.setPWSErrorTwiceDiffBlock = [this](const QString&, const QString&) {
        label()->showWarnMsg(L(QStringLiteral("Not match.Please draw it again.")));
        showResetItem();
    };
    // Reached from Set and from the second half of Modify alike, since both end in the grid's
    // two-pass entry.
    blocks.setPWTwiceSameBlock = [this](const QString& pattern) { patternSet(pattern); };
    blocks.verifyPWBeginBlock = normal("Draw Your Pattern");
    blocks.verifyPwdBlock = [this](const QString& pattern) { return comparePattern(pattern); };
    // Reads the member at each touch, so the prompt changes once comparePattern has accepted the
    // old pattern.
    blocks.modifyPwdBlock = [this] { label()->showNormalMsg(m_modifyCurrentTitle); };
    lockView()->setBlocks(std::move(blocks));
}

// No attempt left from an earlier lock screen: only "Forgot Pattern" and "Logout" remain.
void QXLockVC::showLockedOut()
{
    label()->showWarnMsg(L(LockTexts::attemptWarning(0)));
    lockView()->setEnabled(false);
}

QWidget* QXLockVC::makeBarItem(const QString& title, Qt::Alignment alignment, const std::function<void()>& action)
{
    auto* button = new ImageButton;
    const QFont font = Theme::font(17);
    button->setFont(font);
    // As wide as the title needs, so the screen's title keeps the middle of the bar.
    const int textWidth = QFontMetrics(font).horizontalAdvance(title) + 8;
    // Text width plus 8, held within 44 to 90: a title 30 wide gives 38 and becomes 44, one 100
    // wide gives 108 and becomes 90 with its font shrunk to fit.
    button->resize(qBound(kBarItemMinWidth, textWidth, kBarItemMaxWidth), kBarItemHeight);
    button->setText(title);
    button->setTitleColor(Qt::white);
    button->setTitleColor(QColor(255, 255, 255, 128), ImageButton::State::Highlighted);
    button->setAdjustsFontSizeToFitWidth(true);
    button->setContentAlignment(alignment);
    connect(button, &QAbstractButton::clicked, this, action);
    return button;
}

void QXLockVC::showResetItem()
{
    if (!navigationItem()->rightItem())
        navigationItem()->setRightItem(makeBarItem(L(QStringLiteral("Reset")), Qt::AlignRight, [this] { setPwdReset(); }));
}

// Drops the first pattern held by the grid, so the next drawing counts as a first pass again, and
// takes the button away until another mismatch.
void QXLockVC::setPwdReset()
{
    label()->showNormalMsg(L(QStringLiteral("Draw Your Pattern")));
    navigationItem()->setRightItem(nullptr);
    lockView()->resetPwd();
}

// The bar's items stay usable; the screen takes no more drawings.
void QXLockVC::patternSet(const QString& pattern)
{
    label()->showNormalMsg(L(QStringLiteral("Setting Is Successful")));
    CoreArchive::setStr(pattern, userName());
    LockAttempts::reset(userName());
    m_mainView->setEnabled(false);
    if (m_successBlock)
        m_successBlock(this, pattern);
}

// Returns the verdict to the grid, which in Modify uses true to switch from checking the old
// pattern to entering a new one. That is why a match in Modify keeps the grid enabled and leaves
// the success block to patternSet, while in Verify it disables the screen and runs the block here.
bool QXLockVC::comparePattern(const QString& pattern)
{
    const QString user = userName();
    if (CoreArchive::strForKey(user) == pattern) {
        LockAttempts::reset(user);
        m_number = LockAttempts::left(user);
        forgetBtn()->hide();
        if (modifyBtn())
            modifyBtn()->hide();
        label()->showNormalMsg(L(QStringLiteral("Unlocking Is Successful")));
        if (m_type == QXLockView::Modify) {
            m_modifyCurrentTitle = L(QStringLiteral("Draw Your Pattern"));
            label()->showNormalMsg(m_modifyCurrentTitle);
        } else {
            m_mainView->setEnabled(false);
            if (m_successBlock)
                m_successBlock(this, pattern);
        }
        return true;
    }
    // The warning is chosen from the value fail returns, while the cut-off uses a fresh count:
    // when left reports 0 after this drawing, the grid stops taking input.
    const int before = LockAttempts::fail(user);
    m_number = LockAttempts::left(user);
    label()->showWarnMsg(L(LockTexts::attemptWarning(before)));
    if (m_number <= 0)
        lockView()->setEnabled(false);
    return false;
}

void QXLockVC::forgetPwdAction()
{
    m_box = MyPopBox::defualPopBox();
    m_box->setStyle(MyPopBox::KeepsContentFrame);
    // On the lock's view, so that the box stands on the lock's own layer above it.
    auto* alertView = new AlertCell(view());
    alertView->setDelegate(this);
    alertView->setGeometry(PasswordPrompt::panelFrame(DeviceEnv::sharedInstance()->mainScreenSize()));
    alertView->title()->setText(L(QStringLiteral("Enter login password")));
    alertView->yesBtn()->setText(L(QStringLiteral("Confirm")));
    alertView->noBtn()->setText(L(QStringLiteral("Cancel")));
    m_box->showView(alertView);
    if (m_forgetPwdBlock)
        m_forgetPwdBlock();
}

// An empty answer leaves the prompt standing; any other closes it first. A wrong password uses up
// an attempt as a wrong pattern does, so the password cannot be guessed here without end: once none
// is left the session ends.
void QXLockVC::ChengeYesFeedView(const QString& text)
{
    if (text.isEmpty())
        return;
    ChengeNoFeedView();
    // The attempts are restored before the setting lock opens. The old pattern stays stored until
    // a new one is confirmed, so going back from that lock leaves it in force.
    if (SessionService::sharedInstance()->storedPassword() == text) {
        LockAttempts::reset(userName());
        replaceForgottenPattern();
        return;
    }
    LockAttempts::fail(userName());
    m_number = LockAttempts::left(userName());
    if (m_number <= 0) {
        logOut();
        return;
    }
    JRHUDManager::totastOnView(view(), L(QStringLiteral("Incorrect password")), kIncorrectPasswordSeconds);
    label()->showWarnMsg(L(LockTexts::passwordWarning(m_number)));
}

void QXLockVC::ChengeNoFeedView()
{
    if (m_box)
        m_box->hidePopBox();
}

// The new pattern closes both lock screens; this one's own success does not run.
void QXLockVC::replaceForgottenPattern()
{
    // patternSet has stored the new pattern before this block runs. The setting lock goes first,
    // without animation, and its completion then closes this one beneath it.
    showSettingLockVCInVC(this, [this](QXLockVC* setLock, const QString&) {
        setLock->dismissViewControllerAnimated(false, [this] { dismiss(); });
    });
}

void QXLockVC::modifyPwdAction()
{
    auto* alert = new AlertView(L(QStringLiteral("Tip")), L(QStringLiteral("Are you sure to relogin？")),
        L(QStringLiteral("Cancel")), {L(QStringLiteral("Confirm"))}, this);
    connect(alert, &AlertView::buttonClicked, this, [this](int index) {
        if (index != 0)
            logOut();
    });
    alert->show();
}

void QXLockVC::logOut()
{
    dismiss();
    SessionService::sharedInstance()->logOut();
}

// lockVC removed the flag on opening; removing it again drops one set while this lock was showing.
void QXLockVC::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    removeShowText();
}
