// The date and time picker: layout, the texts it answers in two time zones, and one answer at most.

#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "widgets/SOSSettingPickTimeView.h"

#include <QDateTimeEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ctime>

namespace {

class PickTimeViewTest : public ::testing::Test, public SOSSettingPickTimeProtocol
{
protected:
    void SetUp() override { window.makeKeyAndVisible(); }

    void SOSSettingPickTimeComplete(SOSSettingPickTimeView* picker) override
    {
        answers << picker->time();
        panelYAtAnswer = picker->panel()->y();
    }

    SOSSettingPickTimeView* show(qint64 mode, const QString& type = QStringLiteral("Start time"))
    {
        auto* picker = new SOSSettingPickTimeView;
        picker->setDelegate(this);
        picker->setType(type);
        picker->setNewPicTime(mode);
        picker->showPicker();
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
    EXPECT_FALSE(picker->timeDate().isValid());
    EXPECT_LT(panelYAtAnswer, 667); // told while the panel is still sliding down
    manualClock()->advance(0.3);
    EXPECT_TRUE(picker.isNull());
}

TEST_F(PickTimeViewTest, CancelLeavesTheTextsEmptyAndCallsNobody)
{
    QPointer<SOSSettingPickTimeView> picker = show(SOSSettingPickTimeView::CalendarDate);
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
    manualClock()->advance(0.1);
    QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(answers.size(), 1);
}

TEST_F(PickTimeViewTest, DimmedAreaTakesTouchesWithoutClosing)
{
    QPointer<SOSSettingPickTimeView> picker = show(SOSSettingPickTimeView::TimeOfDay);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
    manualClock()->advance(1);
    EXPECT_FALSE(picker.isNull());
}

TEST_F(PickTimeViewTest, ReleasedDelegateHearsNothing)
{
    struct Screen : QObject, SOSSettingPickTimeProtocol
    {
        void SOSSettingPickTimeComplete(SOSSettingPickTimeView*) override { ADD_FAILURE(); }
    };
    SOSSettingPickTimeView* picker = show(SOSSettingPickTimeView::TimeOfDay);
    auto* screen = new Screen;
    picker->setDelegate(screen);
    delete screen;
    QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
    EXPECT_FALSE(picker->time().isEmpty());
}

// The day on the wheel is the day answered, wherever the phone is; late evening is where a
// conversion to Shanghai time would move it.
class PickDateZoneTest : public PickTimeViewTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        qputenv("TZ", GetParam());
        tzset();
        manualClock()->setNow(QDateTime(QDate(2024, 3, 10), QTime(22, 30)));
        PickTimeViewTest::SetUp();
    }
};

TEST_P(PickDateZoneTest, DateModeAnswersTheDayOnTheWheel)
{
    SOSSettingPickTimeView* picker = show(SOSSettingPickTimeView::CalendarDate, QStringLiteral("Select time"));
    EXPECT_EQ(picker->datePicker()->date(), QDate(2024, 3, 10));
    EXPECT_EQ(picker->datePicker()->maximumDate(), QDate(2024, 3, 10)); // no day after today
    picker->datePicker()->setDate(QDate(2024, 3, 11));
    EXPECT_EQ(picker->datePicker()->date(), QDate(2024, 3, 10));

    QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(answers, QStringList { QStringLiteral("2024-03-10") });
    EXPECT_EQ(picker->timeDate().date(), QDate(2024, 3, 10));

    SOSSettingPickTimeView* earlier = show(SOSSettingPickTimeView::CalendarDate);
    earlier->datePicker()->setDate(QDate(2024, 2, 29));
    QTest::mouseClick(earlier->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(answers.last(), QStringLiteral("2024-02-29"));
}

INSTANTIATE_TEST_SUITE_P(Zones, PickDateZoneTest, ::testing::Values("Asia/Shanghai", "America/New_York"),
    [](const auto& info) { return std::string(info.index == 0 ? "Shanghai" : "NewYork"); });

} // namespace
