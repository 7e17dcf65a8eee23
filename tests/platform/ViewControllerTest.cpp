/*
 * Drives view controllers, their navigation stacks and windows from code and checks which
 * life-cycle calls come, and in which order. RecordingScreens append lines such as home:didAppear
 * to a QStringList that the tests mostly compare as a whole, so a missing, extra or misplaced call
 * fails. Stage sets up a shown window with one screen in a stack and an empty log; tests that need
 * another set-up build their own.
 */
#include "RecordingScreen.h"
#include "support/TestSupport.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// A screen whose view shows what its opener set before the view was built.
class GreetingScreen : public ViewController
{
public:
    void setGreeting(const QString& greeting) { m_greeting = greeting; }
    QString seenInDidLoad;
    int loads = 0;

protected:
    void loadView() override
    {
        auto* label = new QLabel;
        setTag(label, 7);
        setView(label);
    }
    void viewDidLoad() override
    {
        ++loads;
        seenInDidLoad = m_greeting;
        // loadView() has set the view by now, so view() returns the label and starts no second
        // load. The cast holds because loadView() makes a QLabel.
        static_cast<QLabel*>(view())->setText(m_greeting);
    }

private:
    QString m_greeting;
};

// Members are destroyed from the last to the first, so the window goes before the log, and a
// screen that reports while the window is torn down still has a log to write to.
struct Stage
{
    QStringList log;
    Window window;
    NavigationController* nav = nullptr;
    RecordingScreen* home = nullptr;

    Stage()
    {
        // The switch is static, so it is set for each stage and undoes what an animated test left
        // on.
        ViewController::setAnimationsEnabled(false);
        home = new RecordingScreen(QStringLiteral("home"), &log);
        nav = new NavigationController(home);
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
        // Drops the calls of the set-up, so a test's log starts with its own first action.
        log.clear();
    }
};

} // namespace

TEST(ViewControllerTest, ViewIsBuiltOnFirstAccessAfterTheOpenersSetters)
{
    GreetingScreen screen;
    screen.setGreeting(QStringLiteral("hello"));
    EXPECT_FALSE(screen.isViewLoaded());
    EXPECT_EQ(screen.loads, 0);

    QWidget* view = screen.view();
    EXPECT_TRUE(screen.isViewLoaded());
    EXPECT_EQ(screen.seenInDidLoad, QStringLiteral("hello"));
    EXPECT_EQ(static_cast<QLabel*>(view)->text(), QStringLiteral("hello"));
    // A second access returns the view already built, and viewDidLoad() is not run again.
    EXPECT_EQ(screen.view(), view);
    EXPECT_EQ(screen.loads, 1);
}

TEST(ViewControllerTest, ViewWithTagSearchesTheWholeTree)
{
    QWidget root;
    auto* middle = new QWidget(&root);
    auto* deep = new QWidget(middle);
    // middle gets no tag: the search has to go on below a view that does not match.
    ViewController::setTag(deep, 1001);
    ViewController::setTag(&root, 5);

    EXPECT_EQ(ViewController::viewWithTag(&root, 1001), deep);
    EXPECT_EQ(ViewController::viewWithTag(&root, 5), &root);
    EXPECT_EQ(ViewController::viewWithTag(&root, 0), nullptr) << "untagged views do not match tag 0";
    EXPECT_EQ(ViewController::viewWithTag(&root, 42), nullptr);
    EXPECT_EQ(ViewController::viewWithTag(nullptr, 42), nullptr);
    EXPECT_EQ(ViewController::tag(deep), 1001);
}

TEST(ViewControllerTest, PresentCoversTheScreenAndDismissUncoversIt)
{
    Stage stage;
    auto* sheet = new RecordingScreen(QStringLiteral("sheet"), &stage.log);
    QPointer<NavigationController> sheetNav = new NavigationController(sheet);
    bool presented = false;
    // home asks, but its stack becomes the presenter, as presentingViewController() shows below;
    // home and the stack both report sheetNav as presented.
    stage.home->presentViewController(sheetNav, false, [&] { presented = true; });

    EXPECT_TRUE(presented);
    // The new view is loaded before home is told that it is going. The covered screen's
    // willDisappear comes before the new one's willAppear, and the did calls follow in the same
    // order.
    EXPECT_EQ(stage.log, QStringList({"sheet:didLoad", "home:willDisappear", "sheet:willAppear", "home:didDisappear",
                                      "sheet:didAppear"}));
    EXPECT_EQ(stage.home->presentedViewController(), sheetNav);
    EXPECT_EQ(stage.nav->presentedViewController(), sheetNav);
    EXPECT_EQ(sheet->presentingViewController(), stage.nav);
    EXPECT_EQ(sheetNav->view()->geometry(), stage.window.rect()) << "a presentation covers the whole window";
    EXPECT_EQ(stage.window.visibleViewController(), sheetNav);

    stage.log.clear();
    bool dismissed = false;
    sheet->dismissViewControllerAnimated(false, [&] { dismissed = true; });
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(stage.log, QStringList({"sheet:willDisappear", "home:willAppear", "sheet:didDisappear", "home:didAppear"}));
    EXPECT_EQ(stage.home->presentedViewController(), nullptr);
    // The dismissed stack is deleted later through the event loop, so the pointer turns null only
    // after the pending deletes have run.
    flushDeletes();
    EXPECT_TRUE(sheetNav.isNull()) << "the presentation owned the parentless stack";
}

TEST(ViewControllerTest, AnimatedPresentationFinishesWithItsCallsAndCompletion)
{
    Stage stage;
    // Comes after Stage, whose constructor turns animations off.
    ViewController::setAnimationsEnabled(true);
    auto* sheet = new RecordingScreen(QStringLiteral("sheet"), &stage.log);
    auto* sheetNav = new NavigationController(sheet);
    bool presented = false;
    stage.nav->presentViewController(sheetNav, true, [&] { presented = true; });
    // With an animation the call returns before the sheet has arrived; the completion and
    // didAppear come at its end.
    EXPECT_FALSE(presented);
    EXPECT_FALSE(stage.log.contains("sheet:didAppear"));
    ASSERT_TRUE(waitUntil([&] { return presented; }));
    EXPECT_EQ(stage.log.last(), QStringLiteral("sheet:didAppear"));
    EXPECT_EQ(sheetNav->view()->pos(), QPoint(0, 0));

    bool dismissed = false;
    stage.nav->dismissViewControllerAnimated(true, [&] { dismissed = true; });
    ASSERT_TRUE(waitUntil([&] { return dismissed; }));
    EXPECT_EQ(stage.log.last(), QStringLiteral("home:didAppear"));
}

TEST(ViewControllerTest, ASecondPresentationOverTheSameScreenIsRefused)
{
    Stage stage;
    auto* first = new NavigationController(new RecordingScreen(QStringLiteral("first"), &stage.log));
    auto* second = new NavigationController(new RecordingScreen(QStringLiteral("second"), &stage.log));
    stage.home->presentViewController(first, false);
    bool completed = false;
    stage.home->presentViewController(second, false, [&] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_EQ(stage.nav->presentedViewController(), first);
    // The refused stack was not taken over, so it still belongs to the test.
    delete second;
}

TEST(ViewControllerTest, DismissingFromThePresenterRemovesEveryPresentationAbove)
{
    Stage stage;
    auto* first = new RecordingScreen(QStringLiteral("first"), &stage.log);
    auto* firstNav = new NavigationController(first);
    stage.home->presentViewController(firstNav, false);
    auto* second = new RecordingScreen(QStringLiteral("second"), &stage.log);
    QPointer<NavigationController> secondNav = new NavigationController(second);
    first->presentViewController(secondNav, false);
    EXPECT_EQ(stage.window.visibleViewController(), secondNav);

    stage.log.clear();
    stage.home->dismissViewControllerAnimated(false);
    // first is absent: second covered it, so it had already disappeared, and on the way from
    // second straight to home it does not show again.
    EXPECT_EQ(stage.log, QStringList({"second:willDisappear", "home:willAppear", "second:didDisappear", "home:didAppear"}));
    EXPECT_EQ(stage.nav->presentedViewController(), nullptr);
    EXPECT_EQ(stage.window.visibleViewController(), stage.nav);
    flushDeletes();
    EXPECT_TRUE(secondNav.isNull());
}

TEST(ViewControllerTest, ScreensOutsideAVisibleWindowGetNoAppearanceCalls)
{
    QStringList log;
    ViewController::setAnimationsEnabled(false);
    NavigationController nav(new RecordingScreen(QStringLiteral("root"), &log));
    // Without a window the views are built but nothing is on show, so only didLoad comes.
    nav.view();
    nav.pushViewController(new RecordingScreen(QStringLiteral("next"), &log), false);
    EXPECT_EQ(log, QStringList({"root:didLoad", "next:didLoad"}));
}

TEST(ViewControllerContainmentTest, EmbeddedChildFillsItsContainerAndAppearsWithItsParent)
{
    ViewController::setAnimationsEnabled(false);
    QStringList log;
    auto* parent = new RecordingScreen(QStringLiteral("parent"), &log);
    auto* stack = new NavigationController(parent);
    Window window;
    window.setRootViewController(stack);
    window.makeKeyAndVisible();
    log.clear();

    auto* box = new QWidget(parent->view());
    box->setGeometry(10, 100, 200, 150);
    box->show();
    QPointer<RecordingScreen> child = new RecordingScreen(QStringLiteral("child"), &log);
    parent->addChildViewController(child, box);
    EXPECT_EQ(log, QStringList({"child:didLoad", "child:willAppear", "child:didAppear"}))
        << "a child added to a screen on show appears at once";
    EXPECT_EQ(child->parentViewController(), parent);
    EXPECT_EQ(child->parent(), parent);
    // child is in no stack itself; the stack is found through its parent.
    EXPECT_EQ(child->navigationController(), stack);
    EXPECT_EQ(parent->childViewControllers(), QList<ViewController*>({child.data()}));
    EXPECT_EQ(child->view()->parentWidget(), box);
    EXPECT_EQ(child->view()->geometry(), QRect(0, 0, 200, 150));
    box->resize(300, 120);
    EXPECT_EQ(child->view()->geometry(), QRect(0, 0, 300, 120)) << "it follows its container";

    log.clear();
    stack->pushViewController(new RecordingScreen(QStringLiteral("next"), &log), false);
    // A child's call directly follows the same call of its parent, when disappearing as when
    // appearing.
    EXPECT_EQ(log, QStringList({"next:didLoad", "parent:willDisappear", "child:willDisappear", "next:willAppear",
                                "parent:didDisappear", "child:didDisappear", "next:didAppear"}));
    log.clear();
    stack->popViewControllerAnimated(false);
    EXPECT_EQ(log, QStringList({"next:willDisappear", "parent:willAppear", "child:willAppear", "next:didDisappear",
                                "parent:didAppear", "child:didAppear"}));

    log.clear();
    child->removeFromParentViewController();
    EXPECT_EQ(log, QStringList({"child:willDisappear", "child:didDisappear"}));
    EXPECT_EQ(child->parentViewController(), nullptr);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(parent->childViewControllers().isEmpty());
    // The view has left the box too, else the box would delete it as its Qt child.
    EXPECT_EQ(child->view()->parentWidget(), nullptr);
    // Removed from its parent, the child has no owner, so the test deletes it.
    delete child;
}

TEST(ViewControllerContainmentTest, ChildAddedBeforeItsParentShowsAppearsWithIt)
{
    QStringList log;
    auto* parent = new RecordingScreen(QStringLiteral("parent"), &log);
    // Adding a child loads the parent's view, which has to exist to hold the child's; no
    // appearance call comes until the window is shown.
    parent->addChildViewController(new RecordingScreen(QStringLiteral("child"), &log));
    EXPECT_EQ(log, QStringList({"parent:didLoad", "child:didLoad"}));
    log.clear();
    Window window;
    window.setRootViewController(new NavigationController(parent));
    window.makeKeyAndVisible();
    EXPECT_EQ(log, QStringList({"parent:willAppear", "child:willAppear", "parent:didAppear", "child:didAppear"}));
    // With no container given, the child fills the parent's own view.
    EXPECT_EQ(parent->childViewControllers().first()->view()->geometry(), parent->view()->rect());
}
