/*
 * Drives a real AlertView inside a Window and checks what the user and the caller get from it:
 * buttons, answers, stacking, touch blocking and wrapped text. The alert tests make a window key
 * first, show the alert, then answer it by a simulated click or by clickButtonAtIndex and read the
 * index from the buttonClicked signal. The visible alerts are static state shared by the process,
 * so each test answers what it has shown before it ends. The last test checks TextWrap on plain
 * strings, without a widget.
 */
#include "support/TestSupport.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/TextWrap.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Looks a button up by object name, alertButton0, alertButton1 and so on, where the number is the
// index it answers with. The result is null when the box has no such child, so callers assert on
// it before they click.
QPushButton* buttonAt(AlertView* alert, int index)
{
    return alert->box()->findChild<QPushButton*>(QStringLiteral("alertButton%1").arg(index));
}

} // namespace

TEST(AlertViewTest, ShowReturnsAtOnceAndATapAnswers)
{
    Window window;
    window.makeKeyAndVisible();
    // QPointer turns null when the object dies, so the test can check the deletion at the end
    // without touching a dangling pointer.
    QPointer<AlertView> alert = new AlertView(QStringLiteral("Title"), QStringLiteral("Sure?"),
                                              QStringLiteral("Cancel"), {QStringLiteral("OK")});
    QSignalSpy answers(alert.data(), &AlertView::buttonClicked);
    alert->show();

    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(AlertView::visibleAlerts(), QList<AlertView*>({alert.data()}));
    EXPECT_EQ(AlertView::current(), alert);
    EXPECT_EQ(alert->numberOfButtons(), 2);
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("OK"));
    EXPECT_TRUE(alert->box()->isVisible());
    EXPECT_EQ(alert->box()->window(), &window);

    QPushButton* ok = buttonAt(alert, 1);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.at(0).at(0).toInt(), 1);
    EXPECT_EQ(AlertView::current(), nullptr);
    // The click takes the alert off the visible list at once, but the object waits for a deferred
    // delete. The test body runs no event loop of its own, so those events are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alert.isNull()) << "an answered alert deletes itself";
}

TEST(AlertViewTest, ButtonIndexesFollowTheCancelButton)
{
    struct Case
    {
        QString cancel;
        QStringList others;
        // Both the button to click and the index the signal must carry.
        int answer;
        QString title;
    };
    // A cancel title takes index 0 and pushes the others up, so A is 1 and B is 2. With a null
    // cancel title the others start at 0, and A answers 0.
    const QList<Case> cases = {
        {QStringLiteral("Cancel"), {QStringLiteral("A"), QStringLiteral("B")}, 0, QStringLiteral("Cancel")},
        {QStringLiteral("Cancel"), {QStringLiteral("A"), QStringLiteral("B")}, 2, QStringLiteral("B")},
        {QString(), {QStringLiteral("A"), QStringLiteral("B")}, 0, QStringLiteral("A")},
        {QStringLiteral("Close"), {}, 0, QStringLiteral("Close")},
    };
    Window window;
    window.makeKeyAndVisible();
    for (const Case& c : cases) {
        auto* alert = new AlertView(QStringLiteral("t"), QString(), c.cancel, c.others);
        alert->show();
        int answered = -1;
        // Connecting after show() is early enough, since show() does not wait for the answer.
        QObject::connect(alert, &AlertView::buttonClicked, [&](int index) { answered = index; });
        QPushButton* button = buttonAt(alert, c.answer);
        ASSERT_NE(button, nullptr) << c.title.toStdString();
        EXPECT_EQ(button->text(), c.title);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(answered, c.answer) << c.title.toStdString();
    }
}

TEST(AlertViewTest, AlertsStackAndAnswerInAnyOrder)
{
    Window window;
    window.makeKeyAndVisible();
    auto* first = new AlertView(QStringLiteral("first"), QString(), QStringLiteral("OK"), {});
    auto* second = new AlertView(QStringLiteral("second"), QString(), QStringLiteral("OK"), {});
    first->show();
    second->show();
    EXPECT_EQ(AlertView::current(), second);
    int firstAnswer = -1;
    QObject::connect(first, &AlertView::buttonClicked, [&](int index) { firstAnswer = index; });

    // The first alert lies behind the second here; answering it must leave the second one current.
    first->clickButtonAtIndex(0);
    EXPECT_EQ(firstAnswer, 0);
    EXPECT_EQ(AlertView::visibleAlerts(), QList<AlertView*>({second}));
    second->clickButtonAtIndex(5);
    EXPECT_EQ(AlertView::current(), second) << "an index without a button answers nothing";
    second->clickButtonAtIndex(0);
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}

TEST(AlertViewTest, TheAlertBlocksTouchesToTheScreenBelow)
{
    Window window;
    auto* below = new QPushButton(QStringLiteral("below"), &window);
    below->setGeometry(0, 0, 375, 100);
    window.makeKeyAndVisible();
    QSignalSpy clicks(below, &QPushButton::clicked);
    auto* alert = new AlertView(QStringLiteral("t"), QStringLiteral("m"), QStringLiteral("OK"), {});
    alert->show();
    // The click goes to the native window, so Qt itself picks the widget under (100, 50). Clicking
    // the button object directly would bypass the alert and prove nothing.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_EQ(clicks.count(), 0);
    alert->clickButtonAtIndex(0);
    // The same click now arrives, which shows that the alert, not a wrong position, stopped the
    // earlier one.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(AlertViewWrapTest, AWordWiderThanTheBoxBreaksAnywhereAndStaysWhole)
{
    Window window;
    window.makeKeyAndVisible();
    const QString answer = QStringLiteral("Lat:N22.543096,Lon:E114.057865,Speed:0km/h,DateTime:2024-06-12 19:58:00");
    auto* alert = new AlertView(QStringLiteral("提示"), answer, QStringLiteral("确定"), {});
    alert->show();
    EXPECT_EQ(alert->message(), answer);
    QLabel* shown = nullptr;
    for (QLabel* label : alert->box()->findChildren<QLabel*>()) {
        // The label's text may hold zero-width spaces (U+200B) as break points, so they are
        // stripped from a copy before comparing.
        if (label->text().remove(QChar(0x200B)) == answer)
            shown = label;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_LE(shown->geometry().right(), alert->box()->width());
    // Tall enough for its wrapped lines, and below, no unbreakable piece wider than the label:
    // together they rule out clipped text.
    EXPECT_GE(shown->height(), shown->heightForWidth(shown->width()));
    EXPECT_LE(shown->minimumSizeHint().width(), shown->width());
    alert->clickButtonAtIndex(0);
}

TEST(TextWrapTest, OnlyAPieceWiderThanTheRoomGetsBreaks)
{
    QFont font;
    // A pixel size keeps the text width independent of the screen's DPI.
    font.setPixelSize(13);
    const QString sentence = QStringLiteral("由于未知错误，您的上传间隔指令发送失败，请重新尝试 and some words");
    EXPECT_EQ(TextWrap::breakableAnywhere(sentence, font, 100), sentence);
    const QString wide = QStringLiteral("Lat:N22.543096,Lon:E114.057865");
    const QString broken = TextWrap::breakableAnywhere(QStringLiteral("at ") + wide, font, 100);
    EXPECT_TRUE(broken.startsWith(QStringLiteral("at ")));
    EXPECT_GT(broken.count(QChar(0x200B)), 10);
    EXPECT_EQ(QString(broken).remove(QChar(0x200B)), QStringLiteral("at ") + wide);
    EXPECT_EQ(TextWrap::breakableAnywhere(QString(), font, 100), QString());
}
