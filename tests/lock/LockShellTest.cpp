// The shell asks for the pattern after the silent login at start and on every return to the
// foreground; the lock's log-out and forgotten pattern end where the shell shows them.

#include "app/AppShellFixture.h"

#include "LockFixture.h"
#include "account/BackgroundImages.h"
#include "account/ChooseBackgroundController.h"
#include "account/UserInformationViewController.h"
#include "app/LoginViewController.h"
#include "devices/OperationSelectView.h"
#include "lock/LockAttempts.h"
#include "lock/QXLockNavVC.h"
#include "platform/DeviceEnv.h"
#include "platform/PushClient.h"
#include "platform/ui/AlertView.h"
#include "store/CheckVersion.h"
#include "store/SessionService.h"
#include "widgets/HVProgressHUD.h"
#include "widgets/JRHUDManager.h"
#include "widgets/PopOperationView.h"
#include "widgets/SOSSettingPickTimeView.h"
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>

namespace {

// Runs the app shell with the demo account and checks when a lock comes up, what it covers and
// where a log-out or a forgotten pattern leads. A typical test calls launchLocked, finds the lock
// with topLock, unlocks by drawing kPattern and waiting out the half-second close, then plays a
// return to the foreground to bring up a new lock. Attempts belong to the account, so they last
// from one lock to the next. What covers what is judged by the widget found at a point and by the
// order of the window's children.
const QString kAccount = DemoWorld::demoAccount;
const QString kPassword = QStringLiteral("123456");

// Keeps no state of its own; it adds the steps the tests share for starting locked, finding the
// lock and coming back from the background.
class LockShellTest : public AppShellFixture
{
protected:
    // Started with stored credentials and a pattern: the silent login leads to the container.
    void launchLocked()
    {
        setGuideSeen();
        storeCredentials(kAccount, kPassword);
        // Credentials and pattern are both stored before the launch, as the silent login and the
        // lock after it depend on them. The account name is the key of the pattern.
        SecureStore::sharedInstance()->setText(kAccount, kPattern);
        launch();
        // The login ends asynchronously, and the drawer as root is the sign that it is done. The
        // posted work after it lets the lock come up.
        ASSERT_TRUE(waitUntil([this] { return rootAs<DrawerController>() != nullptr; }));
        runPostedWorkAndDeletions();
    }

    // The lock on top of everything the container presents, if any.
    QXLockVC* topLock() const
    {
        // Follows the presented controllers to the last one. The result is null when the root is
        // not the drawer, when nothing is presented or when the last one is not a lock stack, so
        // null does not rule out a lock further down.
        ViewController* top = rootAs<DrawerController>();
        while (top && top->presentedViewController())
            top = top->presentedViewController();
        auto* stack = qobject_cast<QXLockNavVC*>(top);
        return stack ? qobject_cast<QXLockVC*>(stack->topViewController()) : nullptr;
    }

    void returnToTheForeground()
    {
        // The three calls keep the order of a real trip to the background and back. The posted
        // work then lets the lock come up and deletes what it replaced.
        m_delegate->applicationDidEnterBackground();
        m_delegate->applicationWillEnterForeground();
        m_delegate->applicationDidBecomeActive();
        runPostedWorkAndDeletions();
    }

    // A log-out from the lock: the login screen is the root, the password is gone, the pattern kept.
    NavigationController* expectLoggedOutKeepingThePattern()
    {
        manualClock()->advance(0);
        runPostedWorkAndDeletions();
        auto* login = rootAs<NavigationController>();
        EXPECT_NE(login, nullptr);
        // EXPECT_NE does not leave the function, so it returns here by hand before the null
        // controller would be used.
        if (!login)
            return nullptr;
        EXPECT_NE(qobject_cast<LoginViewController*>(login->topViewController()), nullptr);
        EXPECT_FALSE(SecureStore::sharedInstance()->text(StorageKeys::password));
        EXPECT_EQ(SecureStore::sharedInstance()->text(kAccount), kPattern);
        return login;
    }
};

TEST_F(LockShellTest, StartUpAsksForThePatternAndTheRightOneOpensHome)
{
    launchLocked();
    QPointer<QXLockVC> lock = topLock();
    // The assertion comes before the lock is used, as topLock gives null when no lock came up.
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->type(), QXLockView::Verify);
    EXPECT_FALSE(lock->canGoBack());

    drawPattern(lock->lockView(), kPattern);
    // The lock stays for half a second after the right pattern, so home is free only once the
    // clock has moved that far.
    manualClock()->advance(0.5);
    runPostedWorkAndDeletions();
    EXPECT_EQ(rootAs<DrawerController>()->presentedViewController(), nullptr);
}

TEST_F(LockShellTest, ALoginFromTheLoginScreenIsNotAskedButTheReturnToTheForegroundIs)
{
    // No credentials are stored, so no silent login takes place and the explicit one below is the
    // login under test.
    setGuideSeen();
    launch();
    SecureStore::sharedInstance()->setText(kAccount, kPattern);
    bool done = false;
    SessionService::sharedInstance()->login(
        qApp, kAccount, kPassword, [&] { done = true; }, [&](const ApiFailure&) {});
    ASSERT_TRUE(waitUntil([&] { return done; }));
    // The login went straight to the service, so the test itself tells the shell to move on. No
    // lock may come with that step, although a pattern is stored.
    m_delegate->showController(0);
    EXPECT_EQ(topLock(), nullptr);

    returnToTheForeground();
    ASSERT_NE(topLock(), nullptr);
    EXPECT_EQ(topLock()->type(), QXLockView::Verify);
}

// The return to the foreground brings no fresh attempts, neither with the lock still up nor with
// a new one.
TEST_F(LockShellTest, ReturningToTheForegroundGrantsNoFreshAttempts)
{
    launchLocked();
    QPointer<QXLockVC> lock = topLock();
    drawPattern(lock->lockView(), QStringLiteral("0124"));
    drawPattern(lock->lockView(), QStringLiteral("0124"));

    returnToTheForeground();
    // The shell's own lock is still up, so the return puts no second one over it and leaves its
    // number at 5 - 2 = 3.
    EXPECT_EQ(topLock(), lock);
    EXPECT_EQ(lock->number(), 3);

    QPointer<QXLockVC> first(lock);
    lock->dismissViewControllerAnimated(false);
    runPostedWorkAndDeletions();
    // Only a deleted screen proves the point: the 3 read below then comes from a new lock and not
    // from the old one.
    ASSERT_FALSE(first);
    returnToTheForeground();
    ASSERT_NE(topLock(), nullptr);
    EXPECT_EQ(topLock()->number(), 3);
    // The third failure is counted on from the earlier two, so the warning says 2 left and not 4.
    drawPattern(topLock()->lockView(), QStringLiteral("0124"));
    EXPECT_EQ(topLock()->label()->text(), L(QStringLiteral("Invalid Password.2 attempt(s) left.")));
}

TEST_F(LockShellTest, TheLockGoesOverWhateverTheContainerAlreadyPresents)
{
    launchLocked();
    drawPattern(topLock()->lockView(), kPattern);
    manualClock()->advance(0.5);
    runPostedWorkAndDeletions();

    // A bare controller stands for any screen the container may be showing. The lock has to be
    // presented from it, as the drawer is already presenting.
    auto* other = new NavigationController(new ViewController);
    rootAs<DrawerController>()->presentViewController(other, false);
    returnToTheForeground();
    ASSERT_NE(topLock(), nullptr);
    EXPECT_EQ(other->presentedViewController(), topLock()->navigationController());

    // A lock the settings opened can be left with "Back", so the shell's own goes over it.
    drawPattern(topLock()->lockView(), kPattern);
    manualClock()->advance(0.5);
    runPostedWorkAndDeletions();
    QXLockVC* modify = QXLockVC::showModifyLockVCInVC(other, {});
    returnToTheForeground();
    ASSERT_NE(topLock(), modify);
    // The modify screen stays where it is and presents the shell's lock, so the user gets back to
    // it after unlocking.
    EXPECT_EQ(modify->presentedViewController(), topLock()->navigationController());
    EXPECT_FALSE(topLock()->canGoBack());
}

// The settings' verify screen offers "Back"; the shell's lock that comes over it on the return to
// the foreground does not.
TEST_F(LockShellTest, TheReturnToTheForegroundOverTheSettingsVerifyScreenOffersNoWayBack)
{
    launchLocked();
    drawPattern(topLock()->lockView(), kPattern);
    manualClock()->advance(0.5);
    runPostedWorkAndDeletions();
    // The settings' screen uses the flag up as it opens. The shell's lock that comes later finds
    // none, so it has no Back and shows the plain prompt.
    UserDefaults::sharedInstance()->setBool(StorageKeys::showText, true);
    QXLockVC* settingsLock = QXLockVC::showVerifyLockVCInVC(rootAs<DrawerController>(), {}, {});
    ASSERT_TRUE(settingsLock->canGoBack());

    returnToTheForeground();
    QXLockVC* shellLock = topLock();
    ASSERT_NE(shellLock, settingsLock);
    EXPECT_FALSE(shellLock->canGoBack());
    EXPECT_EQ(shellLock->label()->text(), L(QStringLiteral("Draw Your Pattern")));
}

TEST_F(LockShellTest, LogoutOnTheLockShowsTheLoginScreenAndKeepsThePattern)
{
    launchLocked();
    PushClient::sharedInstance()->setTags({DemoWorld::carImei});
    QPointer<QXLockVC> lock = topLock();
    lock->modifyBtn()->click();
    AlertView::current()->clickButtonAtIndex(1);

    NavigationController* login = expectLoggedOutKeepingThePattern();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(PushClient::sharedInstance()->tags(), QSet<QString>());
    // The lock must have gone with the container and not have moved over to the login screen.
    EXPECT_EQ(login->presentedViewController(), nullptr);

    // Logging in again with the password gives the full five attempts.
    for (int i = 0; i < 5; ++i)
        LockAttempts::fail(kAccount);
    bool done = false;
    SessionService::sharedInstance()->login(
        qApp, kAccount, kPassword, [&] { done = true; }, [&](const ApiFailure&) {});
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(LockAttempts::left(kAccount), 5);
}

TEST_F(LockShellTest, AForgottenPatternIsReplacedAfterTheLoginPasswordAndHomeShows)
{
    launchLocked();
    QPointer<QXLockVC> lock = topLock();
    lock->forgetBtn()->click();
    processPostedEvents();
    ASSERT_TRUE(lock->box());
    auto* panel = qobject_cast<AlertCell*>(lock->box()->content());
    panel->nameText()->setText(kPassword);
    panel->yesBtn()->click();

    // The set screen is presented over the verify screen, so topLock now finds a different lock
    // from the one held above.
    QXLockVC* set = topLock();
    ASSERT_NE(set, lock);
    EXPECT_EQ(set->type(), QXLockView::Set);
    drawPattern(set->lockView(), QStringLiteral("6784"));
    drawPattern(set->lockView(), QStringLiteral("6784"));
    // Both locks leave without the half-second wait, so the drawer presents nothing any more.
    manualClock()->advance(0);
    runPostedWorkAndDeletions();
    EXPECT_EQ(rootAs<DrawerController>()->presentedViewController(), nullptr);
    EXPECT_EQ(SecureStore::sharedInstance()->text(kAccount), QStringLiteral("6784"));
}

// Wrong login passwords at "Forgot Pattern" use up the same five attempts as wrong patterns; the
// last one ends the session as "Logout" does.
TEST_F(LockShellTest, WrongPasswordsAtForgotPatternCountAsWrongPatternsAndTheFifthLogsOut)
{
    launchLocked();
    QPointer<QXLockVC> lock = topLock();
    drawPattern(lock->lockView(), QStringLiteral("0124"));
    drawPattern(lock->lockView(), QStringLiteral("0124"));
    // Each try opens the prompt anew, because a wrong password closes it. The posted work at the
    // end lets the answer take full effect before the checks.
    const auto answer = [&](const QString& text) {
        lock->forgetBtn()->click();
        processPostedEvents();
        auto* panel = qobject_cast<AlertCell*>(lock->box()->content());
        panel->nameText()->setText(text);
        panel->yesBtn()->click();
        runPostedWorkAndDeletions();
    };
    // Two wrong patterns have left 5 - 2 = 3 attempts, so the three guesses take the count to 2, 1
    // and 0.
    answer(QStringLiteral("guess-1"));
    EXPECT_EQ(toastText(), L(QStringLiteral("Incorrect password")));
    EXPECT_EQ(lock->number(), 2);
    // The warning names the password, not the pattern.
    EXPECT_EQ(lock->label()->text(), QStringLiteral("Incorrect password. 2 attempts left."));
    answer(QStringLiteral("guess-2"));
    EXPECT_EQ(LockAttempts::left(kAccount), 1);
    EXPECT_EQ(lock->label()->text(), QStringLiteral("Incorrect password. 1 attempt left."));
    // One attempt is left, so the session must still be running: the root is not yet the login
    // screen's navigation controller.
    ASSERT_EQ(rootAs<NavigationController>(), nullptr);

    answer(QStringLiteral("guess-3"));
    // The third guess is the fifth failure in all. It takes the same way out as Logout, with the
    // password removed and the pattern kept.
    expectLoggedOutKeepingThePattern();
}

// Whatever stands on the window when the lock comes up (action sheets, pop-up boxes, alerts,
// pickers) closes unanswered: a tap where its button stood reaches the lock, and nothing is sent.
struct OpenOverlay : OperationSelectProtocol, SOSSettingPickTimeProtocol
{
    // Shared by the two sheets, the alert and the picker, so one check for zero covers them. The
    // name box does not report here; it is watched through the count of editUser requests at the
    // end.
    int answers = 0;
    void OperationSelectComplete(OperationSelectView*) override { ++answers; }
    void SOSSettingPickTimeComplete(SOSSettingPickTimeView*) override { ++answers; }
};

TEST_F(LockShellTest, PopUpsSheetsAndAlertsOpenWhenTheLockComesUpCloseUnanswered)
{
    launchLocked();
    drawPattern(topLock()->lockView(), kPattern);
    manualClock()->advance(0.5);
    runPostedWorkAndDeletions();
    // The start must be unlocked, since the case under test is a lock coming up over something
    // already open.
    ASSERT_EQ(topLock(), nullptr);

    OpenOverlay handlers;
    // Each opener shows its overlay and hands back the button that would answer it. It is a
    // QPointer, so the test can see the button deleted.
    const std::vector<std::pair<const char*, std::function<QPointer<QWidget>()>>> kinds = {
        { "vehicle action sheet",
            [&]() -> QPointer<QWidget> {
                auto* sheet = new OperationSelectView;
                sheet->setDelegate(&handlers);
                sheet->showSheet();
                return sheet->buttons().first();
            } },
        { "action sheet",
            [&]() -> QPointer<QWidget> {
                auto* sheet = new PopOperationView(qApp, [&](qint64) { ++handlers.answers; });
                sheet->setArray({ QStringLiteral("Change the background") });
                sheet->showSheet();
                return sheet->choiceButton(1);
            } },
        { "alert",
            [&]() -> QPointer<QWidget> {
                auto* alert
                    = new AlertView(QStringLiteral("Sure?"), {}, QStringLiteral("Cancel"), { QStringLiteral("OK") });
                QObject::connect(alert, &AlertView::buttonClicked, [&](int) { ++handlers.answers; });
                alert->show();
                return alert->box()->findChild<QPushButton*>(QStringLiteral("alertButton1"));
            } },
        { "time picker",
            [&]() -> QPointer<QWidget> {
                auto* picker = new SOSSettingPickTimeView;
                picker->setDelegate(&handlers);
                picker->showPicker();
                return picker->confirmButton();
            } },
        { "name box",
            [&]() -> QPointer<QWidget> {
                auto* account = new UserInformationViewController(m_delegate.get());
                account->view();
                account->chengeName();
                processPostedEvents();
                // Gives null when no box came up, which the assertion in the loop then reports
                // under the name of this kind.
                return account->alertView() ? account->alertView()->yesBtn() : nullptr;
            } },
    };
    for (const auto& [name, open] : kinds) {
        SCOPED_TRACE(name);
        QPointer<QWidget> button = open();
        // A second is more than an opening animation should take, so the button stands at its
        // final place when its position is read.
        manualClock()->advance(1);
        processPostedEvents();
        ASSERT_TRUE(button && button->isVisible());
        Window* window = m_delegate->window();
        // The point is worked out in window coordinates now, because the button no longer exists
        // after the return.
        const QPoint spot = button->mapTo(window, button->rect().center());

        returnToTheForeground();
        QXLockVC* lock = topLock();
        ASSERT_NE(lock, nullptr);
        // Null means the overlay was deleted and not just hidden behind the lock.
        EXPECT_FALSE(button);
        QWidget* hit = window->childAt(spot);
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(lock->navigationController()->view()->isAncestorOf(hit));
        // The click takes a position relative to the widget it is sent to, so the window point is
        // converted for whichever widget now lies there.
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, spot));
        runPostedWorkAndDeletions();
        EXPECT_EQ(handlers.answers, 0);
        EXPECT_EQ(AlertView::current(), nullptr);

        // Unlocking again lets the next kind open with no lock on the window.
        drawPattern(lock->lockView(), kPattern);
        manualClock()->advance(0.5);
        runPostedWorkAndDeletions();
    }
    // Requests are given time to go out before they are counted, as one still on its way would be
    // missed and the zero would mean nothing.
    waitForIdle();
    EXPECT_EQ(requestCount(QStringLiteral("editUser")), 0);
}

} // namespace

namespace {

// Whether a lies above b on the window: the ancestors of each that stand on the window, compared
// in the window's stacking order (its children, lowest first).
bool standsAbove(const QWidget* a, const QWidget* b, const Window* window)
{
    // Climbs to the ancestor that is a direct child of the window. A widget that is not on this
    // window gives null, whose index is -1, so it counts as below everything.
    const auto onWindow = [window](const QWidget* widget) {
        while (widget && widget->parentWidget() != window)
            widget = widget->parentWidget();
        return widget;
    };
    const QObjectList order = window->children();
    // Later children are drawn over earlier ones, so the greater index is the higher. Two widgets
    // under the same child have equal indexes, and neither counts as above the other.
    return order.indexOf(onWindow(a)) > order.indexOf(onWindow(b));
}

} // namespace

// What arrives while the lock shows (a late reply's alert, the update offer, a sheet, a push's
// toast) waits beneath it: not drawn above it, a tap where its button stands reaches the lock.
// Once the pattern is drawn it stands there and works.
TEST_F(LockShellTest, WhatArrivesWhileTheLockShowsWaitsBeneathItUntilUnlock)
{
    QList<QUrl> opened;
    // Links are recorded here instead of being opened, and returning true reports each one as
    // opened.
    DeviceEnv::sharedInstance()->setUrlOpener([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    launchLocked();
    // The total runs on through the kinds and is not reset, so the late alert expects 1 and the
    // action sheet after it expects 2. Changing the order of the table changes these numbers.
    int answers = 0;
    struct Kind
    {
        const char* name;
        // Shows the item while the lock is up and hands back its button; answered then checks what
        // a tap on that button did after the unlock.
        std::function<QPointer<QWidget>()> open;
        std::function<void()> answered;
    };
    const std::vector<Kind> kinds = {
        { "update offer",
            [&]() -> QPointer<QWidget> {
                // The reply is handed straight to the callback, so the offer appears at a moment
                // the test chooses, while the lock is up.
                CheckVersion::sharedInstance()->callBack1SelectorWithDictionary(
                    { { QStringLiteral("update"), QStringLiteral("YES") },
                        { QStringLiteral("path"), QStringLiteral("https://downloads.example.com/autowatch") } });
                AlertView* offer = AlertView::current();
                EXPECT_TRUE(offer && offer->message() == L(QStringLiteral("Found the new version")));
                return offer ? offer->box()->findChild<QPushButton*>(QStringLiteral("alertButton1")) : nullptr;
            },
            [&] {
                EXPECT_EQ(opened, QList<QUrl> { QUrl(QStringLiteral("https://downloads.example.com/autowatch")) });
            } },
        { "late alert",
            [&]() -> QPointer<QWidget> {
                auto* alert = new AlertView(QStringLiteral("提示"), QStringLiteral("Sent"), QStringLiteral("确定"), {});
                QObject::connect(alert, &AlertView::buttonClicked, [&](int) { ++answers; });
                alert->show();
                return alert->box()->findChild<QPushButton*>(QStringLiteral("alertButton0"));
            },
            [&] { EXPECT_EQ(answers, 1); } },
        { "action sheet",
            [&]() -> QPointer<QWidget> {
                auto* sheet = new PopOperationView(qApp, [&](qint64) { ++answers; });
                sheet->setArray({ QStringLiteral("Change the background") });
                sheet->showSheet();
                return sheet->choiceButton(1);
            },
            [&] { EXPECT_EQ(answers, 2); } },
    };
    Window* window = m_delegate->window();
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // The first round uses the lock from the start; later rounds use the one brought up by the
        // return to the foreground at the end of the loop.
        QXLockVC* lock = topLock();
        ASSERT_NE(lock, nullptr);
        QPointer<QWidget> button = kind.open();
        manualClock()->advance(1);
        processPostedEvents();
        ASSERT_TRUE(button);
        QWidget* lockView = lock->navigationController()->view();
        // The stacking order covers what is drawn on top, and the lookup at the button's centre
        // below covers what takes a tap there.
        EXPECT_TRUE(standsAbove(lockView, button, window));
        const QPoint spot = button->mapTo(window, button->rect().center());
        QWidget* hit = window->childAt(spot);
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(lockView->isAncestorOf(hit));
        // Answers and links from earlier kinds are still counted, so the tap on the lock is judged
        // against the values just before it and not against zero.
        const int answersBefore = answers;
        const QList<QUrl> openedBefore = opened;
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, spot));
        runPostedWorkAndDeletions();
        EXPECT_EQ(opened, openedBefore);
        EXPECT_EQ(answers, answersBefore);

        drawPattern(lock->lockView(), kPattern);
        manualClock()->advance(0.5);
        runPostedWorkAndDeletions();
        ASSERT_EQ(topLock(), nullptr);
        // It has to be the same button as before: the item waited under the lock and was not
        // closed and built anew.
        ASSERT_TRUE(button && button->isVisible());
        // The button is also at its old place with nothing over it, so the tap that follows is one
        // a user could make.
        EXPECT_EQ(window->childAt(spot), button);
        QTest::mouseClick(button, Qt::LeftButton);
        // The item gets time to close before its effect is checked and the next lock comes up.
        manualClock()->advance(1);
        runPostedWorkAndDeletions();
        kind.answered();
        returnToTheForeground();
    }
}

// A push's toast while the lock shows lies beneath it; one standing when the lock comes up closes.
TEST_F(LockShellTest, APushToastNeitherStaysNorComesAboveTheLock)
{
    launchLocked();
    drawPattern(topLock()->lockView(), kPattern);
    manualClock()->advance(0.5);
    runPostedWorkAndDeletions();
    const QVariantMap payload { { QStringLiteral("content"), QStringLiteral("Left the fence") } };
    m_delegate->didReceiveRemoteNotification(payload, [](AppDelegate::BackgroundFetchResult) {});
    // Held by QPointer because the toast may be deleted when the lock comes up.
    QPointer<HVProgressHUD> before = JRHUDManager::sharedInstance()->toast();
    ASSERT_TRUE(before);

    returnToTheForeground();
    QXLockVC* lock = topLock();
    ASSERT_NE(lock, nullptr);
    runPostedWorkAndDeletions();
    // Either way of closing passes: the toast may be deleted or only hidden.
    EXPECT_FALSE(before && before->isVisible());

    m_delegate->didReceiveRemoteNotification(payload, [](AppDelegate::BackgroundFetchResult) {});
    HVProgressHUD* during = JRHUDManager::sharedInstance()->toast();
    ASSERT_NE(during, nullptr);
    // A toast made under the lock may exist, as long as it lies lower in the window than the
    // lock's view.
    EXPECT_TRUE(standsAbove(lock->navigationController()->view(), during, m_delegate->window()));
}

// The lock's own prompt, alert and toast stand above it and take the taps.
TEST_F(LockShellTest, TheLocksOwnPromptAlertAndToastStandAboveIt)
{
    launchLocked();
    QXLockVC* lock = topLock();
    Window* window = m_delegate->window();
    // The lookup gives the topmost widget at the centre, so finding the widget itself means
    // nothing covers it there. A null widget gives false.
    const auto onTop = [window](QWidget* widget) {
        return widget && window->childAt(widget->mapTo(window, widget->rect().center())) == widget;
    };
    lock->forgetBtn()->click();
    processPostedEvents();
    ASSERT_TRUE(lock->box());
    auto* panel = qobject_cast<AlertCell*>(lock->box()->content());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(onTop(panel->yesBtn()));
    panel->nameText()->setText(QStringLiteral("guess"));
    QTest::mouseClick(panel->yesBtn(), Qt::LeftButton);
    runPostedWorkAndDeletions();
    HVProgressHUD* toast = JRHUDManager::sharedInstance()->toast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->detailsLabelText(), L(QStringLiteral("Incorrect password")));
    // This toast is inside the lock's own view, so it is drawn with the lock, whereas a push's
    // toast stays beneath.
    EXPECT_TRUE(lock->navigationController()->view()->isAncestorOf(toast));

    lock->modifyBtn()->click();
    AlertView* question = AlertView::current();
    ASSERT_NE(question, nullptr);
    // A real lookup at the Cancel button shows that the question is not held back under the lock
    // as a foreign alert would be.
    EXPECT_TRUE(onTop(question->box()->findChild<QPushButton*>(QStringLiteral("alertButton0"))));
}

// The album's file dialog is a window of its own: the lock coming up closes it, so no picture
// chosen there becomes the background behind the lock.
TEST_F(LockShellTest, TheAlbumsFileDialogClosesWhenTheLockComesUp)
{
    launchLocked();
    drawPattern(topLock()->lockView(), kPattern);
    manualClock()->advance(0.5);
    runPostedWorkAndDeletions();
    auto* chooser = new ChooseBackgroundController;
    rootAs<DrawerController>()->presentViewController(new NavigationController(chooser), false);
    processPostedEvents();
    // The dialog is reached through a click on the first row, as a user would, so the row's
    // rectangle is asked from the table.
    const QRect row = chooser->tableView()->rectForRow(IndexPath { 0, 0 });
    QTest::mouseClick(chooser->tableView(), Qt::LeftButton, {}, row.center());
    processPostedEvents();
    // A top-level window is not among the main window's children, so all top-level widgets are
    // searched. Hidden ones are skipped, as a closed dialog may still be waiting for its deletion.
    const auto openDialog = [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->isVisible())
                return QPointer<QFileDialog>(dialog);
        }
        return QPointer<QFileDialog>();
    };
    QPointer<QFileDialog> dialog = openDialog();
    ASSERT_TRUE(dialog);
    // Taken while the dialog is open, this may hold no value if no background was stored; the
    // check at the end wants it unchanged either way.
    const std::optional<QByteArray> background = BackgroundImages::stored();

    returnToTheForeground();
    ASSERT_NE(topLock(), nullptr);
    // The dialog is closed by the time the lock is up, and its object goes with the posted
    // deletions, so the two are checked one after the other.
    EXPECT_FALSE(openDialog());
    runPostedWorkAndDeletions();
    EXPECT_FALSE(dialog);
    EXPECT_EQ(BackgroundImages::stored(), background);
}
