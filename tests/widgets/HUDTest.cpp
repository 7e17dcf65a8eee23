// The busy/result indicator and the toast, driven on the manual clock over a real window.

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "widgets/HVProgressHUD.h"
#include "widgets/JRHUDManager.h"

#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Puts a host view that fills a key window over a button-sized target, so tests can see whether a
// tap or key gets past a box. All timing runs on the manual clock.
class HUDTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.makeKeyAndVisible();
        host = new QWidget(&window);
        host->setGeometry(window.rect());
        button = new QPushButton(QStringLiteral("beneath"), host);
        button->setGeometry(100, 440, 175, 80); // where the toast's box stands
        host->show();
        // Lets the window's first turn pass, so that what a test sees later comes from its own
        // calls.
        manualClock()->advance(0);
    }

    JRHUDManager* manager() { return JRHUDManager::sharedInstance(); }

    // An indicator whose call runs until the test ends.
    void busy(const QString& title = QStringLiteral("Loging in")) { calls.push_back(raise(title)); }

    // An indicator whose call ends with the hold handed back.
    JRHUDManager::BusyHold raise(const QString& title)
    {
        return manager()->progressHUDOnView(host, nullptr, HVProgressHUD::Indeterminate, title, QString());
    }

    // Asks for the busy box to turn into a result that hides after the delay. The follow-up has
    // the host as its context.
    void result(const QString& text, std::function<void()> block, double delay = 1.0)
    {
        manager()->progressHUDDismiss(
            true, delay, new QLabel, HVProgressHUD::CustomView, text, QString(), host, std::move(block));
    }

    // A click routed by the window, as a finger would land.
    void tapWindowAt(const QPoint& pos) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, pos); }

    Window window;
    // Declared after the window and so destroyed before it: the holds let go while their host
    // still exists.
    std::vector<JRHUDManager::BusyHold> calls;
    QWidget* host = nullptr;
    QPushButton* button = nullptr;
};

// The box is in place, at full size, as soon as the call returns, but stays invisible until its
// fade begins in the next turn.
TEST_F(HUDTest, BusyIndicatorCoversItsHostFromTheNextTurnAndBlocksTouches)
{
    busy();
    HVProgressHUD* hud = manager()->progressHUD();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->parentWidget(), host);
    EXPECT_EQ(ViewController::tag(hud), JRHUDManager::kProgressHUDTag);
    EXPECT_EQ(hud->geometry(), host->rect());
    EXPECT_EQ(hud->titleLabel()->text(), QStringLiteral("Loging in"));
    EXPECT_EQ(hud->alpha(), 0.0);

    // The fade-in takes 0.3 s.
    manualClock()->advance(0.3);
    EXPECT_EQ(hud->alpha(), 1.0);
    QSignalSpy clicked(button, &QPushButton::clicked);
    tapWindowAt(button->geometry().center());
    // The tap lands where the button is, but the box takes it.
    EXPECT_EQ(clicked.count(), 0);
}

// Without a host there is nothing to cover: the caller gets a null hold, equal to a default one,
// and no box is created.
TEST_F(HUDTest, NoHostViewShowsNothing)
{
    const JRHUDManager::BusyHold hold
        = manager()->progressHUDOnView(nullptr, nullptr, HVProgressHUD::Indeterminate, QStringLiteral("x"), QString());
    EXPECT_TRUE(hold.isNull());
    EXPECT_EQ(manager()->progressHUD(), nullptr);
    EXPECT_TRUE(JRHUDManager::BusyHold().isNull());
}

// The older box is deleted within the second call, without waiting for its fade or for the next
// turn, so the host never has two.
TEST_F(HUDTest, SecondBusyCallReplacesTheFirstAtOnce)
{
    busy(QStringLiteral("first"));
    QPointer<HVProgressHUD> first = manager()->progressHUD();
    manualClock()->advance(0.5);
    busy(QStringLiteral("second"));
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(manager()->progressHUD(), nullptr);
    EXPECT_EQ(manager()->progressHUD()->titleLabel()->text(), QStringLiteral("second"));
    EXPECT_EQ(host->findChildren<HVProgressHUD*>().size(), 1);
}

TEST_F(HUDTest, ResultInTheSameTurnIsShownFirstThenHidesAndTheFollowUpRunsAtOnePointFive)
{
    int followUps = 0;
    busy();
    result(QStringLiteral("Login successful"), [&] { ++followUps; });
    QPointer<HVProgressHUD> hud = manager()->progressHUD();
    // The busy call left its showing to this turn, and the result was asked for before it ran. The
    // late showing must not bring the busy content back.
    manualClock()->advance(0);
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->mode(), HVProgressHUD::CustomView);
    EXPECT_EQ(hud->titleLabel()->text(), QStringLiteral("Login successful"));

    // Still fully visible 0.01 s before the 1.0 s delay is over.
    manualClock()->advance(0.99);
    EXPECT_EQ(hud->alpha(), 1.0);
    manualClock()->advance(0.31); // 1.3 s: the 0.3 s fade after the 1.0 s delay is over
    EXPECT_EQ(manager()->progressHUD(), nullptr);
    EXPECT_EQ(followUps, 0);
    // The follow-up has its own time, 1.5 s after the result was asked for, and does not wait for
    // the box to signal its end at 1.3 s.
    manualClock()->advance(0.2);
    EXPECT_EQ(followUps, 1);
    // The follow-up must not run a second time.
    manualClock()->advance(5);
    EXPECT_EQ(followUps, 1);
}

// A result only changes a box that already stands. With none there, it neither creates one nor
// runs its follow-up.
TEST_F(HUDTest, ResultWithoutIndicatorDropsItsFollowUp)
{
    int followUps = 0;
    result(QStringLiteral("Abnormal network"), [&] { ++followUps; });
    manualClock()->advance(5);
    EXPECT_EQ(followUps, 0);
    EXPECT_TRUE(host->findChildren<HVProgressHUD*>().isEmpty());

    busy();
    result(QStringLiteral("done"), {});
    // The delay of 1.0 s and the fade of 0.3 s are both over.
    manualClock()->advance(1.3);
    result(QStringLiteral("late"), [&] { ++followUps; }); // the box is already gone
    manualClock()->advance(5);
    EXPECT_EQ(followUps, 0);
}

// The second result takes over the box's content at once, but does not cancel the follow-up of the
// first. Each is timed from its own request.
TEST_F(HUDTest, TwoResultsShowTheLaterContentAndEachRunsItsOwnFollowUp)
{
    QStringList ran;
    busy();
    manualClock()->advance(0.3);
    result(QStringLiteral("one"), [&] { ran << QStringLiteral("one"); });
    manualClock()->advance(0.5);
    result(QStringLiteral("two"), [&] { ran << QStringLiteral("two"); });
    EXPECT_EQ(manager()->progressHUD()->titleLabel()->text(), QStringLiteral("two"));
    manualClock()->advance(1.0); // 1.5 s after the first
    EXPECT_EQ(ran, QStringList { QStringLiteral("one") });
    // 2.0 s after the first request and 1.5 s after the second, whose follow-up is due now.
    manualClock()->advance(0.5);
    EXPECT_EQ(ran, (QStringList { QStringLiteral("one"), QStringLiteral("two") }));
}

// The follow-up belongs to the screen that asked for it: gone before the 1.5 s, it runs nothing,
// while the result is shown in full either way.
TEST_F(HUDTest, AFollowUpRunsOnlyWhileItsContextLives)
{
    for (const bool contextStays : { true, false }) {
        SCOPED_TRACE(contextStays ? "context stays" : "context gone");
        int followUps = 0;
        auto screen = std::make_unique<QObject>();
        busy();
        manager()->succeeded(QStringLiteral("done"), screen.get(), [&] { ++followUps; });
        // The context goes half a second before the follow-up is due, at a time when the box is
        // about to fade but still stands.
        manualClock()->advance(1.0);
        if (!contextStays)
            screen.reset();
        ASSERT_NE(manager()->progressHUD(), nullptr);
        EXPECT_EQ(manager()->progressHUD()->labelText(), QStringLiteral("done"));
        manualClock()->advance(5);
        EXPECT_EQ(followUps, contextStays ? 1 : 0);
        EXPECT_EQ(manager()->progressHUD(), nullptr);
    }
}

// An old box whose hide comes late must neither remove the newer box nor cost it its follow-up.
TEST_F(HUDTest, StaleHideLeavesTheNewerIndicatorAndItsFollowUp)
{
    QStringList ran;
    busy(QStringLiteral("first"));
    result(QStringLiteral("first done"), [&] { ran << QStringLiteral("first"); });
    // The first result is half way through its delay when a new busy call replaces its box.
    manualClock()->advance(0.5);
    busy(QStringLiteral("second"));
    QPointer<HVProgressHUD> second = manager()->progressHUD();
    // This is 2.0 s after the first result, past its hide and fade at 1.3 s and its follow-up at
    // 1.5 s. The follow-up has run although its box was replaced.
    manualClock()->advance(1.5); // the first box's hide and fade would have ended here
    ASSERT_TRUE(second);
    EXPECT_EQ(manager()->progressHUD(), second.data());
    EXPECT_EQ(second->alpha(), 1.0);
    EXPECT_EQ(ran, QStringList { QStringLiteral("first") });

    // Reports the end of a box the manager does not track, as a late hide would. It must be told
    // apart from the current box by identity.
    HVProgressHUD stale(host);
    manager()->hudWasHidden(&stale);
    EXPECT_EQ(manager()->progressHUD(), second.data());

    result(QStringLiteral("second done"), [&] { ran << QStringLiteral("second"); });
    manualClock()->advance(1.5);
    EXPECT_EQ(ran, (QStringList { QStringLiteral("first"), QStringLiteral("second") }));
}

// A toast given no view goes to the window. It covers the whole of it but, unlike the busy box,
// takes no touches.
TEST_F(HUDTest, ToastStandsOnTheWindowBelowTheMiddleAndLetsTouchesThrough)
{
    JRHUDManager::totastOnView(nullptr, QStringLiteral("Incorrect password"), 2.0);
    QPointer<HVProgressHUD> toast = manager()->toast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->mode(), HVProgressHUD::Text);
    EXPECT_EQ(toast->detailsLabel()->text(), QStringLiteral("Incorrect password"));
    EXPECT_TRUE(toast->labelText().isEmpty());
    EXPECT_DOUBLE_EQ(toast->alpha(), 0.7);
    EXPECT_EQ(toast->geometry(), window.rect());
    // The offset is counted from the middle: 667 / 2 + 142.5 = 476, which is 191 above the bottom
    // edge.
    EXPECT_FLOAT_EQ(toast->yOffset(), 142.5f);
    EXPECT_NEAR(toast->boxRect().center().y(), 667 - 191, 1);

    QSignalSpy clicked(button, &QPushButton::clicked);
    // The fixture's button lies under the toast's visible box, so the tap is aimed at the one
    // place where it could be caught.
    tapWindowAt(toast->boxRect().center());
    EXPECT_EQ(clicked.count(), 1);

    // With the 0.31 s below this makes 2.3 s: the 2.0 s asked for and the 0.3 s fade.
    manualClock()->advance(1.99);
    EXPECT_TRUE(toast);
    manualClock()->advance(0.31);
    EXPECT_FALSE(toast);
}

// The manager keeps the toast and the busy box apart, so the toast's end after 1.3 s, its default
// second plus the fade, leaves the busy box standing.
TEST_F(HUDTest, ToastAndBusyBoxStandTogether)
{
    busy();
    manualClock()->advance(0.3);
    JRHUDManager::totastOnView(host, QStringLiteral("收到告警消息"));
    ASSERT_NE(manager()->toast(), nullptr);
    ASSERT_NE(manager()->progressHUD(), nullptr);
    manualClock()->advance(1.3);
    EXPECT_EQ(manager()->toast(), nullptr);
    EXPECT_NE(manager()->progressHUD(), nullptr);
}

// The old toast must not take the new one along when its own time is up.
TEST_F(HUDTest, NewToastReplacesTheOldOneWithoutFadingAndStandsItsFullTime)
{
    JRHUDManager::totastOnView(nullptr, QStringLiteral("old"));
    QPointer<HVProgressHUD> old = manager()->toast();
    manualClock()->advance(0.8);
    JRHUDManager::totastOnView(nullptr, QStringLiteral("new"));
    QPointer<HVProgressHUD> fresh = manager()->toast();
    ASSERT_NE(fresh, old);
    // The old toast is gone by the next turn, 0.8 s into its time, without a fade.
    manualClock()->advance(0);
    EXPECT_FALSE(old);
    // The old toast would have ended 0.2 s after the replacement; the new one still stands here
    // because its time counts from its own start.
    manualClock()->advance(0.99);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->detailsLabel()->text(), QStringLiteral("new"));
    manualClock()->advance(0.31);
    EXPECT_FALSE(fresh);
}

// Layout and life cycle of the box itself.
class IndicatorViewTest : public ::testing::Test, public HVProgressHUDDelegate
{
protected:
    // Fixes the host's size, on which the width limit for titles depends.
    void SetUp() override { host.resize(375, 667); }
    void hudWasHidden(HVProgressHUD* hud) override { hidden << hud; }

    QWidget host;
    QList<HVProgressHUD*> hidden;
};

// The four-pixel gap belongs between elements, so a box with a single element has none.
TEST_F(IndicatorViewTest, DetailTextOnlyHasNoPadding)
{
    HVProgressHUD hud(&host);
    hud.setMode(HVProgressHUD::Text);
    hud.setDetailsLabelText(QStringLiteral("No less than 6 digits"));
    const QSize detail = hud.detailsLabel()->size();
    ASSERT_GT(detail.height(), 0);
    // The 40 is a margin of 20 on each side.
    EXPECT_EQ(hud.boxSize(), QSizeF(detail.width() + 40, detail.height() + 40));
}

// From top to bottom: margin 20, spinner 37, gap 4, title, margin 20. The height of the title
// depends on the font, so it is measured.
TEST_F(IndicatorViewTest, SpinnerAndTitleArePaddedByFour)
{
    HVProgressHUD hud(&host);
    hud.setLabelText(QStringLiteral("Loging in"));
    const int lh = hud.titleLabel()->height();
    ASSERT_GT(lh, 0);
    EXPECT_EQ(hud.indicator()->size(), QSize(37, 37));
    EXPECT_EQ(hud.boxSize().height(), 37 + 4 + lh + 40);
    EXPECT_EQ(hud.titleLabel()->y(), hud.indicator()->y() + 37 + 4);
}

TEST_F(IndicatorViewTest, LongTitleIsCutToTheMaximumWidth)
{
    HVProgressHUD hud(&host);
    hud.setLabelText(QString(200, QLatin1Char('W')));
    // The host's width less four margins of 20 leaves 295 for the title.
    EXPECT_EQ(hud.titleLabel()->width(), 375 - 4 * 20);
}

// A box that was never shown has nothing to fade, so even an animated hide tells the delegate
// within the call.
TEST_F(IndicatorViewTest, HideBeforeShowFinishesAtOnce)
{
    HVProgressHUD hud(&host);
    hud.setDelegate(this);
    hud.hideAnimated(true);
    EXPECT_EQ(hidden, QList<HVProgressHUD*> { &hud });
    EXPECT_EQ(hud.alpha(), 0.0);
}

// Showing again with new content must not restart or cancel a hide already scheduled: it still
// comes 1.0 s after it was asked for.
TEST_F(IndicatorViewTest, ContentChangesAtOnceWhileTheHideKeepsItsTime)
{
    HVProgressHUD hud(&host);
    hud.setDelegate(this);
    hud.showAnimated(false);
    hud.hideAfterDelay(false, 1.0);
    manualClock()->advance(0.5);
    hud.setLabelText(QStringLiteral("changed"));
    hud.showAnimated(false);
    EXPECT_EQ(hud.titleLabel()->text(), QStringLiteral("changed"));
    EXPECT_TRUE(hidden.isEmpty());
    manualClock()->advance(0.5);
    EXPECT_EQ(hidden.size(), 1);
}

TEST_F(IndicatorViewTest, CustomViewReplacesTheSpinnerAndStaysWhenSetAgain)
{
    HVProgressHUD hud(&host);
    // Has no parent here; the box takes it in as the custom view, as the search among its children
    // below confirms.
    auto* image = new QLabel;
    image->resize(28, 28);
    hud.setCustomView(image);
    hud.setMode(HVProgressHUD::CustomView);
    EXPECT_EQ(hud.indicator(), image);
    EXPECT_EQ(hud.indicator()->size(), QSize(28, 28));
    EXPECT_EQ(hud.boxSize().height(), 28 + 40);
    // Setting the same mode again must neither delete the view nor add it a second time.
    hud.setMode(HVProgressHUD::CustomView);
    EXPECT_EQ(hud.indicator(), image);
    EXPECT_EQ(hud.findChildren<QLabel*>().count(image), 1);
}

// Nobody clears the delegate before it is deleted, so the box has to notice by itself; its pointer
// reads null afterwards.
TEST_F(IndicatorViewTest, DelegateThatWentAwayIsNotTold)
{
    struct Watcher : QObject, HVProgressHUDDelegate
    {
        void hudWasHidden(HVProgressHUD*) override { ADD_FAILURE() << "a released delegate was told"; }
    };
    HVProgressHUD hud(&host);
    auto* watcher = new Watcher;
    hud.setDelegate(watcher);
    delete watcher;
    hud.hideAnimated(false);
    EXPECT_EQ(hud.delegate(), nullptr);
}

} // namespace

TEST_F(HUDTest, ToastStaysAboveAScreenPresentedWhileItShows)
{
    // Without animations the presented view is in its final place as soon as the call returns.
    ViewController::setAnimationsEnabled(false);
    auto* root = new ViewController;
    window.setRootViewController(root);
    JRHUDManager::totastOnView(nullptr, QStringLiteral("收到告警消息"), 2.0);
    QPointer<HVProgressHUD> toast = manager()->toast();
    ASSERT_TRUE(toast);
    auto* presented = new ViewController;
    // The screen is painted solid white, so a dark pixel in the picture taken below can only come
    // from the toast.
    presented->view()->setAutoFillBackground(true);
    presented->view()->setPalette(QPalette(Qt::white));
    root->presentViewController(presented, false);
    manualClock()->advance(0.3);
    ASSERT_EQ(presented->view()->parentWidget(), &window);
    // The presented view is added to the window after the toast, which would put it on top by
    // default; the order has to be restored for the toast.
    const QObjectList stacking = window.children(); // bottom to top
    EXPECT_GT(stacking.indexOf(toast.data()), stacking.indexOf(presented->view()));
    EXPECT_TRUE(toast->isVisible());
    const QImage shown = window.grab().toImage();
    const QPoint box = toast->boxRect().center();
    EXPECT_LT(qGray(shown.pixel(box)), 128) << "the toast's dark box shows over the presented screen";
}

// A hold ends the indicator it was taken on when its last copy goes, unless a result was asked for
// or a newer indicator stands; then the box goes in its own time.
TEST_F(HUDTest, AHoldTakesItsSpinningIndicatorDownWhenTheCallEnds)
{
    // Each row says what happens between taking the hold and letting it go, and whether a box must
    // still stand afterwards.
    const struct
    {
        const char* name;
        bool resultAsked;
        bool replaced;
        bool stays;
    } cases[] = {
        { "spinning", false, false, false },
        { "result shown", true, false, true },
        { "replaced by a newer indicator", false, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JRHUDManager::BusyHold hold = raise(QStringLiteral("first"));
        // Copies share one hold, so only the release of the last one counts.
        JRHUDManager::BusyHold copy = hold;
        EXPECT_FALSE(hold.isNull());
        manualClock()->advance(0.3);
        if (c.resultAsked)
            result(QStringLiteral("done"), {});
        if (c.replaced) {
            busy(QStringLiteral("second"));
            manualClock()->advance(0.3);
        }
        // Read after the changes, so in the third row this is the newer box.
        QPointer<HVProgressHUD> standing = manager()->progressHUD();
        hold.reset();
        EXPECT_TRUE(hold.isNull());
        EXPECT_FALSE(copy.isNull());
        EXPECT_EQ(manager()->progressHUD(), standing.data()) << "a copy still holds it";
        copy.reset();
        // Checked without moving the clock: a box that is still spinning goes within the release
        // itself.
        EXPECT_EQ(manager()->progressHUD() != nullptr, c.stays);
        QSignalSpy clicked(button, &QPushButton::clicked);
        tapWindowAt(button->geometry().center());
        // The tap confirms it from outside: the button gets it only when no box, busy or result,
        // covers the host.
        EXPECT_EQ(clicked.count(), c.stays ? 0 : 1);
        // The second box has its own hold, kept by the fixture until the test ends, so it has to
        // be hidden by hand here.
        if (c.replaced)
            manager()->progressHUD()->hideAnimated(false);
        // Long enough for the result's delay and fade; the next row must start without a box.
        manualClock()->advance(5);
        ASSERT_EQ(manager()->progressHUD(), nullptr);
    }
}

// A busy indicator keeps keys, as it keeps taps, from what it covers: its host and what of it lies
// beneath, from the call on until it has gone. What stands above it (a lock over a window-wide one)
// still takes them.
TEST_F(HUDTest, BusyIndicatorKeepsKeysFromWhatLiesBeneathAndOnlyThat)
{
    const struct
    {
        const char* name;
        bool overWindow;
    } cases[] = { { "over a screen", false }, { "over the window", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy beneath(button, &QPushButton::clicked);
        // The window case covers everything the window holds at that time, the host and its button
        // included.
        JRHUDManager::BusyHold hold = c.overWindow
            ? manager()->progressHUDOnView(&window, nullptr, HVProgressHUD::Indeterminate, QStringLiteral("x"), {})
            : raise(QStringLiteral("x"));
        // Created after the box and as a child of the window, so it stacks above the box in both
        // cases.
        auto* above = new QPushButton(QStringLiteral("above"), &window);
        above->show();
        QSignalSpy onTop(above, &QPushButton::clicked);
        // The first pass checks the turn in which the box is still fading in, the second the
        // finished box. Keys must be kept back from the start, not only once it is visible.
        for (double fadeIn : { 0.0, 0.3 }) {
            manualClock()->advance(fadeIn);
            // The key is sent straight to the button, whatever has the focus, so blocking by
            // moving the focus away would not be enough.
            QTest::keyClick(button, Qt::Key_Space);
            QTest::keyClick(above, Qt::Key_Space);
        }
        EXPECT_EQ(beneath.count(), 0);
        // One press for each of the two passes.
        EXPECT_EQ(onTop.count(), 2);

        hold.reset();
        // No time passes after the release, so the keys must be free again at once.
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_EQ(beneath.count(), 1) << "the indicator has gone";
        // The window outlives this pass, so the extra button is removed before the next one.
        delete above;
        manualClock()->advance(1);
    }
}
