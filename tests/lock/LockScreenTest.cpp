// The lock screen in its three modes: set, verify with its attempts, modify; "Forgot Pattern" through
// the login password, "Logout", the "Back" item, and what the keyboard may reach while it is up.

#include "LockFixture.h"

#include "lock/LockAttempts.h"
#include "lock/QXLockNavVC.h"
#include "platform/DeviceEnv.h"
#include "platform/PushClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationBar.h"
#include "store/SessionService.h"
#include "widgets/HVProgressHUD.h"
#include "widgets/JRHUDManager.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QPointer>

namespace {

// Drives lock screens with real mouse and key events and reads back their messages, titles,
// buttons, the stored pattern and the callbacks. A test seeds a pattern with storePattern, opens a
// screen with showSetting, showVerify or showModify, draws on its grid, then moves the manual
// clock by hand, because the screen closes on a timer. The attempt count belongs to the user and
// not to the screen, so some tests close one lock and open another to see what carries over.
// Deletion is deferred, so posted work has to run before a closed screen counts as gone.
class LockScreenTest : public LockFixture
{
protected:
    // Gives an empty string when no toast is up, so a missing toast fails the comparison in the
    // test instead of crashing it.
    static QString toastText()
    {
        HVProgressHUD* toast = JRHUDManager::sharedInstance()->toast();
        return toast ? toast->detailsLabelText() : QString();
    }
};

TEST_F(LockScreenTest, SetModeTakesTwoEqualDrawingsAndStoresThePatternUnderTheUserName)
{
    // QPointer turns null once the screen is deleted, which lets the test go on asking about the
    // lock after it has closed.
    QPointer<QXLockVC> lock = showSetting();
    ASSERT_TRUE(isUp(lock));
    EXPECT_EQ(lock->title(), L(QStringLiteral("Draw Pattern")));
    EXPECT_EQ(message(lock), L(QStringLiteral("Draw Your Pattern")));
    EXPECT_EQ(lock->mainView()->palette().color(QPalette::Window), QColor(13, 52, 89));
    // No pattern yet: neither button, and "Logout" is gone for good.
    EXPECT_FALSE(lock->forgetBtn()->isVisible());
    EXPECT_EQ(lock->modifyBtn(), nullptr);
    EXPECT_TRUE(lock->canGoBack());

    drawPattern(lock->lockView(), QStringLiteral("0124"));
    EXPECT_EQ(message(lock), L(QStringLiteral("Draw Pattern Again")));
    // A tap on a single circle between the two drawings must neither change the prompt on the
    // press nor lose the first 0124, since the full drawing that follows still completes the set.
    QTest::mousePress(lock->lockView(), Qt::LeftButton, {}, circleCentre(lock->lockView(), 0));
    EXPECT_EQ(message(lock), L(QStringLiteral("Draw Pattern Again")));
    QTest::mouseRelease(lock->lockView(), Qt::LeftButton, {}, circleCentre(lock->lockView(), 0));
    drawPattern(lock->lockView(), QStringLiteral("0124"));

    EXPECT_EQ(message(lock), L(QStringLiteral("Setting Is Successful")));
    EXPECT_EQ(storedPattern(), QStringLiteral("0124"));
    // The pattern must not also land in the plain user defaults under the user's name.
    EXPECT_FALSE(UserDefaults::sharedInstance()->contains(kUser));
    EXPECT_EQ(m_successes, QStringList {QStringLiteral("0124")});
    // The content is disabled as soon as the pattern is stored, so no new drawing can start during
    // the closing delay, while the bar item stays usable.
    EXPECT_FALSE(lock->mainView()->isEnabled());
    EXPECT_TRUE(barItem(lock->navigationItem()->leftItem())->isEnabled());

    // The lock closes half a second after success: it is still up at 0.4 and gone at 0.4 + 0.1 =
    // 0.5.
    manualClock()->advance(0.4);
    EXPECT_TRUE(isUp(lock));
    manualClock()->advance(0.1);
    EXPECT_FALSE(isUp(lock));
}

TEST_F(LockScreenTest, AMismatchOffersResetButTheFirstPatternStillCompletes)
{
    QPointer<QXLockVC> lock = showSetting();
    drawPattern(lock->lockView(), QStringLiteral("0124"));
    drawPattern(lock->lockView(), QStringLiteral("0125"));
    EXPECT_EQ(message(lock), L(QStringLiteral("Not match.Please draw it again.")));
    EXPECT_TRUE(lock->label()->isWarning());
    // The item is asserted because its button is read on the next line; it goes away again once
    // Reset has been used.
    ASSERT_NE(lock->navigationItem()->rightItem(), nullptr);
    EXPECT_EQ(barItem(lock->navigationItem()->rightItem())->text(), L(QStringLiteral("Reset")));

    // The failed 0125 did not replace the first drawing, so this 0124 is compared with the
    // original 0124 and completes the set.
    drawPattern(lock->lockView(), QStringLiteral("0124"));
    EXPECT_EQ(storedPattern(), QStringLiteral("0124"));
}

TEST_F(LockScreenTest, ResetForgetsTheFirstPattern)
{
    QPointer<QXLockVC> lock = showSetting();
    drawPattern(lock->lockView(), QStringLiteral("0124"));
    drawPattern(lock->lockView(), QStringLiteral("0125"));
    barItem(lock->navigationItem()->rightItem())->click();
    EXPECT_EQ(message(lock), L(QStringLiteral("Draw Your Pattern")));
    EXPECT_EQ(lock->navigationItem()->rightItem(), nullptr);

    // After Reset the 0125 that failed as a second drawing counts as a new first one, so it has to
    // be repeated before it is stored.
    drawPattern(lock->lockView(), QStringLiteral("0125"));
    EXPECT_EQ(message(lock), L(QStringLiteral("Draw Pattern Again")));
    drawPattern(lock->lockView(), QStringLiteral("0125"));
    EXPECT_EQ(storedPattern(), QStringLiteral("0125"));
}

TEST_F(LockScreenTest, TooFewCirclesWarnInEveryModeAndCostNoAttempt)
{
    storePattern(kPattern);
    for (int type : {QXLockView::Set, QXLockView::Verify, QXLockView::Modify}) {
        QPointer<QXLockVC> lock = type == QXLockView::Set ? showSetting() : type == QXLockView::Verify ? showVerify() : showModify();
        // Three circles are one short of the minimum of four. The drawing is refused without being
        // counted, so the number stays at 5 in all three modes.
        drawPattern(lock->lockView(), QStringLiteral("012"));
        EXPECT_EQ(message(lock), L(QStringLiteral("At least 4 points required."))) << lock->type();
        EXPECT_TRUE(lock->label()->isWarning());
        EXPECT_EQ(lock->number(), 5);
        lock->dismiss();
        // The clock moves by zero, so only work already due runs. With the deletions done as well,
        // nothing of this mode's screen is left for the next turn of the loop.
        manualClock()->advance(0);
        runPostedWorkAndDeletions();
    }
    // The stored count is checked too, as the number on a screen could be right while the user's
    // own count had dropped.
    EXPECT_EQ(LockAttempts::left(kUser), 5);
}

TEST_F(LockScreenTest, FiveWrongPatternsCountDownThenTheGridTakesNoMore)
{
    storePattern(kPattern);
    QPointer<QXLockVC> lock = showVerify();
    EXPECT_EQ(lock->title(), L(QStringLiteral("Pattern")));
    EXPECT_EQ(message(lock), L(QStringLiteral("Draw Your Pattern")));
    EXPECT_FALSE(lock->canGoBack());
    EXPECT_TRUE(lock->forgetBtn()->isVisible());
    EXPECT_TRUE(lock->modifyBtn()->isVisible());

    // The last text has no number: the fifth failure takes the count from 1 to 0, and the message
    // turns to resetting the password.
    const char* warnings[] = {"Invalid Password.4 attempt(s) left.", "Invalid Password.3 attempt(s) left.",
        "Invalid Password.2 attempt(s) left.", "Invalid Password.1 attempt(s) left.",
        "Invalid Password.Please reset password."};
    int left = 5;
    for (const char* warning : warnings) {
        drawPattern(lock->lockView(), QStringLiteral("0124"));
        EXPECT_EQ(message(lock), L(QString::fromLatin1(warning)));
        EXPECT_TRUE(lock->label()->isWarning());
        // EXPECT_EQ evaluates its arguments once, so the decrement runs once a turn and the
        // expected numbers are 4, 3, 2, 1 and 0.
        EXPECT_EQ(lock->number(), --left);
    }
    EXPECT_FALSE(lock->lockView()->isEnabled());

    // A sixth drawing, even the right one, is not taken.
    drawPattern(lock->lockView(), kPattern);
    EXPECT_EQ(message(lock), L(QStringLiteral("Invalid Password.Please reset password.")));
    EXPECT_TRUE(m_successes.isEmpty());
    // The lockout stops the grid but must leave both buttons working, since they are the user's
    // ways out of it.
    EXPECT_TRUE(lock->forgetBtn()->isEnabled() && lock->forgetBtn()->isVisible());
    EXPECT_TRUE(lock->modifyBtn()->isEnabled() && lock->modifyBtn()->isVisible());
}

TEST_F(LockScreenTest, TheRightPatternUnlocksAndHidesTheButtons)
{
    storePattern(kPattern);
    QPointer<QXLockVC> lock = showVerify();
    // One wrong drawing comes first so that the label is in its warning state, which the success
    // then has to clear.
    drawPattern(lock->lockView(), QStringLiteral("0124"));
    drawPattern(lock->lockView(), kPattern);
    EXPECT_EQ(message(lock), L(QStringLiteral("Unlocking Is Successful")));
    // Said of the app, never of the car: "Disarm" is a vehicle command.
    EXPECT_EQ(message(lock), QStringLiteral("Unlocked"));
    // The localizer is shared, so the language is set back to English right after the Chinese text
    // is checked; otherwise later texts would come out in Chinese.
    Localizer::sharedInstance()->setLanguage(QStringLiteral("zh-Hans-CN"));
    EXPECT_EQ(L(QStringLiteral("Unlocking Is Successful")), QStringLiteral("解锁成功"));
    Localizer::sharedInstance()->setLanguage(QStringLiteral("en-US"));
    EXPECT_FALSE(lock->label()->isWarning());
    EXPECT_EQ(m_successes, QStringList {kPattern});
    EXPECT_FALSE(lock->forgetBtn()->isVisible());
    EXPECT_FALSE(lock->modifyBtn()->isVisible());
    EXPECT_FALSE(lock->mainView()->isEnabled());
    // Hiding the buttons on success must not set off the forgotten-pattern callback.
    EXPECT_EQ(m_forgotCalls, 0);
    manualClock()->advance(0.5);
    EXPECT_FALSE(isUp(lock));
}

// Wrong patterns stay counted when the next lock screen comes (a return to the foreground, the
// settings opened again), until a right pattern.
TEST_F(LockScreenTest, AttemptsCarryOverToTheNextLockScreenUntilTheRightPattern)
{
    storePattern(kPattern);
    // A plain pointer is enough here, because the first screen is not touched again after its
    // deletion runs.
    QXLockVC* first = showVerify();
    drawPattern(first->lockView(), QStringLiteral("0124"));
    drawPattern(first->lockView(), QStringLiteral("0124"));
    first->dismissViewControllerAnimated(false);
    runPostedWorkAndDeletions();

    QXLockVC* second = showVerify();
    // Two failures on the first screen leave 5 - 2 = 3 on this one, which is a different object,
    // so the count cannot live in the screen.
    EXPECT_EQ(second->number(), 3);
    drawPattern(second->lockView(), QStringLiteral("0124"));
    EXPECT_EQ(message(second), L(QStringLiteral("Invalid Password.2 attempt(s) left.")));
    // The right pattern puts the count back from 2 to 5, which shows on the third screen.
    drawPattern(second->lockView(), kPattern);
    manualClock()->advance(0.5);
    runPostedWorkAndDeletions();

    QXLockVC* third = showVerify();
    EXPECT_EQ(third->number(), 5);
}

TEST_F(LockScreenTest, ALockedOutUserGetsTriesBackOnlyByALoginWithThePassword)
{
    storePattern(kPattern);
    // The count is brought to 0 without any drawing, so the screen opens already locked out
    // instead of becoming so while it is up.
    for (int i = 0; i < 5; ++i)
        LockAttempts::fail(kUser);

    QPointer<QXLockVC> lock = showVerify();
    EXPECT_EQ(lock->number(), 0);
    EXPECT_EQ(message(lock), L(QStringLiteral("Invalid Password.Please reset password.")));
    EXPECT_FALSE(lock->lockView()->isEnabled());
    EXPECT_TRUE(lock->forgetBtn()->isVisible());
    lock->dismissViewControllerAnimated(false);
    runPostedWorkAndDeletions();

    // A set screen is not held back by the count.
    QXLockVC* set = showSetting();
    EXPECT_TRUE(set->lockView()->isEnabled());
    set->dismissViewControllerAnimated(false);
    runPostedWorkAndDeletions();

    // Storing the credentials is the step of a password login that gives the attempts back: the
    // next verify screen starts at 5 with its grid enabled.
    SessionService::sharedInstance()->storeCredentials(kUser, kLoginPassword);
    lock = showVerify();
    EXPECT_EQ(lock->number(), 5);
    EXPECT_TRUE(lock->lockView()->isEnabled());
    EXPECT_EQ(message(lock), L(QStringLiteral("Draw Your Pattern")));
}

TEST_F(LockScreenTest, ForgotPatternAsksForTheLoginPasswordThenReplacesThePattern)
{
    storePattern(kPattern);
    QPointer<QXLockVC> lock = showVerify();
    lock->forgetBtn()->click();
    EXPECT_EQ(m_forgotCalls, 1);
    // Posted events are delivered before the box is looked at, so the test does not depend on the
    // prompt being complete within the click itself.
    processPostedEvents();
    ASSERT_TRUE(lock->box());
    auto* panel = qobject_cast<AlertCell*>(lock->box()->content());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title()->text(), L(QStringLiteral("Enter login password")));
    EXPECT_EQ(panel->nameText()->echoMode(), QLineEdit::Password);

    // An empty answer leaves the prompt open for another try, while a wrong password closes it and
    // shows a toast.
    answerPrompt(lock, QString());
    EXPECT_TRUE(lock->box());

    answerPrompt(lock, QStringLiteral("wrong"));
    runPostedWorkAndDeletions();
    EXPECT_FALSE(lock->box());
    EXPECT_EQ(toastText(), L(QStringLiteral("Incorrect password")));
    // A wrong password must not open the set screen, or anyone holding the phone could replace the
    // pattern.
    EXPECT_EQ(lock->presentedViewController(), nullptr);

    lock->forgetBtn()->click();
    answerPrompt(lock, kLoginPassword);
    // The right password presents a set screen over the verify screen, in a navigation stack of
    // its own, so two locks are up from here on.
    auto* setStack = qobject_cast<QXLockNavVC*>(lock->presentedViewController());
    ASSERT_NE(setStack, nullptr);
    auto* set = qobject_cast<QXLockVC*>(setStack->topViewController());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->type(), QXLockView::Set);
    EXPECT_EQ(set->title(), L(QStringLiteral("Draw Pattern")));

    drawPattern(set->lockView(), QStringLiteral("3678"));
    drawPattern(set->lockView(), QStringLiteral("3678"));
    // No half second is needed here: once the new pattern is stored, the set screen and the verify
    // screen beneath it both leave without moving the clock on.
    manualClock()->advance(0);
    runPostedWorkAndDeletions();
    EXPECT_FALSE(isUp(lock));
    EXPECT_EQ(m_root->presentedViewController(), nullptr);
    EXPECT_EQ(storedPattern(), QStringLiteral("3678"));
    // Replacing a forgotten pattern is not reported as a success of the verify screen. The
    // forgotten-pattern callback runs on each press of the button, hence two calls for the wrong
    // and the right answer.
    EXPECT_TRUE(m_successes.isEmpty());
    EXPECT_EQ(m_forgotCalls, 2);
}

TEST_F(LockScreenTest, LogoutAsksFirstThenEndsTheSessionAndKeepsThePattern)
{
    storePattern(kPattern);
    // A tag is set beforehand so that the empty set after the log-out proves the tags were
    // cleared.
    PushClient::sharedInstance()->setTags({QStringLiteral("868120145233604")});
    QSignalSpy loggedOut(SessionService::sharedInstance(), &SessionService::loggedOut);
    QPointer<QXLockVC> lock = showVerify();

    lock->modifyBtn()->click();
    AlertView* question = AlertView::current();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->title(), L(QStringLiteral("Tip")));
    EXPECT_EQ(question->message(), L(QStringLiteral("Are you sure to relogin？")));
    EXPECT_EQ(question->buttonTitleAtIndex(0), L(QStringLiteral("Cancel")));
    EXPECT_EQ(question->buttonTitleAtIndex(1), L(QStringLiteral("Confirm")));
    // Cancel must change nothing: no loggedOut signal, and the password is still stored.
    question->clickButtonAtIndex(0);
    EXPECT_EQ(loggedOut.count(), 0);
    EXPECT_TRUE(SecureStore::sharedInstance()->text(StorageKeys::password));

    lock->modifyBtn()->click();
    AlertView::current()->clickButtonAtIndex(1);
    EXPECT_EQ(loggedOut.count(), 1);
    EXPECT_FALSE(SecureStore::sharedInstance()->text(StorageKeys::password));
    EXPECT_EQ(PushClient::sharedInstance()->tags(), QSet<QString>());
    // The log-out drops the password but keeps the pattern and the user name, so the same user
    // finds the old pattern after logging in again.
    EXPECT_EQ(storedPattern(), kPattern);
    EXPECT_EQ(UserDefaults::sharedInstance()->text(StorageKeys::userName), kUser);
    manualClock()->advance(0);
    EXPECT_FALSE(isUp(lock));
}

TEST_F(LockScreenTest, ModifyChecksTheOldPatternThenTakesTheNewOneTwice)
{
    storePattern(kPattern);
    QPointer<QXLockVC> lock = showModify();
    // The plain text is checked instead of going through L, because L on both sides would hide a
    // wrong entry in the translations.
    EXPECT_EQ(lock->title(), QStringLiteral("Change password")) << "says what is changed";
    EXPECT_EQ(message(lock), L(QStringLiteral("Draw Original Pattern")));
    EXPECT_TRUE(lock->canGoBack());

    drawPattern(lock->lockView(), QStringLiteral("0124"));
    EXPECT_EQ(message(lock), L(QStringLiteral("Invalid Password.4 attempt(s) left.")));
    // The press alone takes the warning away and brings the original prompt back; the drawing need
    // not be finished for that.
    QTest::mousePress(lock->lockView(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(message(lock), L(QStringLiteral("Draw Original Pattern")));
    QTest::mouseRelease(lock->lockView(), Qt::LeftButton, {}, QPoint(2, 2));

    drawPattern(lock->lockView(), kPattern);
    EXPECT_EQ(message(lock), L(QStringLiteral("Draw Your Pattern")));
    EXPECT_EQ(lock->modifyCurrentTitle(), L(QStringLiteral("Draw Your Pattern")));
    // The right old pattern restores the count from 4 to 5, yet it is only the first half of the
    // change, so no success is reported and the screen stays enabled.
    EXPECT_EQ(lock->number(), 5);
    EXPECT_TRUE(m_successes.isEmpty());
    EXPECT_TRUE(lock->mainView()->isEnabled());

    drawPattern(lock->lockView(), QStringLiteral("3456"));
    EXPECT_EQ(message(lock), L(QStringLiteral("Draw Pattern Again")));
    // The old pattern stays stored until the second drawing agrees, so leaving halfway keeps the
    // old one valid.
    EXPECT_EQ(storedPattern(), kPattern);
    drawPattern(lock->lockView(), QStringLiteral("3456"));
    EXPECT_EQ(storedPattern(), QStringLiteral("3456"));
    // A single success is reported for the whole change, and it carries the new pattern.
    EXPECT_EQ(m_successes, QStringList {QStringLiteral("3456")});
}

// One row of the Back test: how the lock is opened and what it should then offer. The type holds a
// QXLockView mode as an int, showText tells whether the one-shot flag is set first, and message is
// a key that the test passes through L.
struct BackCase
{
    const char* name;
    int type;
    bool showText;
    bool back;
    const char* message;
};

// Carries a BackCase as its parameter, so the one test body below runs once for each row of the
// Modes suite.
class LockBackTest : public LockFixture, public ::testing::WithParamInterface<BackCase>
{
};

TEST_P(LockBackTest, BackIsOfferedExceptOnTheShellsVerifyScreen)
{
    const BackCase& c = GetParam();
    storePattern(kPattern);
    // The flag has to be written before the screen opens, because opening is when it is read.
    if (c.showText)
        UserDefaults::sharedInstance()->setBool(StorageKeys::showText, true);
    QPointer<QXLockVC> lock = c.type == QXLockView::Set ? showSetting()
        : c.type == QXLockView::Verify        ? showVerify()
                                              : showModify();
    EXPECT_EQ(message(lock), L(QString::fromLatin1(c.message)));
    EXPECT_EQ(lock->canGoBack(), c.back);
    // The plain verify row ends here, as the rest of the test presses the Back item that it does
    // not offer.
    if (!c.back)
        return;
    QAbstractButton* back = barItem(lock->navigationItem()->leftItem());
    EXPECT_EQ(back->text(), L(QStringLiteral("Back")));
    back->click();
    manualClock()->advance(0);
    EXPECT_FALSE(isUp(lock));
    // Leaving with Back is not a success, so the callback must not have run.
    EXPECT_TRUE(m_successes.isEmpty());
    // The one-shot flag goes with the screen.
    EXPECT_FALSE(UserDefaults::sharedInstance()->contains(StorageKeys::showText));
}

// The two Verify rows differ only in the flag, which turns Back on and changes the prompt. The
// lambda uses the row's name as the test's name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Modes, LockBackTest,
    ::testing::Values(BackCase {"Set", QXLockView::Set, false, true, "Draw Your Pattern"},
        BackCase {"Verify", QXLockView::Verify, false, false, "Draw Your Pattern"},
        BackCase {"VerifyFromSettings", QXLockView::Verify, true, true, "Draw Original Pattern"},
        BackCase {"Modify", QXLockView::Modify, false, true, "Draw Original Pattern"}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

// The one-shot flag serves the lock opened right after it was set, never one opened over that lock.
TEST_F(LockScreenTest, ShowTextServesOnlyTheNextLockScreen)
{
    storePattern(kPattern);
    UserDefaults::sharedInstance()->setBool(StorageKeys::showText, true);
    QXLockVC* fromSettings = showVerify();
    EXPECT_TRUE(fromSettings->canGoBack());
    EXPECT_EQ(message(fromSettings), L(QStringLiteral("Draw Original Pattern")));
    // The flag is used up when the lock opens and not when it closes, so the second lock below
    // cannot pick it up.
    EXPECT_FALSE(UserDefaults::sharedInstance()->contains(StorageKeys::showText));

    // The call names m_root, which already presents a lock, so the new one is presented from that
    // lock and not beside it.
    QXLockVC* over = QXLockVC::showVerifyLockVCInVC(m_root, {}, {});
    EXPECT_EQ(fromSettings->presentedViewController(), over->navigationController());
    EXPECT_FALSE(over->canGoBack());
    EXPECT_EQ(message(over), L(QStringLiteral("Draw Your Pattern")));
}

TEST_F(LockScreenTest, NoKeyReachesTheScreenUnderTheLock)
{
    auto* field = new QLineEdit(m_root->view());
    // The field has the focus before the lock comes up, which is the case where typing could still
    // reach it.
    field->setFocus();
    storePattern(kPattern);
    QPointer<QXLockVC> lock = showVerify();

    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    // These keys are sent straight to the field, so moving the focus away would not be enough; the
    // lock has to hold back the events themselves.
    QTest::keyClicks(field, QStringLiteral("abc"));
    QTest::keyClick(lock->mainView(), Qt::Key_Escape);
    EXPECT_TRUE(isUp(lock));
    EXPECT_TRUE(field->text().isEmpty());

    // The prompt above the lock still takes typing.
    lock->forgetBtn()->click();
    processPostedEvents();
    auto* panel = qobject_cast<AlertCell*>(lock->box()->content());
    QTest::keyClicks(panel->nameText(), kLoginPassword);
    EXPECT_EQ(panel->nameText()->text(), kLoginPassword);

    // Once the lock has gone the screen is the user's again.
    panel->noBtn()->click();
    drawPattern(lock->lockView(), kPattern);
    manualClock()->advance(0.5);
    // The deletions run before the typing, so the field is tried only when the lock object is
    // really gone.
    runPostedWorkAndDeletions();
    QTest::keyClicks(field, QStringLiteral("abc"));
    EXPECT_EQ(field->text(), QStringLiteral("abc"));
}

TEST_F(LockScreenTest, ClosingTheWindowLeavesTheLockInPlace)
{
    storePattern(kPattern);
    QPointer<QXLockVC> lock = showVerify();
    // Closing hides the window but must not dismiss the lock, or closing and reopening would be a
    // way around the pattern.
    m_window->close();
    EXPECT_TRUE(isUp(lock));
    m_window->show();
    EXPECT_TRUE(lock->mainView()->isVisible());
}

TEST_F(LockScreenTest, TheBarShowsAWhiteTitleInTheLocksColour)
{
    storePattern(kPattern);
    QPointer<QXLockVC> lock = showVerify();
    NavigationBar* bar = lock->navigationController()->navigationBar();
    EXPECT_EQ(bar->titleLabel()->text(), L(QStringLiteral("Pattern")));
    EXPECT_EQ(bar->titleColor(), QColor(Qt::white));
    // The main view has this same colour, so bar and screen look like one surface. A background
    // image would cover the tint, hence the check that there is none.
    EXPECT_EQ(bar->barTintColor(), QColor(13, 52, 89));
    EXPECT_TRUE(bar->backgroundImage().isNull());
}

// Runs on a 320 by 480 screen, where the grid and the two buttons have the least room.
class LockSmallScreenTest : public LockFixture
{
protected:
    void SetUp() override
    {
        // The size is set before the base setup, so that whatever is built there already sees the
        // small screen.
        DeviceEnv::sharedInstance()->setMainScreenSize(QSizeF(320, 480));
        LockFixture::SetUp();
    }
};

// Clicks go through the window as a finger's would, so the widget under the point takes them.
TEST_F(LockSmallScreenTest, BothButtonsTakeTouchesAnywhereInTheirBounds)
{
    storePattern(kPattern);
    QPointer<QXLockVC> lock = showVerify();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    QXLockMainView* main = lock->mainView();
    EXPECT_EQ(main->constraints().topC, 30);
    EXPECT_TRUE(main->rect().contains(main->forgetBtn()->geometry()));
    EXPECT_TRUE(main->rect().contains(main->modifyBtn()->geometry()));
    EXPECT_EQ(lock->lockView()->width(), lock->lockView()->height());
    // The circles stay clear of the buttons.
    const QRect lowest = lock->lockView()->items().at(8)->geometry().translated(lock->lockView()->pos());
    EXPECT_LT(lowest.bottom(), main->modifyBtn()->geometry().top());

    // Opposite corners, one pixel inside the edges, reveal a neighbour that overlaps part of the
    // button, which a click in the middle would miss.
    for (QPoint corner : {main->forgetBtn()->rect().topLeft() + QPoint(1, 1),
             main->forgetBtn()->rect().bottomRight() - QPoint(1, 1)}) {
        const QPoint at = main->forgetBtn()->mapTo(m_window.get(), corner);
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, at);
        processPostedEvents();
        ASSERT_TRUE(lock->box());
        // The box is closed again so that the second corner is tried with the button uncovered.
        lock->box()->hidePopBox();
    }
    const QPoint logout = main->modifyBtn()->mapTo(m_window.get(), main->modifyBtn()->rect().bottomRight() - QPoint(1, 1));
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, logout);
    ASSERT_NE(AlertView::current(), nullptr);
    EXPECT_EQ(AlertView::current()->message(), L(QStringLiteral("Are you sure to relogin？")));
}

} // namespace
