/*
 * Drives a stack of screens inside a real window and checks the order of appearance calls, the
 * ownership of screens and bar items, and the bar's layout. Each screen appends "name:call" to a
 * shared list, so a test clears the list, acts on the stack and compares the whole sequence.
 * Deletion is watched through QPointers, read after flushDeletes has run the pending deletes.
 * Animations are off unless a test turns them on, so most results are checked straight after the
 * call, without waiting.
 */
#include "RecordingScreen.h"
#include "support/TestSupport.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Shows a stack with one screen, root, in a key window before each test. The screens hold a
// pointer to log, which is declared before window and so outlives it when the members are
// destroyed in reverse order.
class NavigationControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The switch is static and outlives a test, so it is set again here; one test below turns
        // it on and leaves it on.
        ViewController::setAnimationsEnabled(false);
        root = new RecordingScreen(QStringLiteral("root"), &log);
        nav = new NavigationController(root);
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
        // Showing the window has already made root load and appear; dropping those entries lets
        // each test compare only what it causes itself.
        log.clear();
    }

    RecordingScreen* screen(const QString& name) { return new RecordingScreen(name, &log); }

    QStringList log;
    Window window;
    NavigationController* nav = nullptr;
    RecordingScreen* root = nullptr;
};

} // namespace

TEST_F(NavigationControllerTest, PushAndPopCallTheLeavingScreenFirst)
{
    auto* next = screen(QStringLiteral("next"));
    nav->pushViewController(next, false);
    // The new screen loads before any appearance call. Then the will calls run, leaving screen
    // first, and the did calls follow in the same order.
    EXPECT_EQ(log, QStringList({"next:didLoad", "root:willDisappear", "next:willAppear", "root:didDisappear",
                                "next:didAppear"}));
    EXPECT_EQ(nav->topViewController(), next);
    EXPECT_EQ(nav->depth(), 2);
    EXPECT_EQ(next->navigationController(), nav);
    EXPECT_TRUE(next->view()->isVisible());
    EXPECT_FALSE(root->view()->isVisible());

    log.clear();
    QPointer<ViewController> popped = nav->popViewControllerAnimated(false);
    EXPECT_EQ(popped, next);
    EXPECT_EQ(log, QStringList({"next:willDisappear", "root:willAppear", "next:didDisappear", "root:didAppear"}));
    EXPECT_EQ(nav->viewControllers(), QList<ViewController*>({root}));
    // The popped pointer is still good for the comparison above because deletion is deferred; it
    // becomes null only once the pending deletes run.
    flushDeletes();
    EXPECT_TRUE(popped.isNull()) << "the stack deletes a popped screen";
}

TEST_F(NavigationControllerTest, PopToRootSkipsTheCoveredScreensAndDeletesThemAll)
{
    QPointer<RecordingScreen> second = screen(QStringLiteral("second"));
    QPointer<RecordingScreen> third = screen(QStringLiteral("third"));
    nav->pushViewController(second, false);
    nav->pushViewController(third, false);
    log.clear();

    const QList<ViewController*> popped = nav->popToRootViewControllerAnimated(false);
    // The popped screens come back in stack order, bottom first, not in the order they would leave
    // one by one.
    EXPECT_EQ(popped, QList<ViewController*>({second.data(), third.data()}));
    // Nothing is logged for second: it was already covered, so it neither appears nor disappears
    // on the way down to root.
    EXPECT_EQ(log, QStringList({"third:willDisappear", "root:willAppear", "third:didDisappear", "root:didAppear"}));
    EXPECT_EQ(nav->depth(), 1);
    flushDeletes();
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(third.isNull());

    EXPECT_EQ(nav->popViewControllerAnimated(false), nullptr) << "the root is never popped";
    // With root alone on the stack there is nothing above it to remove, so the list is empty and
    // no screen is touched.
    EXPECT_TRUE(nav->popToRootViewControllerAnimated(false).isEmpty());
}

TEST_F(NavigationControllerTest, PopToAMiddleScreen)
{
    auto* second = screen(QStringLiteral("second"));
    nav->pushViewController(second, false);
    nav->pushViewController(screen(QStringLiteral("third")), false);
    nav->pushViewController(screen(QStringLiteral("fourth")), false);
    log.clear();

    // Two screens leave, third and fourth, but only fourth was showing, so it alone gets the
    // disappear calls below.
    EXPECT_EQ(nav->popToViewController(second, false).size(), 2);
    EXPECT_EQ(log, QStringList({"fourth:willDisappear", "second:willAppear", "fourth:didDisappear",
                                "second:didAppear"}));
    EXPECT_EQ(nav->topViewController(), second);

    // A screen that is not in the stack is no target: nothing is popped and the depth stays at 2,
    // root and second. It can be a local object because the stack never takes it over.
    RecordingScreen stranger(QStringLiteral("stranger"), &log);
    EXPECT_TRUE(nav->popToViewController(&stranger, false).isEmpty());
    EXPECT_EQ(nav->depth(), 2);
}

TEST_F(NavigationControllerTest, AnimatedPushDelaysTheDidCallsUntilTheSlideEnds)
{
    ViewController::setAnimationsEnabled(true);
    auto* next = screen(QStringLiteral("next"));
    nav->pushViewController(next, true);
    EXPECT_EQ(nav->topViewController(), next) << "the stack changes at once";
    // Only the will calls have run while the slide is under way. The did calls come with its end,
    // which is why the test has to wait on isTransitioning before it reads the rest.
    EXPECT_EQ(log, QStringList({"next:didLoad", "root:willDisappear", "next:willAppear"}));
    ASSERT_TRUE(waitUntil([&] { return !nav->isTransitioning(); }));
    // mid(3) skips the three entries already checked, leaving those added by the end of the slide.
    EXPECT_EQ(log.mid(3), QStringList({"root:didDisappear", "next:didAppear"}));
    EXPECT_EQ(next->view()->pos(), QPoint(0, 0));

    log.clear();
    nav->popViewControllerAnimated(true);
    // A push during the pop jumps the pop to its end first.
    auto* other = screen(QStringLiteral("other"));
    nav->pushViewController(other, true);
    ASSERT_TRUE(waitUntil([&] { return !nav->isTransitioning(); }));
    // The pop's two did calls come before other:didLoad, so the interrupted transition is complete
    // before the new one begins. Without that, root would be told to disappear before it had been
    // told it appeared.
    EXPECT_EQ(log, QStringList({"next:willDisappear", "root:willAppear", "next:didDisappear", "root:didAppear",
                                "other:didLoad", "root:willDisappear", "other:willAppear", "root:didDisappear",
                                "other:didAppear"}));
}

TEST_F(NavigationControllerTest, DeletingTheStackDeletesItsScreens)
{
    QPointer<RecordingScreen> next = screen(QStringLiteral("next"));
    nav->pushViewController(next, false);
    // Taken before the stack goes, since the fixture's plain root pointer is left dangling
    // afterwards and must not be used again in this test.
    QPointer<RecordingScreen> first = root;
    window.setRootViewController(nullptr);
    flushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(next.isNull());
}

TEST_F(NavigationControllerTest, BarShowsTheTopScreensItems)
{
    NavigationBar* bar = nav->navigationBar();
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 375, 64));
    EXPECT_EQ(root->view()->mapTo(&window, QPoint(0, 0)), QPoint(0, 64)) << "screens sit below the opaque bar";

    root->setTitle(QStringLiteral("Home"));
    EXPECT_EQ(bar->titleLabel()->text(), QStringLiteral("Home"));
    EXPECT_FALSE(bar->backButton()->isVisible()) << "the root has no back button";

    auto* menu = new QPushButton(QStringLiteral("menu"));
    menu->resize(34, 25);
    root->navigationItem()->setLeftItem(menu);
    auto* title = new QLabel(QStringLiteral("Custom"));
    title->resize(100, 44);
    root->navigationItem()->setTitleView(title);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->parentWidget(), bar);
    // The item keeps its own size and is centred in the 44 points below the top 20: the integer
    // division (44 - 25) / 2 gives 9, so its top is at 29.
    EXPECT_EQ(menu->geometry(), QRect(NavigationBar::kItemMargin, 20 + (44 - 25) / 2, 34, 25));
    EXPECT_TRUE(title->isVisible());
    // One point of slack covers integer rounding: a 100-wide title cannot sit exactly in the
    // middle of a 375-wide bar.
    EXPECT_NEAR(title->geometry().center().x(), bar->width() / 2, 1);
    EXPECT_FALSE(bar->titleLabel()->isVisible());

    auto* pushed = screen(QStringLiteral("pushed"));
    auto* share = new QPushButton(QStringLiteral("share"));
    share->resize(40, 30);
    pushed->navigationItem()->setRightItem(share);
    nav->pushViewController(pushed, false);
    // The items belong to their screens, so root's are hidden, not deleted, while another screen
    // is on top; they show again after the pop below.
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(title->isVisible());
    EXPECT_TRUE(share->isVisible());
    // QRect::right() is left + width - 1, so 1 is added to get the true right edge.
    EXPECT_EQ(share->geometry().right() + 1, 375 - NavigationBar::kItemMargin);
    EXPECT_TRUE(bar->backButton()->isVisible()) << "a pushed screen without a left item can go back";

    QTest::mouseClick(bar->backButton(), Qt::LeftButton);
    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(NavigationControllerTest, ReplacingAnItemDeletesTheOldOne)
{
    QPointer<QPushButton> first = new QPushButton;
    root->navigationItem()->setRightItem(first);
    root->navigationItem()->setRightItem(new QPushButton);
    // Runs the pending deletes, so the check holds whether the old item is deleted at once or
    // later.
    flushDeletes();
    EXPECT_TRUE(first.isNull());
}

TEST_F(NavigationControllerTest, HiddenBarGivesTheScreenTheWholeStack)
{
    nav->setNavigationBarHidden(true, false);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_FALSE(nav->navigationBar()->isVisible());
    EXPECT_EQ(root->view()->mapTo(&window, QPoint(0, 0)), QPoint(0, 0));
    // Without the bar the screen fills the full 667 points and starts at 0 instead of 64.
    EXPECT_EQ(root->view()->height(), 667);
    nav->setNavigationBarHidden(false, true);
    // The change is asked for with animation, but animations are off here, so the final position
    // can be read at once.
    EXPECT_EQ(root->view()->mapTo(&window, QPoint(0, 0)), QPoint(0, 64));
}

TEST_F(NavigationControllerTest, ScreenPushedBeforeTheStackIsShownLoadsWithTheStack)
{
    // A list of its own keeps out the entries that the replaced root writes to the fixture's log.
    QStringList ownLog;
    auto* first = new RecordingScreen(QStringLiteral("first"), &ownLog);
    auto* stack = new NavigationController(first);
    auto* second = new RecordingScreen(QStringLiteral("second"), &ownLog);
    stack->pushViewController(second, false);
    EXPECT_FALSE(first->isViewLoaded());
    EXPECT_FALSE(second->isViewLoaded());
    window.setRootViewController(stack);
    // Only the top screen loads and appears when the stack is shown, and there is no disappear
    // call because nothing in this stack was showing before.
    EXPECT_EQ(ownLog, QStringList({"second:didLoad", "second:willAppear", "second:didAppear"}));
    EXPECT_FALSE(first->isViewLoaded()) << "covered screens load when uncovered";
    stack->popViewControllerAnimated(false);
    EXPECT_TRUE(first->isViewLoaded());
    // The uncovered screen loads first, before the will calls, just as a newly pushed one does.
    EXPECT_EQ(ownLog.mid(3), QStringList({"first:didLoad", "second:willDisappear", "first:willAppear",
                                          "second:didDisappear", "first:didAppear"}));
}

TEST_F(NavigationControllerTest, EachScreenSaysWhetherItsBarShowsAndThePushedOneShowsItsBackItem)
{
    // A bar-less first screen, as the login screen is, and a screen pushed from it.
    root->setPrefersNavigationBarHidden(true);
    // The preference of the screen on top takes effect at once, with no push or pop needed.
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_EQ(root->view()->mapTo(&window, QPoint(0, 0)), QPoint(0, 0));

    auto* next = screen(QStringLiteral("next"));
    nav->pushViewController(next, true);
    EXPECT_FALSE(nav->isNavigationBarHidden()) << "the pushed screen shows its bar";
    EXPECT_TRUE(nav->navigationBar()->isVisible());
    EXPECT_TRUE(nav->navigationBar()->backButton()->isVisible());
    EXPECT_EQ(next->view()->mapTo(&window, QPoint(0, 0)), QPoint(0, 64));

    nav->popViewControllerAnimated(false);
    EXPECT_TRUE(nav->isNavigationBarHidden()) << "and the bar-less screen hides it again when it returns";
    EXPECT_FALSE(nav->navigationBar()->isVisible());
}
