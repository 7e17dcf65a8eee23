// The date and time picker: layout, the texts it answers in two time zones, and one answer at most.

#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "widgets/SOSSettingPickTimeView.h"

#include "widgets/DatePicker.h"
#include "widgets/PickerWheel.h"

#include <cmath>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ctime>

namespace {

// The fixture is its own delegate: it records what the picker answers and where the panel stood at
// that moment.
class PickTimeViewTest : public ::testing::Test, public SOSSettingPickTimeProtocol
{
protected:
    void SetUp() override { window.makeKeyAndVisible(); }

    void SOSSettingPickTimeComplete(SOSSettingPickTimeView* picker) override
    {
        // The text is read inside the callback, so the picker must have set it before it tells the
        // delegate.
        answers << picker->time();
        panelYAtAnswer = picker->panel()->y();
    }

    // Opens a picker and brings it to rest. Once dismissed, the picker deletes itself at the end
    // of its slide, so tests that look at it after that hold it in a QPointer.
    SOSSettingPickTimeView* show(qint64 mode, const QString& type = QStringLiteral("Start time"))
    {
        auto* picker = new SOSSettingPickTimeView;
        picker->setDelegate(this);
        picker->setType(type);
        picker->setNewPicTime(mode);
        picker->showPicker();
        // Animations follow the manual clock. The 0.3 seconds carry the panel to its resting
        // place; without them a test would meet it on its way up.
        manualClock()->advance(0);
        manualClock()->advance(0.3);
        return picker;
    }

    Window window;
    QStringList answers;
    int panelYAtAnswer = -1;
};

TEST_F(PickTimeViewTest, PanelSlidesUpWithButtonsTitleAndWheel)
{
    SOSSettingPickTimeView* picker = show(SOSSettingPickTimeView::TimeOfDay, QStringLiteral("End time"));
    EXPECT_EQ(picker->parentWidget(), window.overlayLayer());
    EXPECT_EQ(picker->geometry(), window.rect());
    // The window is 375 by 667, so a panel 267 high rests at y = 400. The title gets the 175
    // points between two buttons of 100, and the wheels the 217 points under the 50-point bar.
    EXPECT_EQ(picker->panel()->geometry(), QRect(0, 667 - 267, 375, 267));
    EXPECT_EQ(picker->cancelButton()->geometry(), QRect(0, 0, 100, 50));
    EXPECT_EQ(picker->confirmButton()->geometry(), QRect(275, 0, 100, 50));
    EXPECT_EQ(picker->titleButton()->geometry(), QRect(100, 0, 175, 50));
    EXPECT_EQ(picker->titleButton()->text(), QStringLiteral("End time"));
    EXPECT_EQ(picker->datePicker()->geometry(), QRect(0, 50, 375, 217));
}

TEST_F(PickTimeViewTest, TimeModeAnswersTwentyFourHourTextAtOnce)
{
    QPointer<SOSSettingPickTimeView> picker = show(SOSSettingPickTimeView::TimeOfDay);
    picker->datePicker()->setTime(QTime(21, 5));
    QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(answers, QStringList { QStringLiteral("21:05") });
    // In this mode only the text is an answer; the date stays invalid.
    EXPECT_FALSE(picker->timeDate().isValid());
    // At y = 667 the panel would lie just below the window, so a smaller value shows that the
    // answer came before the slide had ended.
    EXPECT_LT(panelYAtAnswer, 667); // told while the panel is still sliding down
    manualClock()->advance(0.3);
    EXPECT_TRUE(picker.isNull());
}

TEST_F(PickTimeViewTest, CancelLeavesTheTextsEmptyAndCallsNobody)
{
    QPointer<SOSSettingPickTimeView> picker = show(SOSSettingPickTimeView::CalendarDate);
    // Cancel starts the slide but the picker still exists, so the confirm click after it reaches a
    // live button and must be ignored.
    QTest::mouseClick(picker->cancelButton(), Qt::LeftButton);
    QTest::mouseClick(picker->confirmButton(), Qt::LeftButton); // during the slide: too late
    EXPECT_TRUE(picker->time().isEmpty());
    EXPECT_FALSE(picker->timeDate().isValid());
    manualClock()->advance(0.3);
    EXPECT_TRUE(picker.isNull());
    EXPECT_TRUE(answers.isEmpty());
}

TEST_F(PickTimeViewTest, SecondConfirmDuringTheSlideIsIgnored)
{
    SOSSettingPickTimeView* picker = show(SOSSettingPickTimeView::TimeOfDay);
    QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
    // Only part of the slide has passed, so the picker is not deleted yet and the plain pointer
    // can still be used.
    manualClock()->advance(0.1);
    QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(answers.size(), 1);
}

TEST_F(PickTimeViewTest, DimmedAreaTakesTouchesWithoutClosing)
{
    QPointer<SOSSettingPickTimeView> picker = show(SOSSettingPickTimeView::TimeOfDay);
    // The click goes to the window and not to a chosen widget, so it lands on whatever lies on
    // top. The point (100, 100) is above the panel, which starts at y = 400.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
    manualClock()->advance(1);
    EXPECT_FALSE(picker.isNull());
}

TEST_F(PickTimeViewTest, ReleasedDelegateHearsNothing)
{
    // It is a QObject as well as a delegate, like a screen that can be destroyed while its picker
    // is open. Any call to it fails the test.
    struct Screen : QObject, SOSSettingPickTimeProtocol
    {
        void SOSSettingPickTimeComplete(SOSSettingPickTimeView*) override { ADD_FAILURE(); }
    };
    SOSSettingPickTimeView* picker = show(SOSSettingPickTimeView::TimeOfDay);
    auto* screen = new Screen;
    picker->setDelegate(screen);
    delete screen;
    QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
    // Confirming still fills in the text, which shows that the click was handled and only the call
    // to the delegate was left out.
    EXPECT_FALSE(picker->time().isEmpty());
}

// The day on the wheel is the day answered, wherever the phone is; late evening is where a
// conversion to Shanghai time would move it.
class PickDateZoneTest : public PickTimeViewTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        // The zone must be in place before the clock is set and the picker is made, since both
        // work in local time; tzset() makes the C library read the variable again.
        qputenv("TZ", GetParam());
        tzset();
        // In New York 22:30 on 10 March is 02:30 UTC on the 11th, which is 10:30 on the 11th in
        // Shanghai. An answer converted to Shanghai time would thus be a day late.
        manualClock()->setNow(QDateTime(QDate(2024, 3, 10), QTime(22, 30)));
        PickTimeViewTest::SetUp();
    }
};

TEST_P(PickDateZoneTest, DateModeAnswersTheDayOnTheWheel)
{
    SOSSettingPickTimeView* picker = show(SOSSettingPickTimeView::CalendarDate, QStringLiteral("Select time"));
    EXPECT_EQ(picker->datePicker()->date(), QDate(2024, 3, 10));
    EXPECT_EQ(picker->datePicker()->maximumDate(), QDate(2024, 3, 10)); // no day after today
    // A day after the maximum is not taken: the wheels stay on the 10th.
    picker->datePicker()->setDate(QDate(2024, 3, 11));
    EXPECT_EQ(picker->datePicker()->date(), QDate(2024, 3, 10));

    QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(answers, QStringList { QStringLiteral("2024-03-10") });
    EXPECT_EQ(picker->timeDate().date(), QDate(2024, 3, 10));

    // The first picker is still sliding away when this one opens, so the new answer is the last in
    // the list. 29 February exists because 2024 is a leap year.
    SOSSettingPickTimeView* earlier = show(SOSSettingPickTimeView::CalendarDate);
    earlier->datePicker()->setDate(QDate(2024, 2, 29));
    QTest::mouseClick(earlier->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(answers.last(), QStringLiteral("2024-02-29"));
}

// The zone names contain a slash, which a test name may not, so the names come from the index. A
// third zone would need a name of its own here.
INSTANTIATE_TEST_SUITE_P(Zones, PickDateZoneTest, ::testing::Values("Asia/Shanghai", "America/New_York"),
    [](const auto& info) { return std::string(info.index == 0 ? "Shanghai" : "NewYork"); });

} // namespace

namespace {

// A finger turning a wheel by rows (positive: later rows come up), slowly, so it does not fling.
void turn(PickerWheel* wheel, int rows)
{
    const QPoint start = wheel->selectionBand().center();
    // Later rows lie below the band, so the finger moves up, to a smaller y, to bring them into
    // it.
    const QPoint end = start - QPoint(0, rows * PickerWheel::kRowHeight);
    QTest::mousePress(wheel, Qt::LeftButton, {}, start);
    // Multiplying before dividing makes the sixth move land exactly on the end point.
    for (int i = 1; i <= 6; ++i)
        QTest::mouseMove(wheel, start + (end - start) * i / 6);
    // The finger rests before it lifts, so the release carries no speed; the second after it lets
    // the wheel settle on its row.
    manualClock()->advance(0.5);
    QTest::mouseRelease(wheel, Qt::LeftButton, {}, end);
    manualClock()->advance(1);
}

} // namespace

TEST_F(PickTimeViewTest, TimeWheelsTurnByDraggingAndSnapToARow)
{
    // The clock is set before the picker opens because the wheels start at the current time: 8:30
    // gives row 8 of the hours and row 30 of the minutes.
    manualClock()->setNow(QDateTime(QDate(2024, 3, 10), QTime(8, 30)));
    QPointer<SOSSettingPickTimeView> picker = show(SOSSettingPickTimeView::TimeOfDay);
    const QList<PickerWheel*> wheels = picker->datePicker()->wheels();
    ASSERT_EQ(wheels.size(), 2);
    EXPECT_EQ(wheels[0]->items().size(), 24);
    EXPECT_EQ(wheels[1]->items().size(), 60);
    EXPECT_EQ(wheels[0]->selectedRow(), 8);
    EXPECT_EQ(wheels[1]->selectedRow(), 30);
    EXPECT_GT(wheels[0]->width(), 100);
    EXPECT_GE(wheels[0]->height(), 5 * PickerWheel::kRowHeight) << "rows above and below the band show";

    turn(wheels[0], 13);
    EXPECT_EQ(wheels[0]->selectedRow(), 21);
    EXPECT_EQ(wheels[0]->contentOffset().y(), 21 * PickerWheel::kRowHeight) << "rests on a whole row";
    // A drag that stops between two rows comes to rest on the nearer one.
    const QPoint start = wheels[1]->selectionBand().center();
    // This drag goes down, which brings earlier rows up: 156 points are 4.33 rows, the nearest
    // whole row is 4 back, and minute 30 becomes 26.
    QTest::mousePress(wheels[1], Qt::LeftButton, {}, start);
    for (int i = 1; i <= 6; ++i)
        QTest::mouseMove(wheels[1], start + QPoint(0, 26 * i));  // 4.33 rows down
    manualClock()->advance(0.5);
    QTest::mouseRelease(wheels[1], Qt::LeftButton, {}, start + QPoint(0, 156));
    manualClock()->advance(1);
    EXPECT_EQ(wheels[1]->selectedRow(), 30 - 4);
    EXPECT_EQ(std::fmod(wheels[1]->contentOffset().y(), double(PickerWheel::kRowHeight)), 0.0);

    QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(answers, QStringList{QStringLiteral("21:26")});
}

TEST_F(PickTimeViewTest, FlickedWheelRunsOnAndSelectedRowIsHighlighted)
{
    // Starting at minute 0 leaves the whole wheel ahead for the flick to run through.
    manualClock()->setNow(QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
    QPointer<SOSSettingPickTimeView> picker = show(SOSSettingPickTimeView::TimeOfDay);
    PickerWheel* minutes = picker->datePicker()->wheels()[1];
    // Starting 60 points below the band's centre, the 100-point move ends 40 points above it.
    const QPoint start = minutes->selectionBand().center() + QPoint(0, 60);
    QTest::mousePress(minutes, Qt::LeftButton, {}, start);
    for (int i = 1; i <= 5; ++i) {
        // Moves of 20 points every 10 milliseconds, and no pause before the release, give the
        // wheel the speed that turn() avoids.
        manualClock()->advance(0.01);
        QTest::mouseMove(minutes, start - QPoint(0, 20 * i));
    }
    QTest::mouseRelease(minutes, Qt::LeftButton, {}, start - QPoint(0, 100));
    const int atRelease = minutes->selectedRow();
    manualClock()->advance(3);
    EXPECT_GT(minutes->selectedRow(), atRelease + 3) << "a flick turns the wheel on";
    EXPECT_EQ(std::fmod(minutes->contentOffset().y(), double(PickerWheel::kRowHeight)), 0.0);

    // The selected row's text is drawn dark inside the band; the others are grey.
    const QImage shown = minutes->grab().toImage();
    const QRect band = minutes->selectionBand();
    int darkest = 255;
    // The darkest pixel along the middle of the band belongs to the text, as grey levels run from
    // 0 for black to 255 for white.
    for (int x = band.left(); x < band.right(); ++x)
        darkest = qMin(darkest, qGray(shown.pixel(x, band.center().y())));
    EXPECT_LT(darkest, 90);
    int darkestOutside = 255;
    // The same scan one row higher. A row is there to be read, because the flick has moved the
    // wheel more than three rows from its start.
    for (int x = band.left(); x < band.right(); ++x)
        darkestOutside = qMin(darkestOutside, qGray(shown.pixel(x, band.center().y() - PickerWheel::kRowHeight)));
    EXPECT_GT(darkestOutside, 120);
}

TEST_F(PickTimeViewTest, DateWheelsKeepTheDayValidAndNoDayAfterToday)
{
    manualClock()->setNow(QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
    QPointer<SOSSettingPickTimeView> picker = show(SOSSettingPickTimeView::CalendarDate);
    const QList<PickerWheel*> wheels = picker->datePicker()->wheels();
    ASSERT_EQ(wheels.size(), 3);
    EXPECT_EQ(wheels[0]->items().last(), QStringLiteral("2024"));
    EXPECT_EQ(wheels[2]->items().size(), 31);

    turn(wheels[1], -1);  // March -> February, day 10 stays
    EXPECT_EQ(picker->datePicker()->date(), QDate(2024, 2, 10));
    EXPECT_EQ(wheels[2]->items().size(), 29);
    // From row 9 the drag asks for row 34, but February 2024 ends at row 28, the 29th.
    turn(wheels[2], 25);  // past the 29th: the wheel's end
    EXPECT_EQ(picker->datePicker()->date(), QDate(2024, 2, 29));
    // Two months on from 29 February is 29 April, so the picker falls back to today. The wheels
    // must move with it: row 2 is March and row 9 is the 10th, as rows count from 0.
    turn(wheels[1], 2);  // April 29th would be after today
    EXPECT_EQ(picker->datePicker()->date(), QDate(2024, 3, 10));
    EXPECT_EQ(wheels[1]->selectedRow(), 2);
    EXPECT_EQ(wheels[2]->selectedRow(), 9);

    // A year earlier the limit no longer applies, so the same day and month are kept.
    turn(wheels[0], -1);
    QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(answers, QStringList{QStringLiteral("2023-03-10")});
}

namespace {

// Sends one wheel event straight to the widget, at its centre, and returns after it has been
// handled. A pixelDelta is given only to act as a touchpad.
void turnMouseWheel(QWidget* target, QPoint angleDelta, QPoint pixelDelta = {})
{
    const QPointF at = target->rect().center();
    QWheelEvent event(at, target->mapToGlobal(at), pixelDelta, angleDelta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

// The mouse wheel and the up and down keys select the row they leave in the band, as a drag does:
// "Compete" answers what the wheels show. Fractions of a notch (a touchpad) add up to whole rows.
TEST_F(PickTimeViewTest, MouseWheelAndArrowKeysSelectTheRowTheyRestOn)
{
    manualClock()->setNow(QDateTime(QDate(2024, 3, 10), QTime(8, 30)));
    QPointer<SOSSettingPickTimeView> picker = show(SOSSettingPickTimeView::TimeOfDay);
    const QList<PickerWheel*> wheels = picker->datePicker()->wheels();

    // One notch is 120 units in Qt. Three down and one up take the hours from 8 to 8 + 3 - 1 = 10.
    turnMouseWheel(wheels[0], QPoint(0, -3 * 120));  // three notches down: later hours come up
    turnMouseWheel(wheels[0], QPoint(0, 120));
    // Four half notches make two rows, so the minutes go from 30 to 32. Dropping each fraction
    // would leave them at 30.
    for (int i = 0; i < 4; ++i)
        turnMouseWheel(wheels[1], QPoint(0, -60), QPoint(0, -PickerWheel::kRowHeight / 2));
    EXPECT_EQ(wheels[0]->selectedRow(), 10);
    EXPECT_EQ(wheels[1]->selectedRow(), 32);
    EXPECT_EQ(wheels[0]->contentOffset().y(), 10 * PickerWheel::kRowHeight) << "rests on a whole row";
    QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(answers, QStringList{QStringLiteral("10:32")});

    // The clock has not changed, so the second picker starts at 8:30 again. Two keys up and one
    // down give hour 7, and thirty notches up bring the minutes from 30 to 0.
    picker = show(SOSSettingPickTimeView::TimeOfDay);
    PickerWheel* hours = picker->datePicker()->wheels()[0];
    hours->setFocus();
    QTest::keyClick(hours, Qt::Key_Up);
    QTest::keyClick(hours, Qt::Key_Up);
    QTest::keyClick(hours, Qt::Key_Down);
    for (int i = 0; i < 30; ++i)
        turnMouseWheel(picker->datePicker()->wheels()[1], QPoint(0, 120));  // stops at the first row
    QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(answers.last(), QStringLiteral("07:00"));
}
