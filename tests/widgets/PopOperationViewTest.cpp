// The action sheet: geometry, the answer for each kind of tap, and a single answer per sheet.

#include "widgets/PopOperationView.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

class PopOperationViewTest : public ::testing::Test
{
protected:
    void SetUp() override { window.makeKeyAndVisible(); }

    PopOperationView* showSheet(const QStringList& titles)
    {
        auto* sheet = new PopOperationView(&window, [this](qint64 index) {
            answers << index;
            panelTopAtAnswer = current->backgroundView()->y();
        });
        current = sheet;
        sheet->setArray(titles);
        sheet->showSheet();
        manualClock()->advance(0);
        manualClock()->advance(0.3);
        return sheet;
    }

    void tapWindowAt(const QPoint& pos) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, pos); }
    QPoint onWindow(QWidget* widget) { return widget->mapTo(&window, widget->rect().center()); }

    Window window;
    QList<qint64> answers;
    QPointer<PopOperationView> current;
    int panelTopAtAnswer = -1;
};

TEST_F(PopOperationViewTest, OneTitleSlidesUpAHundredAndTwentyOnePointPanel)
{
    PopOperationView* sheet = showSheet({ QStringLiteral("Change the background") });
    EXPECT_EQ(sheet->parentWidget(), window.overlayLayer());
    EXPECT_EQ(sheet->geometry(), window.rect());
    EXPECT_EQ(sheet->backgroundView()->geometry(), QRect(0, 667 - 121, 375, 121));
    EXPECT_EQ(sheet->cancelButton()->geometry(), QRect(0, 71, 375, 50));
    EXPECT_EQ(sheet->choiceButton(1)->geometry(), QRect(0, 11, 375, 50));
    EXPECT_EQ(sheet->choiceButton(1)->text(), QStringLiteral("Change the background"));
}

TEST_F(PopOperationViewTest, ChoicesStandOnePointApartFromTheFirstTitleDown)
{
    PopOperationView* sheet = showSheet({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
    EXPECT_EQ(sheet->backgroundView()->height(), 3 * 51 + 70);
    EXPECT_EQ(sheet->choiceButton(1)->text(), QStringLiteral("a"));
    EXPECT_EQ(sheet->choiceButton(1)->y(), 11);
    EXPECT_EQ(sheet->choiceButton(2)->y(), 62);
    EXPECT_EQ(sheet->choiceButton(3)->text(), QStringLiteral("c"));
    EXPECT_EQ(sheet->choiceButton(3)->y(), 113);
    EXPECT_EQ(sheet->cancelButton()->y(), 173);
}

TEST_F(PopOperationViewTest, EmptyListShowsCancelAlone)
{
    PopOperationView* sheet = showSheet({});
    EXPECT_EQ(sheet->backgroundView()->geometry(), QRect(0, 667 - 70, 375, 70));
    EXPECT_EQ(sheet->cancelButton()->geometry(), QRect(0, 20, 375, 50));
    EXPECT_EQ(sheet->choiceButton(1), nullptr);
}

// The answer belongs to the screen that opened the sheet: gone while the sheet is up, it hears
// nothing, and the sheet still slides out and leaves.
TEST_F(PopOperationViewTest, AGoneOpenerGetsNoAnswer)
{
    auto opener = std::make_unique<QObject>();
    int answered = 0;
    QPointer<PopOperationView> sheet = new PopOperationView(opener.get(), [&answered](qint64) { ++answered; });
    sheet->setArray({ QStringLiteral("a") });
    sheet->showSheet();
    manualClock()->advance(0.3);
    opener.reset();
    tapWindowAt(onWindow(sheet->choiceButton(1)));
    manualClock()->advance(1.3);
    EXPECT_EQ(answered, 0);
    EXPECT_TRUE(sheet.isNull());
}

// The first tap of a double tap opens the sheet (a row's tap ends on release); the second lands on
// the sheet, on its shade or, once the panel has risen under the finger, on a choice. It is no tap
// on the sheet: the sheet stays open and answers nothing, and the next tap is one again.
TEST_F(PopOperationViewTest, ADoubleTapsSecondTapIsNoTapOnTheSheetItOpened)
{
    const struct
    {
        const char* name;
        QPoint at; // on the window
    } cases[] = { { "shade", { 100, 100 } }, { "risen choice", { 100, 530 } } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        QWindow* handle = window.windowHandle();
        QTest::mouseClick(handle, Qt::LeftButton, {}, c.at);
        QPointer<PopOperationView> sheet = showSheet({ QStringLiteral("a"), QStringLiteral("b") });
        // The second press follows at once: a double click.
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        QTest::mousePress(handle, Qt::LeftButton, {}, c.at);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, c.at);
        manualClock()->advance(1);
        ASSERT_FALSE(sheet.isNull());
        EXPECT_TRUE(answers.isEmpty());
        EXPECT_FALSE(sheet->choiceButton(1)->isDown());

        tapWindowAt(c.at);
        manualClock()->advance(1);
        EXPECT_TRUE(sheet.isNull());
        EXPECT_EQ(answers.size(), 1);
    }
}

struct SheetTap
{
    const char* name;
    int choice; // tag of the choice tapped, 0 for cancel, -1 for a point of the sheet
    QPoint point; // on the window, when choice is -1
    qint64 answer;
};

void PrintTo(const SheetTap& c, std::ostream* os)
{
    *os << c.name;
}

class SheetTapTest : public PopOperationViewTest, public ::testing::WithParamInterface<SheetTap>
{
};

TEST_P(SheetTapTest, AnswersAfterTheSlideOutAndOnlyOnce)
{
    const SheetTap c = GetParam();
    QPointer<PopOperationView> sheet = showSheet({ QStringLiteral("a"), QStringLiteral("b") });
    QPoint target = c.point;
    if (c.choice > 0)
        target = onWindow(sheet->choiceButton(c.choice));
    else if (c.choice == 0)
        target = onWindow(sheet->cancelButton());
    tapWindowAt(target);
    manualClock()->advance(0.29);
    EXPECT_TRUE(answers.isEmpty());
    tapWindowAt(target); // a second tap while sliding out
    manualClock()->advance(0.01);
    EXPECT_EQ(answers, QList<qint64> { c.answer });
    EXPECT_EQ(panelTopAtAnswer, 667); // the panel has left the screen
    manualClock()->advance(1);
    EXPECT_TRUE(sheet.isNull());
    EXPECT_EQ(answers.size(), 1);
}

// Panel of two: top 667 - 172 = 495; choices at 506 and 557, cancel at 617; gaps at 556 and 607.
INSTANTIATE_TEST_SUITE_P(Taps, SheetTapTest,
    ::testing::Values(SheetTap { "first", 1, {}, 1 }, SheetTap { "second", 2, {}, 2 }, SheetTap { "cancel", 0, {}, 0 },
        SheetTap { "dimmed", -1, { 100, 100 }, 0 }, SheetTap { "gapAboveCancel", -1, { 100, 612 }, 0 },
        SheetTap { "marginAboveFirst", -1, { 100, 500 }, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
