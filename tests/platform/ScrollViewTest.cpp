// The kit's scroller on its own: a tall form, pages, ends that spring back or stop, on the manual clock.

#include "support/TestSupport.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives a view of 375 by 400 with mouse events and the manual clock, so the offsets can be worked
// out exactly. Animations are on, which makes snapping and springing back take clock time that
// each test has to advance.
class ScrollViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ViewController::setAnimationsEnabled(true);
        scroll.resize(375, 400);
        scroll.show();
    }

    // A finger moving by delta in steps of 10 ms, then lifting.
    void swipe(const QPoint& from, const QPoint& delta)
    {
        QTest::mousePress(&scroll, Qt::LeftButton, {}, from);
        const int steps = 5;
        for (int i = 1; i <= steps; ++i) {
            // The clock moves before each step so that the scroller sees a speed: a swipe of 60 px
            // takes 50 ms, which is 1200 px a second.
            manualClock()->advance(0.01);
            QTest::mouseMove(&scroll, from + delta * i / steps);
        }
        QTest::mouseRelease(&scroll, Qt::LeftButton, {}, from + delta);
    }

    // A slow drag: the finger rests before it lifts, so nothing runs on.
    void drag(const QPoint& from, const QPoint& delta)
    {
        QTest::mousePress(&scroll, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 5; ++i)
            QTest::mouseMove(&scroll, from + delta * i / 5);
        manualClock()->advance(0.5);
        QTest::mouseRelease(&scroll, Qt::LeftButton, {}, from + delta);
    }

    ScrollView scroll;
};

} // namespace

TEST_F(ScrollViewTest, TallFormScrollsAndItsFieldsStayUsable)
{
    scroll.setContentSize(QSizeF(375, 1000));
    auto* field = new QLineEdit(scroll.contentView());
    field->setGeometry(20, 800, 300, 40);
    field->show();
    // Content minus view: 1000 - 400 = 600 down, 375 - 375 = 0 across.
    EXPECT_EQ(scroll.maximumOffset(), QPointF(0, 600));

    drag(QPoint(100, 350), QPoint(0, -300));
    EXPECT_EQ(scroll.contentOffset(), QPointF(0, 300));
    EXPECT_FALSE(scroll.isDecelerating());

    scroll.scrollRectToVisible(field->geometry());
    // The field ends at 800 + 40 = 840, and 840 - 400 = 440 is the smallest offset that shows all
    // of it. Its top then sits at 800 - 440 = 360 in the view.
    EXPECT_EQ(scroll.contentOffset(), QPointF(0, 440)) << "the field's bottom edge at the view's bottom";
    EXPECT_EQ(field->mapTo(&scroll, QPoint(0, 0)).y(), 360);
    QTest::keyClicks(field, QStringLiteral("abc"));
    EXPECT_EQ(field->text(), QStringLiteral("abc"));
}

TEST_F(ScrollViewTest, PastAnEndTheContentFollowsAtHalfSpeedAndSpringsBack)
{
    scroll.setContentSize(QSizeF(375, 1000));
    QTest::mousePress(&scroll, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&scroll, QPoint(100, 200));
    // The content is already at its top, so the finger's 100 px down count half and the offset
    // goes to -50.
    EXPECT_EQ(scroll.contentOffset(), QPointF(0, -50));
    manualClock()->advance(0.5);
    QTest::mouseRelease(&scroll, Qt::LeftButton, {}, QPoint(100, 200));
    EXPECT_TRUE(scroll.isDecelerating());
    // Set up after the release, so it counts only the end of the spring back, which must be
    // reported once.
    QSignalSpy ended(&scroll, &ScrollView::didEndScrolling);
    manualClock()->advance(0.1);
    EXPECT_LT(scroll.contentOffset().y(), 0);
    EXPECT_GT(scroll.contentOffset().y(), -50);
    // With the 0.1 s before, 0.4 s in all: the spring has to be over by then.
    manualClock()->advance(0.3);
    EXPECT_EQ(scroll.contentOffset(), QPointF(0, 0));
    EXPECT_EQ(ended.count(), 1);

    scroll.setBounces(false);
    QTest::mousePress(&scroll, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&scroll, QPoint(100, 200));
    EXPECT_EQ(scroll.contentOffset(), QPointF(0, 0)) << "without bounce the end holds";
    QTest::mouseRelease(&scroll, Qt::LeftButton, {}, QPoint(100, 200));
}

TEST_F(ScrollViewTest, PagesSnapToWholePagesAndAFlickTurnsOne)
{
    // Four pages of 375, at offsets 0, 375, 750 and 1125. The height equals the view's, which
    // leaves no vertical range.
    scroll.setContentSize(QSizeF(4 * 375, 400));
    scroll.setPagingEnabled(true);
    scroll.setBounces(false);

    // Half a page is 187.5 px. This drag of 150 stays below it and the next one of 200 passes it;
    // both end at rest, so distance alone decides.
    drag(QPoint(300, 200), QPoint(-150, 0));
    manualClock()->advance(1);
    EXPECT_EQ(scroll.contentOffset(), QPointF(0, 0)) << "less than half a page falls back";

    drag(QPoint(300, 200), QPoint(-200, 0));
    manualClock()->advance(1);
    EXPECT_EQ(scroll.contentOffset(), QPointF(375, 0));

    // 60 px is far less than half a page, so here it is the speed at release that turns it, from
    // 375 to 750.
    swipe(QPoint(300, 200), QPoint(-60, 0));
    manualClock()->advance(1);
    EXPECT_EQ(scroll.contentOffset(), QPointF(750, 0)) << "a quick short flick turns the page";

    drag(QPoint(300, 200), QPoint(0, -200));
    EXPECT_EQ(scroll.contentOffset(), QPointF(750, 0)) << "a horizontal scroller ignores vertical drags";

    swipe(QPoint(300, 200), QPoint(-60, 0));
    manualClock()->advance(1);
    // The flick before reached 1125, the last page; this one has nowhere to go and must leave the
    // offset there.
    swipe(QPoint(300, 200), QPoint(-60, 0));
    manualClock()->advance(1);
    EXPECT_EQ(scroll.contentOffset(), QPointF(3 * 375, 0)) << "the last page is the end";
}

TEST_F(ScrollViewTest, ShortContentStaysAtTheTop)
{
    // Content of 200 in a view of 400 leaves no range to scroll. Bouncing has not been switched
    // off here, so the clock is advanced before the offset is checked, to let any movement settle.
    scroll.setContentSize(QSizeF(375, 200));
    swipe(QPoint(100, 300), QPoint(0, -100));
    manualClock()->advance(2);
    EXPECT_EQ(scroll.contentOffset(), QPointF(0, 0));
}
