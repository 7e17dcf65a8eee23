/*
 * Exercises the window on a real platform window: which one is key, what a change of root does to
 * the screens, and where touches land. Screens write their appearance calls to a shared string
 * list, so one comparison checks both the calls and their order across two screens. Deletions are
 * flushed before a test asks whether a screen is gone, and clicks enter through the window handle.
 */
#include "RecordingScreen.h"
#include "support/TestSupport.h"

#include "platform/ui/Window.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(WindowTest, HasThePhoneSizeAndBecomesTheKeyWindow)
{
    Window window;
    EXPECT_EQ(window.size(), QSize(375, 667));
    // Merely constructing the window made it key; it has not been shown yet. The second window has
    // to ask for that role.
    EXPECT_EQ(Window::sharedInstance(), &window) << "the first window is the key window";
    Window other;
    other.makeKeyAndVisible();
    EXPECT_EQ(Window::sharedInstance(), &other);
    EXPECT_TRUE(other.isKeyWindow());
}

TEST(WindowTest, RootSwitchSendsAppearanceCallsAndDropsAnOwnedRoot)
{
    // The screens keep this list's address, so it is declared before the window and outlives it.
    QStringList log;
    Window window;
    QPointer<RecordingScreen> first = new RecordingScreen(QStringLiteral("first"), &log);
    window.setRootViewController(first);
    EXPECT_EQ(log, QStringList({"first:didLoad"})) << "no appearance before the window is visible";
    window.makeKeyAndVisible();
    EXPECT_EQ(log, QStringList({"first:didLoad", "first:willAppear", "first:didAppear"}));

    log.clear();
    QObject owner;
    QPointer<RecordingScreen> second = new RecordingScreen(QStringLiteral("second"), &log, &owner);
    window.setRootViewController(second);
    // The two switches interleave: the old root hears that it will go before the new one loads,
    // and that it has gone before the new one has appeared.
    EXPECT_EQ(log, QStringList({"first:willDisappear", "second:didLoad", "second:willAppear", "first:didDisappear",
                                "second:didAppear"}));
    EXPECT_EQ(second->view()->parentWidget(), &window);
    EXPECT_EQ(second->view()->geometry(), window.rect());
    flushDeletes();
    EXPECT_TRUE(first.isNull()) << "the window owned the parentless root";

    window.setRootViewController(nullptr);
    EXPECT_FALSE(second.isNull()) << "a root with a parent stays its owner's";
    EXPECT_EQ(second->view()->parentWidget(), nullptr);
}

TEST(WindowTest, RootSwitchRemovesWhatTheOldRootPresented)
{
    QStringList log;
    ViewController::setAnimationsEnabled(false);
    Window window;
    auto* first = new RecordingScreen(QStringLiteral("first"), &log);
    window.setRootViewController(first);
    window.makeKeyAndVisible();
    QPointer<RecordingScreen> lock = new RecordingScreen(QStringLiteral("lock"), &log);
    first->presentViewController(lock, false);
    log.clear();

    window.setRootViewController(new RecordingScreen(QStringLiteral("login"), &log));
    // The presented screen gets the disappearance calls here, not the root beneath it, which was
    // already covered.
    EXPECT_EQ(log, QStringList({"lock:willDisappear", "login:didLoad", "login:willAppear", "lock:didDisappear",
                                "login:didAppear"}));
    flushDeletes();
    EXPECT_TRUE(lock.isNull());
}

TEST(WindowTest, OverlayPassesTouchesThroughWhereNothingIsOnIt)
{
    Window window;
    auto* root = new ViewController;
    window.setRootViewController(root);
    auto* below = new QPushButton(QStringLiteral("below"), root->view());
    below->setGeometry(0, 300, 375, 100);
    window.makeKeyAndVisible();
    QSignalSpy belowClicks(below, &QPushButton::clicked);

    // Sent to the window handle rather than to a button, so Qt itself picks the widget under the
    // point, overlay included.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(100, 350));
    EXPECT_EQ(belowClicks.count(), 1) << "an empty overlay takes no touches";

    auto* toast = new QPushButton(QStringLiteral("toast"), window.overlayLayer());
    // Covers x 50 to 149 and y 320 to 379, so (100, 350) hits it while (300, 350) only hits the
    // button below.
    toast->setGeometry(50, 320, 100, 60);
    toast->show();
    QSignalSpy toastClicks(toast, &QPushButton::clicked);
    EXPECT_EQ(window.childAt(QPoint(100, 350)), toast);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(100, 350));
    EXPECT_EQ(toastClicks.count(), 1);
    EXPECT_EQ(belowClicks.count(), 1);

    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(300, 350));
    EXPECT_EQ(belowClicks.count(), 2) << "beside the toast touches reach the screen";

    delete toast;
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(100, 350));
    EXPECT_EQ(belowClicks.count(), 3);
}
