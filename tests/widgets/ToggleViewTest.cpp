// The two-position switch driven by taps and drags on its knob and track.

#include "widgets/ToggleView.h"
#include "support/TestSupport.h"
#include "widgets/ToggleBase.h"
#include "widgets/ToggleButton.h"

#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Drives a real switch widget with synthetic mouse events and checks where its knob stands, which
// side is selected and what its delegate is told. The fixture is itself that delegate: its
// callbacks append to one ordered list, so comparing the whole list catches missing, extra and
// misordered reports. Slides run on a manual clock, so a test acts, advances the clock and then
// looks; looking before the advance shows that a report is still pending. Each test starts from a
// fresh switch resting on the left.
class ToggleViewTest : public ::testing::Test, public ToggleViewDelegate
{
protected:
    void SetUp() override
    {
        holder.resize(200, 100);
        toggle = new ToggleView(QRect(0, 0, 60, 28), 1, 1, 0, &holder);
        toggle->setToggleDelegate(this);
        // The switch is created before its holder is shown, because Qt shows a child along with
        // its parent but leaves one added to a visible parent hidden.
        holder.show();
    }

    void selectLeftButton(ToggleView* view) override
    {
        reports << QStringLiteral("left");
        sender = view;
    }
    void selectRightButton(ToggleView* view) override
    {
        reports << QStringLiteral("right");
        sender = view;
    }

    // Points are given in the switch's coordinates; the knob moves under the finger.
    QPoint onKnob(const QPoint& point) { return toggle->toggleButton()->mapFrom(toggle, point); }
    void press(const QPoint& point) { QTest::mousePress(toggle->toggleButton(), Qt::LeftButton, {}, onKnob(point)); }
    // The point is mapped anew for each event, so the same switch coordinate gives a different
    // local one once an earlier move has shifted the knob.
    void move(const QPoint& point) { QTest::mouseMove(toggle->toggleButton(), onKnob(point)); }
    void release(const QPoint& point)
    {
        QTest::mouseRelease(toggle->toggleButton(), Qt::LeftButton, {}, onKnob(point));
    }

    // A drag on the knob from its centre to x, released there.
    void dragKnobTo(int x)
    {
        // This is the knob's centre only while it rests on the left, so the helper fits a switch
        // that has not been moved yet.
        const QPoint start(15, 16);
        press(start);
        // The way is split in four with whole-number division, and the last step lands on x
        // exactly: for 80 the moves go to 31, 47, 63 and 80.
        for (int step = 1; step <= 4; ++step)
            move(start + QPoint((x - start.x()) * step / 4, 0));
        release(QPoint(x, 16));
    }

    QWidget holder;
    ToggleView* toggle = nullptr;
    QStringList reports;
    ToggleView* sender = nullptr;
};

TEST_F(ToggleViewTest, BuildsTheKnobAndTravelFromTheFrame)
{
    EXPECT_EQ(toggle->toggleButton()->size(), QSize(30, 30));
    // The travel is the path of the knob's centre, half a knob in from each side of the frame: 30
    // / 2 = 15 and 60 - 15 = 45.
    EXPECT_EQ(toggle->travelView()->geometry(), QRect(15, 0, 30, 28));
    EXPECT_EQ(toggle->leftEnd(), 15.0f);
    EXPECT_EQ(toggle->rightEnd(), 45.0f);
    EXPECT_EQ(toggle->toggleButton()->geometry(), QRect(0, 1, 30, 30)); // centre (15, 16)
    EXPECT_EQ(toggle->selectedButton(), 0);
    EXPECT_EQ(toggle->toggleBase()->imageName(), QStringLiteral("toggle_base_l.png"));
}

// The knob reaches 3 points below the 28-point frame; that part must show, but takes no touches.
TEST_F(ToggleViewTest, KnobOverhangIsDrawnButTakesNoTouches)
{
    EXPECT_TRUE(toggle->rect().contains(toggle->toggleButton()->geometry()));
    // The widget is 1 + 30 = 31 high instead of the requested 28, since Qt clips a child to its
    // parent and would cut the knob off.
    EXPECT_EQ(toggle->geometry(), QRect(0, 0, 60, 31));
    EXPECT_GT(toggle->grab().toImage().pixelColor(15, 28).alpha(), 0);

    // Row 29 is on the knob, which covers rows 1 to 30, but below the frame's last row, 27, so the
    // click must change nothing even after a slide's time.
    QTest::mouseClick(toggle->toggleButton(), Qt::LeftButton, {}, onKnob(QPoint(15, 29)));
    manualClock()->advance(0.1);
    EXPECT_EQ(toggle->selectedButton(), 0);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(ToggleViewTest, TapSlidesAcrossAndReportsOnlyAfterTheSlide)
{
    QTest::mouseClick(toggle->toggleBase(), Qt::LeftButton, {}, QPoint(50, 14));
    // The slide lasts 0.1: at 0.09 neither the selection nor the report has happened, and the
    // further 0.01 brings both.
    manualClock()->advance(0.09);
    EXPECT_EQ(toggle->selectedButton(), 0);
    EXPECT_TRUE(reports.isEmpty());
    manualClock()->advance(0.01);
    EXPECT_EQ(toggle->selectedButton(), 1);
    EXPECT_EQ(reports, QStringList { QStringLiteral("right") });
    EXPECT_EQ(sender, toggle);
    EXPECT_EQ(toggle->knobCenterX(), 45.0f);
    EXPECT_EQ(toggle->toggleBase()->imageName(), QStringLiteral("toggle_base_r.png"));

    // With no position given, QTest clicks the widget's centre, so this hits the knob at its new
    // place on the right.
    QTest::mouseClick(toggle->toggleButton(), Qt::LeftButton);
    manualClock()->advance(0.1);
    EXPECT_EQ(toggle->selectedButton(), 0);
    EXPECT_EQ(reports, (QStringList { QStringLiteral("right"), QStringLiteral("left") }));
}

struct DragCase
{
    const char* name;
    float releasedAt; // share of the travel
    // False at the two ends, where the knob has no way left to go and the report comes without
    // advancing the clock.
    bool slides;
    int selected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const DragCase& c, std::ostream* os)
{
    *os << c.name;
}

class ToggleDragTest : public ToggleViewTest, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P(ToggleDragTest, ReleaseSettlesOnTheNearerSide)
{
    const DragCase c = GetParam();
    // 0.49 goes back to the left and exactly 0.5 goes on to the right, so the halfway point
    // belongs to the right side.
    toggle->setTogglePosition(c.releasedAt, true);
    if (c.slides) {
        EXPECT_TRUE(reports.isEmpty());
        manualClock()->advance(0.1);
    }
    EXPECT_EQ(toggle->selectedButton(), c.selected);
    EXPECT_EQ(reports, QStringList { c.selected ? QStringLiteral("right") : QStringLiteral("left") });
    EXPECT_EQ(toggle->knobCenterX(), c.selected ? 45.0f : 15.0f);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Releases, ToggleDragTest,
    ::testing::Values(DragCase { "justBelowHalf", 0.49f, true, 0 }, DragCase { "half", 0.5f, true, 1 },
        DragCase { "leftEnd", 0.0f, false, 0 }, DragCase { "rightEnd", 1.0f, false, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToggleViewTest, DragFollowsTheFingerAndSettlesOnRelease)
{
    press(QPoint(15, 16));
    move(QPoint(27, 16)); // 0.4 of the travel
    EXPECT_FLOAT_EQ(toggle->knobCenterX(), 15.0f + 0.4f * 30.0f);
    release(QPoint(27, 16));
    manualClock()->advance(0.1);
    EXPECT_EQ(reports, QStringList { QStringLiteral("left") }); // ended on the side where it began: still told
    EXPECT_EQ(toggle->knobCenterX(), 15.0f);
}

TEST_F(ToggleViewTest, DragBeyondTheEndSettlesAtOnce)
{
    // 80 lies past the right end at 45, so nothing is left to slide and the checks follow without
    // advancing the clock.
    dragKnobTo(80);
    EXPECT_EQ(toggle->selectedButton(), 1);
    EXPECT_EQ(reports, QStringList { QStringLiteral("right") });
    EXPECT_EQ(toggle->knobCenterX(), 45.0f);
}

TEST_F(ToggleViewTest, ProgramPositionTellsNoOne)
{
    toggle->setSelectedButton(1);
    EXPECT_EQ(toggle->selectedButton(), 1);
    EXPECT_EQ(toggle->toggleBase()->imageName(), QStringLiteral("toggle_base_r.png"));
    manualClock()->advance(0.1);
    EXPECT_EQ(toggle->knobCenterX(), 45.0f);
    // Setting the side that is already selected must neither move the knob nor produce a report.
    toggle->setSelectedButton(1);
    manualClock()->advance(0.1);
    EXPECT_EQ(toggle->knobCenterX(), 45.0f);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(ToggleViewTest, WorksWithoutDelegateAndAfterItWentAway)
{
    // Screen is a QObject besides being a delegate, and both of its callbacks fail the test, so a
    // report sent to it cannot pass unnoticed.
    struct Screen : QObject, ToggleViewDelegate
    {
        void selectLeftButton(ToggleView*) override { ADD_FAILURE(); }
        void selectRightButton(ToggleView*) override { ADD_FAILURE(); }
    };
    auto* screen = new Screen;
    toggle->setToggleDelegate(screen);
    delete screen;
    QTest::mouseClick(toggle->toggleButton(), Qt::LeftButton);
    manualClock()->advance(0.1);
    EXPECT_EQ(toggle->selectedButton(), 1);
}

} // namespace

TEST_F(ToggleViewTest, DragThatStartsOnTheTrackIsNoTap)
{
    QWidget* track = toggle->toggleBase();
    // The pointer travels 25 points before the release; the clock then runs ten slide lengths to
    // show that no report was merely delayed.
    QTest::mousePress(track, Qt::LeftButton, {}, QPoint(50, 14));
    QTest::mouseMove(track, QPoint(40, 14));
    QTest::mouseMove(track, QPoint(25, 14));
    QTest::mouseRelease(track, Qt::LeftButton, {}, QPoint(25, 14));
    manualClock()->advance(1);
    EXPECT_EQ(toggle->selectedButton(), 0);
    EXPECT_EQ(toggle->knobCenterX(), 15.0f);
    EXPECT_TRUE(reports.isEmpty());

    QTest::mousePress(track, Qt::LeftButton, {}, QPoint(50, 14));
    QTest::mouseMove(track, QPoint(51, 14));  // a finger's tremble stays a tap
    QTest::mouseRelease(track, Qt::LeftButton, {}, QPoint(51, 14));
    manualClock()->advance(0.1);
    EXPECT_EQ(reports, QStringList{QStringLiteral("right")});
}

TEST_F(ToggleViewTest, PositionSetByCodeDuringATapsSlideKeepsTheTapsReport)
{
    QTest::mouseClick(toggle->toggleBase(), Qt::LeftButton, {}, QPoint(50, 14));
    // Half of the slide's 0.1 has passed, so the tap's report is still due when the program sets
    // the other position.
    manualClock()->advance(0.05);
    // The call must deliver the pending report before applying its own position, which is why the
    // list is checked before the clock moves again.
    toggle->setSelectedButton(0);
    EXPECT_EQ(reports, QStringList{QStringLiteral("right")}) << "the tap is reported, not swallowed";
    // This makes 0.25 since the tap, beyond both the end of its slide at 0.1 and that of a slide
    // begun at 0.05.
    manualClock()->advance(0.2);
    EXPECT_EQ(reports, QStringList{QStringLiteral("right")}) << "and only once";
    EXPECT_EQ(toggle->selectedButton(), 0) << "the program's position comes after the tap";
    EXPECT_EQ(toggle->knobCenterX(), 15.0f);
    EXPECT_EQ(toggle->toggleBase()->imageName(), QStringLiteral("toggle_base_l.png"));
}
