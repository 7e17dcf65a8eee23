// The gesture settings screen: the lock switch opens the set or the verify screen, the "Show
// Pattern" switch writes its flag, "Change Pattern" opens the modify screen; the rows follow the store.

#include "LockFixture.h"

#include "lock/GestureViewController.h"
#include "lock/QXLockNavVC.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/ToggleBase.h"

#include <QLabel>
#include <QPointer>

namespace {

// Drives the settings screen with taps and drawings and compares the row titles, the two switches
// and what the stores hold. showSettings() has to run first, since it fills m_settings and
// m_stack, which the other helpers dereference. A tap then changes the screen, presentedLock()
// fetches the lock that came up, and the manual clock has to be advanced before a delayed close
// takes place. runPostedWorkAndDeletions() follows each close, so that dismissed stacks are gone
// before the results are read.
class GestureSettingsTest : public LockFixture
{
protected:
    // The settings screen pushed on a stack in the window, as the settings menu does.
    void showSettings()
    {
        m_settings = new GestureViewController;
        // The stack takes the place of the fixture's plain root, so locks are looked up on this
        // stack and not on m_root. m_owner is a member, so it is destroyed after TearDown() has
        // reset the window.
        m_stack = new NavigationController(new ViewController, &m_owner);
        m_window->setRootViewController(m_stack);
        m_stack->pushViewController(m_settings, false);
        // The switches slide to their places before a finger can reach them.
        manualClock()->advance(0.1);
    }

    // Reads the live cells and not gestureArray(), so a table that did not follow the array shows
    // up as a difference.
    QStringList rowTitles()
    {
        QStringList titles;
        TableView* table = m_settings->tableView();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            TableViewCell* cell = table->cellForRow({0, row});
            // A missing cell adds an empty title, which keeps one entry per row and makes the
            // comparison fail instead of crashing.
            titles << (cell ? cell->textLabel()->text() : QString());
        }
        return titles;
    }

    // The click lands at a fixed point inside the toggle base; the advance afterwards lets the
    // slide finish before the next tap or check.
    static void tapSwitch(ToggleView* toggle)
    {
        QTest::mouseClick(toggle->toggleBase(), Qt::LeftButton, {}, QPoint(30, 14));
        manualClock()->advance(0.1);
    }

    // Gives null both when nothing is presented and when something other than a lock stack is,
    // because qobject_cast passes null through. The tests use it to see that a lock is up and that
    // it has closed.
    QXLockVC* presentedLock()
    {
        auto* stack = qobject_cast<QXLockNavVC*>(m_stack->presentedViewController());
        return stack ? qobject_cast<QXLockVC*>(stack->topViewController()) : nullptr;
    }

    static QStringList allRows()
    {
        // The order counts, as cells are addressed by row: the lock switch in 0, the show switch
        // in 1, the change row in 2.
        return {L(QStringLiteral("Pattern")), L(QStringLiteral("Show Pattern")), L(QStringLiteral("Change Pattern"))};
    }

    QObject m_owner;
    GestureViewController* m_settings = nullptr;
    NavigationController* m_stack = nullptr;
};

TEST_F(GestureSettingsTest, WithoutAPatternOnlyTheLockRowShowsAndItIsOff)
{
    showSettings();
    EXPECT_EQ(m_settings->titleLabel()->text(), L(QStringLiteral("Gesture")));
    EXPECT_EQ(rowTitles(), QStringList {L(QStringLiteral("Pattern"))});
    EXPECT_EQ(m_settings->patternSwitch()->selectedButton(), 0);
    // Compares pointers: the row has to hold the very object patternSwitch() returns, since that
    // is the one the tests tap.
    EXPECT_EQ(m_settings->tableView()->cellForRow({0, 0})->accessoryView()->findChild<ToggleView*>(),
        m_settings->patternSwitch());
    EXPECT_EQ(ViewController::tag(m_settings->patternSwitch()), GestureViewController::kPatternSwitchTag);
    EXPECT_EQ(ViewController::tag(m_settings->showPatternSwitch()), GestureViewController::kShowPatternSwitchTag);
}

TEST_F(GestureSettingsTest, TurningTheLockOnShowsTheSetScreenAndBackTakesTheRowsAwayAgain)
{
    showSettings();
    tapSwitch(m_settings->patternSwitch());
    QXLockVC* set = presentedLock();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->type(), QXLockView::Set);
    // All three rows are listed while the set screen is up, although no pattern is stored yet, so
    // going back has to remove two of them.
    EXPECT_EQ(m_settings->gestureArray(), allRows());

    barItem(set->navigationItem()->leftItem())->click();
    // Advancing by 0 is enough, because going back has no delay, unlike the half second after a
    // finished pattern.
    manualClock()->advance(0);
    runPostedWorkAndDeletions();
    EXPECT_EQ(presentedLock(), nullptr);
    EXPECT_EQ(rowTitles(), QStringList {L(QStringLiteral("Pattern"))});
    EXPECT_EQ(m_settings->patternSwitch()->selectedButton(), 0);
}

TEST_F(GestureSettingsTest, ANewPatternTurnsTheLockOnWithItsRows)
{
    showSettings();
    tapSwitch(m_settings->patternSwitch());
    QXLockVC* set = presentedLock();
    // The first drawing is only held; the second stores the pattern because it is equal.
    drawPattern(set->lockView(), kPattern);
    drawPattern(set->lockView(), kPattern);
    manualClock()->advance(0.5);
    runPostedWorkAndDeletions();
    EXPECT_EQ(presentedLock(), nullptr);
    EXPECT_EQ(storedPattern(), kPattern);
    EXPECT_EQ(rowTitles(), allRows());
    EXPECT_EQ(m_settings->patternSwitch()->selectedButton(), 1);
    // Nothing was written under showPattern, yet the switch is on: the flag means hidden, so a
    // missing entry counts as shown.
    EXPECT_EQ(m_settings->showPatternSwitch()->selectedButton(), 1);
    EXPECT_EQ(m_settings->tableView()->cellForRow({0, 2})->accessoryType(),
        TableViewCell::Accessory::DisclosureIndicator);
}

TEST_F(GestureSettingsTest, TurningTheLockOffAsksForThePatternAndThenForgetsIt)
{
    storePattern(kPattern);
    // True hides the drawing, which is why the show switch reads 0 below.
    UserDefaults::sharedInstance()->setBool(StorageKeys::showPattern, true);
    showSettings();
    EXPECT_EQ(rowTitles(), allRows());
    EXPECT_EQ(m_settings->patternSwitch()->selectedButton(), 1);
    EXPECT_EQ(m_settings->showPatternSwitch()->selectedButton(), 0);

    tapSwitch(m_settings->patternSwitch());
    QXLockVC* verify = presentedLock();
    ASSERT_NE(verify, nullptr);
    EXPECT_EQ(verify->type(), QXLockView::Verify);
    EXPECT_TRUE(verify->canGoBack());
    EXPECT_EQ(message(verify), L(QStringLiteral("Draw Original Pattern")));

    drawPattern(verify->lockView(), kPattern);
    // Pattern and flag go as soon as the drawing matches, before the delayed close, and the show
    // switch falls back to 1 while the lock is still up.
    EXPECT_FALSE(storedPattern());
    EXPECT_FALSE(UserDefaults::sharedInstance()->contains(StorageKeys::showPattern));
    EXPECT_EQ(m_settings->showPatternSwitch()->selectedButton(), 1);
    manualClock()->advance(0.5);
    runPostedWorkAndDeletions();
    EXPECT_EQ(presentedLock(), nullptr);
    EXPECT_EQ(rowTitles(), QStringList {L(QStringLiteral("Pattern"))});
    EXPECT_FALSE(UserDefaults::sharedInstance()->contains(StorageKeys::showText));
}

TEST_F(GestureSettingsTest, LeavingTheVerifyScreenKeepsTheLockOn)
{
    storePattern(kPattern);
    showSettings();
    tapSwitch(m_settings->patternSwitch());
    // The switch flips with the tap itself, before anything is verified, so backing out has to
    // return it to 1.
    EXPECT_EQ(m_settings->patternSwitch()->selectedButton(), 0);
    barItem(presentedLock()->navigationItem()->leftItem())->click();
    manualClock()->advance(0);
    runPostedWorkAndDeletions();
    EXPECT_EQ(storedPattern(), kPattern);
    EXPECT_EQ(m_settings->patternSwitch()->selectedButton(), 1);
    EXPECT_EQ(rowTitles(), allRows());
}

TEST_F(GestureSettingsTest, TheShowPatternSwitchWritesTheFlagThatHidesTheDrawing)
{
    storePattern(kPattern);
    showSettings();
    ToggleView* showPattern = m_settings->showPatternSwitch();
    tapSwitch(showPattern);
    EXPECT_TRUE(UserDefaults::sharedInstance()->boolValue(StorageKeys::showPattern));
    EXPECT_EQ(presentedLock(), nullptr);

    // Opened directly with empty callbacks, since a single circle never completes a pattern. The
    // QPointer turns null once the dismissed lock is deleted.
    QPointer<QXLockVC> lock = QXLockVC::showVerifyLockVCInVC(m_settings, {}, {});
    QTest::mousePress(lock->lockView(), Qt::LeftButton, {}, circleCentre(lock->lockView(), 0));
    // Checked before the release, because lifting clears the selection in either setting.
    EXPECT_FALSE(lock->lockView()->items().at(0)->isSelected());
    QTest::mouseRelease(lock->lockView(), Qt::LeftButton, {}, circleCentre(lock->lockView(), 0));
    lock->dismissViewControllerAnimated(false);
    runPostedWorkAndDeletions();

    tapSwitch(showPattern);
    // Switching back on removes the entry instead of storing false.
    EXPECT_FALSE(UserDefaults::sharedInstance()->contains(StorageKeys::showPattern));
}

TEST_F(GestureSettingsTest, ChangePatternOpensTheModifyScreenAndStoresTheNewPattern)
{
    storePattern(kPattern);
    showSettings();
    TableViewCell* change = m_settings->tableView()->cellForRow({0, GestureViewController::kChangePatternRow});
    // The click goes to the table at the cell's centre, so the table itself has to find the row.
    QTest::mouseClick(m_settings->tableView(), Qt::LeftButton, {}, change->geometry().center());
    QXLockVC* modify = presentedLock();
    ASSERT_NE(modify, nullptr);
    EXPECT_EQ(modify->title(), QStringLiteral("Change password")) << "says what is changed";
    // Three drawings are needed: the old pattern to get past the check, then the new one twice.
    drawPattern(modify->lockView(), kPattern);
    drawPattern(modify->lockView(), QStringLiteral("2468"));
    drawPattern(modify->lockView(), QStringLiteral("2468"));
    EXPECT_EQ(storedPattern(), QStringLiteral("2468"));
    // After 0.4 s the screen is still up, though the pattern is already stored; another 0.1 s
    // completes the half second.
    manualClock()->advance(0.4);
    EXPECT_NE(presentedLock(), nullptr);
    manualClock()->advance(0.1);
    runPostedWorkAndDeletions();
    EXPECT_EQ(presentedLock(), nullptr);
}

// The rows come and go while the two switches stay the screen's own.
TEST_F(GestureSettingsTest, TheSwitchesOutliveTheRowsThatShowThem)
{
    showSettings();
    // A QPointer turns null if its switch is deleted together with a row.
    QPointer<ToggleView> lock = m_settings->patternSwitch();
    QPointer<ToggleView> showPattern = m_settings->showPatternSwitch();
    // Each round adds two rows and removes them again, so a switch that belonged to its cell would
    // be lost on the way.
    for (int round = 0; round < 3; ++round) {
        tapSwitch(lock);
        EXPECT_EQ(rowTitles(), allRows());
        barItem(presentedLock()->navigationItem()->leftItem())->click();
        manualClock()->advance(0.1);
        runPostedWorkAndDeletions();
        EXPECT_EQ(presentedLock(), nullptr);
        EXPECT_EQ(rowTitles(), QStringList {L(QStringLiteral("Pattern"))});
    }
    tapSwitch(lock);
    QXLockVC* set = presentedLock();
    drawPattern(set->lockView(), kPattern);
    drawPattern(set->lockView(), kPattern);
    manualClock()->advance(0.5);
    runPostedWorkAndDeletions();
    // Stops here if a switch is gone, before the lines below dereference it.
    ASSERT_TRUE(lock && showPattern);
    EXPECT_EQ(m_settings->tableView()->cellForRow({0, 0})->accessoryView()->findChild<ToggleView*>(), lock);
    EXPECT_EQ(m_settings->tableView()->cellForRow({0, 1})->accessoryView()->findChild<ToggleView*>(), showPattern);
    EXPECT_TRUE(lock->isVisible() && showPattern->isVisible());
}

} // namespace
