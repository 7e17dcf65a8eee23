// The pop-up box, the text panel and the password prompt built from them.

#include "platform/SecureStore.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "widgets/AlertCell.h"
#include "widgets/HVProgressHUD.h"
#include "widgets/JRHUDManager.h"
#include "widgets/MyPopBox.h"
#include "widgets/PasswordPrompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

#include <optional>

namespace {

class PopBoxTest : public ::testing::Test
{
protected:
    // Boxes shown without a superview land in this window's overlay layer, so it is made key
    // before each test body.
    void SetUp() override { window.makeKeyAndVisible(); }

    // Clicks go to the native window in window coordinates, so Qt picks the widget under the
    // point, as it does for a real tap. Clicking a widget directly would skip that choice.
    void tapWindowAt(const QPoint& pos) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, pos); }

    Window window;
};

TEST_F(PopBoxTest, BoxShowsOnTheNextTurnOverTheWholeWindow)
{
    // A QPointer turns null when its widget is deleted, which is how these tests see that a box
    // has gone.
    QPointer<MyPopBox> box = MyPopBox::defualPopBox();
    auto* content = new QWidget;
    content->setGeometry(10, 20, 100, 50);
    box->showView(content);
    EXPECT_EQ(box->parentWidget(), nullptr);
    // showView leaves the box without a parent; advancing the manual clock by zero runs the work
    // due now, which attaches it. A test that skips this step looks at a box not yet on screen.
    manualClock()->advance(0);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->parentWidget(), window.overlayLayer());
    EXPECT_EQ(box->geometry(), window.rect());
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(content->parentWidget(), box.data());
    EXPECT_EQ(content->geometry().center(), window.rect().center()); // style 1 centres the content
}

TEST_F(PopBoxTest, StyleFourKeepsTheContentFrame)
{
    MyPopBox* box = MyPopBox::defualPopBox();
    box->setStyle(MyPopBox::KeepsContentFrame);
    auto* content = new QWidget;
    content->setGeometry(10, 20, 100, 50);
    box->showView(content);
    manualClock()->advance(0);
    EXPECT_EQ(content->geometry(), QRect(10, 20, 100, 50));
}

TEST_F(PopBoxTest, ShowWithoutContentOrSuperviewDoesNothing)
{
    QPointer<MyPopBox> box = MyPopBox::defualPopBox();
    box->showView(nullptr);
    auto* content = new QWidget;
    // An explicit null superview is not the same as leaving the argument out: without it the box
    // goes to the window's overlay layer, with null it stays unattached.
    box->showView(content, nullptr);
    manualClock()->advance(0);
    EXPECT_EQ(box->parentWidget(), nullptr);
    EXPECT_NE(MyPopBox::defualPopBox(), box.data());
    // Neither widget got an owner from a show that did nothing, so the test frees both. Deleting
    // the content first is right even if the box had become its parent, as a dying child leaves
    // its parent's list.
    delete content;
    delete box;
}

// One tap on a shown box: the style it has, where the tap lands, and whether the box should go.
struct TapCase
{
    const char* name;
    qint64 style;
    bool onContent;
    bool closes;
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const TapCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture is itself the box's delegate, so a dismissal is counted in the same object that
// checks it.
class PopBoxTapTest : public PopBoxTest, public ::testing::WithParamInterface<TapCase>, public MyPopBoxDelegate
{
protected:
    void dismissPopView() override { ++dismissed; }
    int dismissed = 0;
};

TEST_P(PopBoxTapTest, TapClosesOnlyOnTheDimmedAreaUnlessStyleTwo)
{
    const TapCase c = GetParam();
    QPointer<MyPopBox> box = MyPopBox::defualPopBox();
    box->setStyle(c.style);
    box->setDelegate(this);
    auto* content = new QWidget;
    content->setGeometry(50, 200, 200, 100);
    box->showView(content, window.overlayLayer());
    manualClock()->advance(0);
    // The content point is mapped from the content's final place, because style 1 moves it away
    // from the frame set above. Under style 4 the content covers x 50 to 249 and y 200 to 299, so
    // (20, 600) falls on the dimmed area.
    tapWindowAt(c.onContent ? content->mapTo(&window, QPoint(10, 10)) : QPoint(20, 600));
    manualClock()->advance(0);
    EXPECT_EQ(box.isNull(), c.closes);
    // The delegate hears of a dismissal exactly once when the box closes and not at all when it
    // stays.
    EXPECT_EQ(dismissed, c.closes ? 1 : 0);
}

// The dimmed area closes the box in styles 1 and 4 but not in style 2; a tap on the content leaves
// a style 1 box open.
INSTANTIATE_TEST_SUITE_P(Taps, PopBoxTapTest,
    ::testing::Values(TapCase { "dimmed", 1, false, true }, TapCase { "content", 1, true, false },
        TapCase { "dimmedStyle4", 4, false, true }, TapCase { "dimmedStyle2", 2, false, false }),
    [](const auto& info) { return std::string(info.param.name); });

// The fixture records both kinds of answer in one list, so a comparison checks their order and
// number as well as their text.
class AlertCellTest : public ::testing::Test, public AlertCellDelegate
{
protected:
    void ChengeYesFeedView(const QString& text) override { answers << QStringLiteral("yes:") + text; }
    void ChengeNoFeedView() override { answers << QStringLiteral("no"); }
    QStringList answers;
};

TEST_F(AlertCellTest, ButtonsAnswerTheDelegateAndTheFieldIsSecure)
{
    AlertCell cell;
    EXPECT_EQ(cell.size(), QSize(260, 187));
    EXPECT_TRUE(cell.nameText()->isSecureTextEntry());
    EXPECT_EQ(ViewController::tag(cell.noBtn()), AlertCell::kCancelTag);
    // The exact two-entry list at the end also shows that this click left no answer behind.
    QTest::mouseClick(cell.yesBtn(), Qt::LeftButton); // no delegate yet: nothing
    cell.setDelegate(this);
    QTest::keyClicks(cell.nameText(), QStringLiteral("abc"));
    QTest::mouseClick(cell.yesBtn(), Qt::LeftButton);
    QTest::mouseClick(cell.noBtn(), Qt::LeftButton);
    EXPECT_EQ(answers, (QStringList { QStringLiteral("yes:abc"), QStringLiteral("no") }));
}

// Every prompt on the panel (login password, name) takes the keyboard as it shows; Return
// answers as the confirm button does.
TEST_F(AlertCellTest, TheFieldTakesTheKeyboardWhenShownAndReturnConfirms)
{
    QWidget window;
    window.resize(375, 667);
    window.show();
    // Qt reports a focus widget only for the active window, so the window is activated before the
    // panel is added.
    window.activateWindow();
    auto* cell = new AlertCell;
    cell->setDelegate(this);
    cell->setParent(&window);
    // setParent hides a widget, so the panel needs its own show() here. The window now owns it and
    // deletes it.
    cell->show();
    // Activation can arrive later through the event loop, so focus is waited for rather than read
    // once.
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == cell->nameText(); }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(answers, QStringList { QStringLiteral("yes:abc") });
}

TEST_F(AlertCellTest, ButtonsAreBorderedInThePlatformGrey)
{
    AlertCell cell;
    const QImage image = cell.grab().toImage();
    for (const QAbstractButton* button : { cell.yesBtn(), cell.noBtn() }) {
        // Each button's frame is used directly as pixel positions in the grabbed image, which
        // holds while the buttons are direct children of the panel and the grab has one pixel per
        // point. The middle of the top and left edges is sampled, clear of the corners.
        const QRect frame = button->geometry();
        EXPECT_EQ(image.pixelColor(frame.center().x(), frame.top()), QColor(128, 128, 128));
        EXPECT_EQ(image.pixelColor(frame.left(), frame.center().y()), QColor(128, 128, 128));
    }
}

class PasswordPromptTest : public PopBoxTest
{
protected:
    // The stored login password is the secure store's: no later test finds one this test stored.
    MyPopBox* ask()
    {
        // The screen is the context object of the callback, and the callback runs on a matching
        // password, so matches counts accepted answers.
        MyPopBox* box = PasswordPrompt::ask(QStringLiteral("Enter password"), &screen, [this] { ++matches; });
        manualClock()->advance(0);
        return box;
    }

    AlertCell* panel(MyPopBox* box) { return qobject_cast<AlertCell*>(box->content()); }

    // The box may be deleted by the time this returns, so a caller that looks at it afterwards
    // must hold it in a QPointer.
    void answer(MyPopBox* box, const QString& text)
    {
        QTest::keyClicks(panel(box)->nameText(), text);
        QTest::mouseClick(panel(box)->yesBtn(), Qt::LeftButton);
        manualClock()->advance(0);
    }

    QString toastText()
    {
        HVProgressHUD* toast = JRHUDManager::sharedInstance()->toast();
        // No toast gives a null string, which compares equal to the empty text expected when
        // nothing was reported.
        return toast ? toast->detailsLabel()->text() : QString();
    }

    QObject screen;
    int matches = 0;
};

TEST_F(PasswordPromptTest, PanelStandsWhereTheScreensPutIt)
{
    QPointer<MyPopBox> box = ask();
    ASSERT_TRUE(box);
    AlertCell* cell = panel(box);
    ASSERT_NE(cell, nullptr);
    // Centred across 375 points: (375 - 260) / 2 = 57.5. The narrower 320 point screen below gives
    // an exact 30.
    EXPECT_EQ(cell->geometry(), QRect(58, 134, 260, 187)); // x 57.5 rounded
    EXPECT_EQ(cell->title()->text(), QStringLiteral("Enter password"));
    EXPECT_EQ(cell->yesBtn()->text(), QStringLiteral("Confirm"));
    EXPECT_EQ(cell->noBtn()->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(cell->nameText()->isSecureTextEntry());
    EXPECT_EQ(PasswordPrompt::panelFrame(QSizeF(320, 568)), QRect(30, 120, 260, 187));
}

// One answer to the prompt. An empty optional in stored means nothing is written to the store,
// which differs from storing an empty password.
struct AnswerCase
{
    const char* name;
    std::optional<QString> stored;
    QString entered;
    bool boxStays;
    int matches;
    bool incorrectToast;
};

void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class PasswordAnswerTest : public PasswordPromptTest, public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(PasswordAnswerTest, AnswerIsComparedWithTheStoredLoginPassword)
{
    const AnswerCase c = GetParam();
    if (c.stored)
        SecureStore::sharedInstance()->setText(QStringLiteral("password"), *c.stored);
    QPointer<MyPopBox> box = ask();
    answer(box, c.entered);
    EXPECT_EQ(!box.isNull(), c.boxStays);
    EXPECT_EQ(matches, c.matches);
    EXPECT_EQ(toastText(), c.incorrectToast ? QStringLiteral("Incorrect password") : QString());
    if (c.incorrectToast) {
        // The toast is still up at 1.99 s and gone by 2.30 s. The earlier advances by zero add
        // nothing to this count.
        manualClock()->advance(1.99);
        EXPECT_FALSE(toastText().isEmpty()); // 2.0 s
        manualClock()->advance(0.31);
        EXPECT_TRUE(toastText().isEmpty());
    }
}

// An empty entry is no attempt: the box stays and no toast appears. Any other entry here closes
// the box. The prefix case, five digits of the stored six, shows that the whole password must
// match, and with nothing stored an entry is reported as incorrect.
INSTANTIATE_TEST_SUITE_P(Answers, PasswordAnswerTest,
    ::testing::Values(AnswerCase { "empty", QStringLiteral("123456"), QString(), true, 0, false },
        AnswerCase { "right", QStringLiteral("123456"), QStringLiteral("123456"), false, 1, false },
        AnswerCase { "wrong", QStringLiteral("123456"), QStringLiteral("123457"), false, 0, true },
        AnswerCase { "prefix", QStringLiteral("123456"), QStringLiteral("12345"), false, 0, true },
        AnswerCase { "nothingStored", std::nullopt, QStringLiteral("123456"), false, 0, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PasswordPromptTest, CancelAndTapOutsideCloseWithoutAnswer)
{
    SecureStore::sharedInstance()->setText(QStringLiteral("password"), QStringLiteral("123456"));
    QPointer<MyPopBox> box = ask();
    QTest::mouseClick(panel(box)->noBtn(), Qt::LeftButton);
    manualClock()->advance(0);
    EXPECT_TRUE(box.isNull());

    box = ask();
    // The right password is typed but not confirmed, so a match counted here would mean that the
    // tap outside had submitted it.
    QTest::keyClicks(panel(box)->nameText(), QStringLiteral("123456"));
    tapWindowAt(QPoint(20, 600));
    manualClock()->advance(0);
    EXPECT_TRUE(box.isNull());
    EXPECT_EQ(matches, 0);
    EXPECT_TRUE(toastText().isEmpty());
}

TEST_F(PasswordPromptTest, ReleasedScreenIsNotCalledBack)
{
    SecureStore::sharedInstance()->setText(QStringLiteral("password"), QStringLiteral("123456"));
    auto* leaving = new QObject;
    bool called = false;
    MyPopBox* box = PasswordPrompt::ask(QStringLiteral("Enter password"), leaving, [&called] { called = true; });
    manualClock()->advance(0);
    // The screen goes while the prompt is up. The answer that follows is the stored password, so a
    // wrong entry cannot be the reason the callback stays silent.
    delete leaving;
    answer(box, QStringLiteral("123456"));
    EXPECT_FALSE(called);
}

} // namespace
