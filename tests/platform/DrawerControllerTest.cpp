/*
 * Drives a drawer container with live widgets and checks it from outside: the order of appearance
 * calls, which widget is visible and where, and who keeps a content stack alive. The fixture puts
 * a home stack and a menu screen into a drawer and shows it in a window. The screens write entries
 * such as "home:willDisappear" into one shared log, so the order of calls across several
 * controllers can be compared as a single list. Animations start switched off, which lets a test
 * read the result right after a call; the animated test turns them on and waits for the completion
 * callbacks.
 */
#include "RecordingScreen.h"
#include "support/TestSupport.h"

#include "platform/ui/DrawerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class DrawerControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A static switch shared by the whole process, so it is set again for every test; the
        // animated test would otherwise leave it on for the next one.
        ViewController::setAnimationsEnabled(false);
        // The stack gets a parent here, which keeps it alive when the drawer swaps it out. A
        // parentless stack is treated differently, as the ownership test shows.
        home = new NavigationController(new RecordingScreen(QStringLiteral("home"), &log), &owner);
        menu = new RecordingScreen(QStringLiteral("menu"), &log, &owner);
        drawer = new DrawerController(home, menu);
        window.setRootViewController(drawer);
        window.makeKeyAndVisible();
        // Whatever showing the window logged is dropped, so the expectations list just the calls a
        // test causes itself.
        log.clear();
    }

    // Declared first and therefore destroyed last: the screens hold its address and may still
    // write to it while the window and the owner are torn down.
    QStringList log;
    QObject owner;  // keeps the stacks, as the application delegate does
    Window window;
    DrawerController* drawer = nullptr;
    NavigationController* home = nullptr;
    RecordingScreen* menu = nullptr;
};

} // namespace

TEST_F(DrawerControllerTest, SwappingTheContentSendsAppearanceCallsToBoth)
{
    auto* alerts = new NavigationController(new RecordingScreen(QStringLiteral("alerts"), &log), &owner);
    // Animated is requested, but the fixture has animations off, so the swap is complete when the
    // call returns and the log can be read at once.
    drawer->setContentViewController(alerts, true);
    // The old content hears willDisappear before the new view is even loaded; didLoad falls inside
    // the swap because nothing asked for the alerts view earlier.
    EXPECT_EQ(log, QStringList({"home:willDisappear", "alerts:didLoad", "alerts:willAppear", "home:didDisappear",
                                "alerts:didAppear"}));
    EXPECT_EQ(drawer->contentViewController(), alerts);
    EXPECT_EQ(alerts->drawerController(), drawer);
    EXPECT_EQ(home->drawerController(), nullptr);
    EXPECT_TRUE(alerts->view()->isVisible());
    EXPECT_FALSE(home->view()->isVisible());

    log.clear();
    drawer->setContentViewController(home, false);
    // No didLoad this time: home kept the view it loaded during SetUp.
    EXPECT_EQ(log, QStringList({"alerts:willDisappear", "home:willAppear", "alerts:didDisappear", "home:didAppear"}));
    EXPECT_EQ(home->view()->parentWidget(), drawer->view());
    EXPECT_EQ(alerts->view()->parentWidget(), nullptr) << "a stack kept elsewhere keeps its view for later";
}

TEST_F(DrawerControllerTest, OpeningMovesAndScalesTheContentOverTheMenu)
{
    drawer->openLeftView(false);
    EXPECT_TRUE(drawer->isLeftViewOpen());
    EXPECT_EQ(log, QStringList({"menu:willAppear", "menu:didAppear"}));
    EXPECT_TRUE(menu->view()->isVisible());

    const QRect open = drawer->openContentRect();
    EXPECT_EQ(open.left(), DrawerController::kOpenContentLeft);
    EXPECT_EQ(open.size(), QSize(300, 533));
    // Both sides are whole numbers: 667 / 2 is 333, and a rect 533 high with its top at 67 ends at
    // row 599, so its centre is (67 + 599) / 2 = 333.
    EXPECT_EQ(open.center().y(), 667 / 2);
    // The moved content reaches past the window's right edge; its left part stays in view.
    const QPoint onContent(open.left() + 30, open.center().y());
    QWidget* shown = window.childAt(onContent);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->geometry(), open) << "the content's picture sits in the open place";
    // Looked up while the menu is open, since after closing the live content lies at this point
    // instead.
    const QPointer<ImageView> picture = qobject_cast<ImageView*>(shown);
    ASSERT_FALSE(picture.isNull());
    EXPECT_FALSE(picture->pixmap().isNull());
    // The live view is hidden while its picture stands in for it, so its own controls can't react
    // to touches on the moved content.
    EXPECT_FALSE(home->view()->isVisible());

    log.clear();
    // Sent to the native window instead of a chosen widget, so Qt's own hit testing has to find
    // the picture under the point.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onContent);
    EXPECT_FALSE(drawer->isLeftViewOpen()) << "a tap on the moved content closes the menu";
    EXPECT_EQ(log, QStringList({"menu:willDisappear", "menu:didDisappear"}));
    EXPECT_TRUE(home->view()->isVisible());
    EXPECT_FALSE(menu->view()->isVisible());
    EXPECT_TRUE(picture->pixmap().isNull()) << "the picture is let go once the live content is back";
}

TEST_F(DrawerControllerTest, AnimatedOpenAndCloseEndInTheirPlaces)
{
    ViewController::setAnimationsEnabled(true);
    bool opened = false;
    drawer->openLeftView(true, [&] { opened = true; });
    // The completion must not run inside the call itself; it comes later, from the event loop.
    EXPECT_FALSE(opened);
    ASSERT_TRUE(waitUntil([&] { return opened; }));
    EXPECT_EQ(window.childAt(drawer->openContentRect().topLeft() + QPoint(30, 30))->geometry(), drawer->openContentRect());

    bool closed = false;
    drawer->closeLeftView(true, [&] { closed = true; });
    ASSERT_TRUE(waitUntil([&] { return closed; }));
    EXPECT_TRUE(home->view()->isVisible());
    EXPECT_EQ(home->view()->geometry(), window.rect());
}

TEST_F(DrawerControllerTest, ContentChosenFromTheOpenMenuShowsAfterClosing)
{
    drawer->openLeftView(false);
    auto* alerts = new NavigationController(new RecordingScreen(QStringLiteral("alerts"), &log), &owner);
    // Added before the view is first shown, so it becomes visible together with its parent; a
    // child added to a visible widget would need its own show().
    auto* button = new QPushButton(QStringLiteral("tap"), alerts->topViewController()->view());
    drawer->setContentViewController(alerts, true);
    // Choosing new content leaves the menu open; closing it is a separate step for the caller.
    EXPECT_TRUE(drawer->isLeftViewOpen());
    drawer->closeLeftView(true);
    EXPECT_TRUE(alerts->view()->isVisible());

    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1) << "the real content takes touches once the menu is closed";
}

TEST_F(DrawerControllerTest, ShadowSettingsReachTheEffect)
{
    drawer->setShadowColor(Qt::white);
    drawer->setShadowOffset(QPointF(0, 0));
    drawer->setShadowOpacity(0.6);
    drawer->setShadowRadius(12);
    drawer->openLeftView(false);
    // The shadow belongs to the picture that stands in for the content, so the menu has to be open
    // before the effect can be found.
    auto* picture = window.childAt(drawer->openContentRect().topLeft() + QPoint(30, 30));
    auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(picture->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    // The opacity travels in the colour's alpha, which rgb() leaves out; it is checked apart, with
    // a tolerance because QColor stores it as an integer.
    EXPECT_EQ(effect->color().rgb(), QColor(Qt::white).rgb());
    EXPECT_NEAR(effect->color().alphaF(), 0.6, 0.01);
    EXPECT_EQ(effect->offset(), QPointF(0, 0));
    EXPECT_EQ(effect->blurRadius(), 12);

    drawer->setShowsShadow(false);
    // Turning the shadow off takes the effect away while the menu is still open. A widget deletes
    // the effect it drops, so the pointer above must not be used from here on.
    EXPECT_EQ(picture->graphicsEffect(), nullptr);
}

TEST_F(DrawerControllerTest, ParentlessContentIsOwnedAndDeletedWhenReplaced)
{
    // Created without a parent, so the drawer becomes responsible for it; the QPointer turns null
    // once it is deleted.
    QPointer<NavigationController> temporary =
        new NavigationController(new RecordingScreen(QStringLiteral("temporary"), &log));
    drawer->setContentViewController(temporary, false);
    drawer->setContentViewController(home, false);
    // The deletion is deferred, so pending deletes have to be run before the pointer can tell
    // anything.
    flushDeletes();
    EXPECT_TRUE(temporary.isNull());

    QPointer<NavigationController> kept = home;
    window.setRootViewController(nullptr);
    flushDeletes();
    ASSERT_FALSE(kept.isNull()) << "the owner's stack outlives the container";
    EXPECT_TRUE(kept->isViewLoaded());
}

TEST_F(DrawerControllerTest, BackgroundImageFillsTheContainer)
{
    QPixmap image(10, 10);
    image.fill(Qt::red);
    drawer->setBackgroundImage(image);
    drawer->openLeftView(false);
    // Taken out of the way so that the grabbed pixel shows the background and not the menu.
    menu->view()->hide();
    const QImage shot = window.grab().toImage();
    EXPECT_EQ(QColor(shot.pixelColor(5, 5)).rgb(), QColor(Qt::red).rgb());
}

TEST_F(DrawerControllerTest, ANamedBackgroundIsDrawnWhenTheMenuFirstOpens)
{
    // The cache is shared by the process, so pictures drawn by earlier tests have to go before a
    // cost of 0 means anything.
    Images::clearCache();
    drawer->setBackgroundImageNamed(QStringLiteral("背景"));
    EXPECT_EQ(Images::cacheCostKb(), 0) << "nothing shows the background yet";

    drawer->openLeftView(false);
    menu->view()->hide();
    EXPECT_GT(Images::cacheCostKb(), 0);
    const QImage shot = window.grab().toImage();
    // Asked for after the cost check, because this call would itself put the picture into the
    // cache.
    const QImage drawn = Images::named(QStringLiteral("背景"), window.size()).toImage();
    EXPECT_EQ(shot.pixelColor(5, 5), drawn.pixelColor(5, 5));
}
