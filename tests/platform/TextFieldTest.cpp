// The screens' text field: secure entry, placeholder, the return key and the left view, driven by keys.

#include "platform/ui/TextField.h"

#include <QApplication>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Gives each test a fresh text field of 240 by 40 points that receives key events directly,
// without needing the keyboard focus.
class TextFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        field.resize(240, 40);
        // A child widget counts as visible only when its parent is shown, which the left view test
        // relies on.
        field.show();
    }

    // Asks through the input method query because QLineEdit keeps its own cursorRect() protected.
    // The cursor shows where the text starts.
    QRect cursorRect() const { return field.inputMethodQuery(Qt::ImCursorRectangle).toRect(); }

    TextField field;
};

TEST_F(TextFieldTest, SecureEntryMasksWhatIsShownButKeepsTheText)
{
    EXPECT_FALSE(field.isSecureTextEntry());
    field.setSecureTextEntry(true);
    EXPECT_TRUE(field.isSecureTextEntry());
    QTest::keyClicks(&field, QStringLiteral("pa55"));
    EXPECT_EQ(field.text(), QStringLiteral("pa55"));
    // The mask has one character for each typed one, so the length still shows while the text does
    // not.
    EXPECT_EQ(field.displayText().size(), 4);
    EXPECT_FALSE(field.displayText().contains(QStringLiteral("pa55")));

    field.setSecureTextEntry(false);  // the name editor shows plain text
    EXPECT_FALSE(field.isSecureTextEntry());
    EXPECT_EQ(field.displayText(), QStringLiteral("pa55"));
}

// Screens check text() for emptiness: a placeholder must never count as entered text.
TEST_F(TextFieldTest, PlaceholderIsNotText)
{
    field.setPlaceholderText(QStringLiteral("IMEI"));
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_TRUE(field.displayText().isEmpty());
    QTest::keyClicks(&field, QStringLiteral("86"));
    EXPECT_EQ(field.text(), QStringLiteral("86"));
    EXPECT_EQ(field.placeholderText(), QStringLiteral("IMEI"));
}

TEST_F(TextFieldTest, ReturnKeyIsReportedOncePerPress)
{
    QSignalSpy returned(&field, &TextField::returnPressed);
    QTest::keyClicks(&field, QStringLiteral("abc"));
    EXPECT_EQ(returned.count(), 0);
    QTest::keyClick(&field, Qt::Key_Return);
    QTest::keyClick(&field, Qt::Key_Enter);
    // Typing has reported nothing, then Return and the keypad's Enter count once each.
    EXPECT_EQ(returned.count(), 2);
    EXPECT_EQ(field.text(), QStringLiteral("abc"));
}

TEST_F(TextFieldTest, LeftViewSitsAtTheLeftEdgeAndTheTextStartsAfterIt)
{
    field.setCursorPosition(0);
    // Measured before there is a left view, to compare with the cursor position afterwards.
    const int bareCursorX = cursorRect().center().x();

    auto* icon = new QWidget;
    icon->resize(20, 20);
    field.setLeftView(icon);
    EXPECT_EQ(icon->parentWidget(), &field);
    EXPECT_TRUE(icon->isVisible());
    // Centred vertically in the field: (40 - 20) / 2 = 10, and after the resize below (60 - 20) /
    // 2 = 20.
    EXPECT_EQ(icon->geometry(), QRect(0, 10, 20, 20));
    EXPECT_GE(cursorRect().center().x(), bareCursorX + 20);
    QTest::keyClicks(&field, QStringLiteral("W"));
    EXPECT_GE(cursorRect().left(), 20);

    field.resize(240, 60);  // stays vertically centred
    EXPECT_EQ(icon->geometry(), QRect(0, 20, 20, 20));
}

TEST_F(TextFieldTest, ReplacedOrRemovedLeftViewGoesAway)
{
    // QPointer turns null when its widget is deleted, so the test can see what becomes of a view
    // the field no longer uses.
    QPointer<QWidget> first = new QWidget;
    first->resize(20, 20);
    field.setLeftView(first);
    // Replacing a view deletes the old one, so setting the same view again has to be recognised,
    // or the field would keep a deleted widget.
    field.setLeftView(first);  // the same view again stays
    EXPECT_EQ(field.leftView(), first.data());

    auto* second = new QWidget;
    second->resize(30, 30);
    field.setLeftView(second);
    // The old view is gone as soon as the call returns, without waiting for the event loop.
    EXPECT_TRUE(first.isNull());
    // The width of 30 plus a gap of 4 before the text. Removing the view has to bring the margin
    // back to 0.
    EXPECT_EQ(field.textMargins().left(), 34);

    field.setLeftView(nullptr);
    EXPECT_EQ(field.leftView(), nullptr);
    EXPECT_EQ(field.textMargins().left(), 0);
}

} // namespace

TEST_F(TextFieldTest, MaximumLengthCutsTypedAndPastedText)
{
    field.setMaximumLength(5);
    QTest::keyClicks(&field, QStringLiteral("1234567"));
    EXPECT_EQ(field.text(), QStringLiteral("12345"));
    field.clear();
    field.insert(QStringLiteral("abcdefgh"));  // as a paste does
    EXPECT_EQ(field.text(), QStringLiteral("abcde"));
    // Zero means no limit. The text already cut stays as it is, and typing adds to it.
    field.setMaximumLength(0);
    QTest::keyClicks(&field, QStringLiteral("xyz"));
    EXPECT_EQ(field.text(), QStringLiteral("abcdexyz"));
}

TEST_F(TextFieldTest, KeyboardKindHintsTheInputMethodAndLimitsWhatIsTyped)
{
    // Pairs a keyboard kind with the hint it gives the input method, the keys pressed and the text
    // that must remain.
    struct Case
    {
        TextField::KeyboardType type;
        Qt::InputMethodHint hint;
        QString typed;
        QString kept;
    };
    // Keys that do not fit are dropped one by one and the rest goes on: "12a3-4" loses the letter
    // and the dash and becomes "1234".
    const Case cases[] = {
        {TextField::KeyboardType::NumberPad, Qt::ImhDigitsOnly, QStringLiteral("12a3-4"), QStringLiteral("1234")},
        {TextField::KeyboardType::PhonePad, Qt::ImhDialableCharactersOnly, QStringLiteral("+86 138*#x"),
         QStringLiteral("+86138*#")},
        {TextField::KeyboardType::EmailAddress, Qt::ImhEmailCharactersOnly, QStringLiteral("a.b@c.d"),
         QStringLiteral("a.b@c.d")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The cases share one field, so text left by one would end up in the next one's result.
        field.clear();
        field.setKeyboardType(c.type);
        EXPECT_EQ(field.keyboardType(), c.type);
        EXPECT_TRUE(field.inputMethodHints() & c.hint);
        QTest::keyClicks(&field, c.typed);
        EXPECT_EQ(field.text(), c.kept);
    }
    // Going back to the default kind has to undo both effects, the hints and the limit on typing.
    field.setKeyboardType(TextField::KeyboardType::Default);
    EXPECT_EQ(field.inputMethodHints() & (Qt::ImhDigitsOnly | Qt::ImhDialableCharactersOnly | Qt::ImhEmailCharactersOnly),
              Qt::ImhNone);
    EXPECT_EQ(field.validator(), nullptr);
}

TEST_F(TextFieldTest, ReturnKeyIsReportedEvenWhenTheTextIsIncomplete)
{
    field.setReturnKeyType(TextField::ReturnKeyType::Done);
    EXPECT_EQ(field.inputMethodQuery(Qt::ImEnterKeyType).toInt(), int(Qt::EnterKeyDone));
    field.setKeyboardType(TextField::KeyboardType::NumberPad);
    // Asks for eleven digits, so "138" is a valid beginning but not acceptable text. QLineEdit
    // then holds back returnPressed, while the field's own signal still has to come.
    field.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{11}")), &field));
    QSignalSpy returnKey(&field, &TextField::returnKeyPressed);
    QSignalSpy accepted(&field, &TextField::returnPressed);
    QTest::keyClicks(&field, QStringLiteral("138"));
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(returnKey.count(), 1);
    EXPECT_EQ(accepted.count(), 0) << "Qt's own signal waits for acceptable text";
}

TEST_F(TextFieldTest, TakingTheKeyboardFocusesTheFieldAndGivingItUpLeavesIt)
{
    QWidget form;
    auto* first = new TextField(&form);
    auto* second = new TextField(&form);
    // Moved down so that the two fields do not lie on top of each other.
    second->move(0, 50);
    form.show();
    // Qt gives a widget the keyboard focus only in the active window, so the test has to wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    second->becomeFirstResponder();
    EXPECT_TRUE(second->isFirstResponder());
    EXPECT_FALSE(first->isFirstResponder());
    // Types into whichever widget the application says has the focus, not into the field directly,
    // so the text arrives only if the focus really moved.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("typed"));
    EXPECT_EQ(second->text(), QStringLiteral("typed"));
    second->resignFirstResponder();
    EXPECT_FALSE(second->isFirstResponder());
}
