// The registration screen: its three modes, the number and code checks, the code request with its
// 60-second countdown, the code check, and the way into the password step.

#include "AccountFixture.h"

#include "account/PassWordViewController.h"
#include "account/RegisterViewController.h"
#include "net/MsgWithCodeBase.h"
#include "platform/Localizer.h"
#include "screenbase/FCBaseController.h"
#include "server/ResultCode.h"

#include <QLabel>

namespace {

// Takes the registration screen through its steps: a number is typed or taken from the session, a
// code is requested, the code is checked, and the password step opens. Time is the fixture's
// manual clock, which drives the button's countdown, the display of results and the delay before
// the next screen. Tests therefore advance it on purpose, both to reach a state and to clear the
// one before it. Most checks come in pairs, one on what the screen shows and one on what the
// server received.
const QString newPhone = QStringLiteral("13912345678");

// The idle title of the code button. Comparing with it is how the tests see that no countdown is
// showing.
QString codeTitle()
{
    return L(QStringLiteral("Acquire verification code"));
}

} // namespace

class RegisterTest : public AccountFixture
{
protected:
    // The registration screen pushed on a root screen, as the login screen pushes it.
    RegisterViewController* open(bool isPass, bool isForget)
    {
        // Each call builds a new stack with its own root, so tests that loop over modes start each
        // round on a fresh screen.
        show(new FCBaseController);
        auto* screen = new RegisterViewController;
        screen->setIsPass(isPass);
        screen->setIsForget(isForget);
        m_stack->pushViewController(screen, false);
        processPostedEvents();
        return screen;
    }

    // Taps the code button and waits for the reply to be shown.
    std::optional<QString> requestCode(RegisterViewController* screen, const QString& phone)
    {
        // Change mode has a fixed number, so phone is ignored there and the session's number is
        // sent.
        if (screen->userNameField()->isEnabled() && !screen->userNameField()->isReadOnly())
            type(screen->userNameField(), phone);
        tap(screen->codeButton());
        // Returns the text of the result, success or failure. By then the reply has been handled,
        // and after a success the countdown has begun.
        return waitForResult();
    }
};

TEST_F(RegisterTest, EachModeHasItsTitleNumberFieldAndCodeRequest)
{
    struct Case
    {
        const char* name;
        bool isPass;
        bool isForget;
        const char* title;
        const char* method;
        QString phone; // typed, or "" in change mode where the session gives it
    };
    // Needed for the change case alone. The other two show an empty field although somebody is
    // logged in, which the text check in the loop confirms.
    logIn();
    const Case cases[] = {
        { "register", false, false, "Register", "registerValid", newPhone },
        { "change", true, false, "Change password", "forgetValid", QString() },
        { "forget", true, true, "Forget password", "forgetValid", DemoWorld::demoAccount },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes the count of one further down hold for each case by itself.
        m_server->clearRequests();
        RegisterViewController* screen = open(c.isPass, c.isForget);
        EXPECT_EQ(screen->titleLabel()->text(), L(QString::fromLatin1(c.title)));
        const bool fixed = c.phone.isEmpty();
        EXPECT_EQ(screen->userNameField()->isReadOnly(), fixed);
        EXPECT_EQ(screen->userNameField()->text(), fixed ? DemoWorld::demoAccount : QString());
        EXPECT_FALSE(m_stack->isNavigationBarHidden());

        EXPECT_EQ(requestCode(screen, c.phone), L(QStringLiteral("Request issued,Please check SMS.")));
        const auto sent = m_server->lastRequest(QString::fromLatin1(c.method));
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->params.value(QStringLiteral("phone")), fixed ? DemoWorld::demoAccount : c.phone);
        // The expected method was found above, so a sum of one also proves that the other method
        // was not called.
        EXPECT_EQ(requestCount(QStringLiteral("registerValid")) + requestCount(QStringLiteral("forgetValid")), 1);
        // Runs the 60-second countdown past its end, so no timer of this screen reaches into the
        // next case.
        manualClock()->advance(61);
    }
}

TEST_F(RegisterTest, ChangeModeWithoutAStoredPhoneStopsAtTheEmptyNumber)
{
    // A session with an id and an account name but no phone. The account name is not used in its
    // place: the field stays empty.
    LoginData user;
    user.id = DemoWorld::demoUserId;
    user.account = DemoWorld::demoAccount;
    TSystemConfig::sharedInstance()->setUser(user);
    RegisterViewController* screen = open(true, false);
    EXPECT_TRUE(screen->userNameField()->text().isEmpty());
    tap(screen->codeButton());
    EXPECT_EQ(toastText(), L(QStringLiteral("Mobile can not be null")));
    // The tap is stopped on the device, so no indicator appears.
    EXPECT_TRUE(progressTitle().isEmpty());
}

TEST_F(RegisterTest, TheCountdownRunsSixtySecondsThenTheButtonIsIdleAgain)
{
    RegisterViewController* screen = open(false, false);
    ImageButton* button = screen->codeButton();
    EXPECT_EQ(button->text(), codeTitle());
    ASSERT_EQ(requestCode(screen, newPhone), L(QStringLiteral("Request issued,Please check SMS.")));
    EXPECT_FALSE(button->isEnabled());
    // The first title is checked once the posted events have been handled.
    processPostedEvents();
    EXPECT_EQ(button->text(), QStringLiteral("60秒"));
    // Steps through the 59 ticks one by one, so a skipped or doubled second fails at its own
    // number.
    for (int remaining = 59; remaining >= 1; --remaining) {
        manualClock()->advance(1);
        // Pads to two digits: 9 is expected as 09, the form the ticks have.
        ASSERT_EQ(button->text(), QStringLiteral("%1秒").arg(remaining, 2, 10, QLatin1Char('0')));
        ASSERT_FALSE(button->isEnabled());
    }
    // The sixtieth second shows no 00 but restores the idle title and enables the button in the
    // same step.
    manualClock()->advance(1);
    EXPECT_EQ(button->text(), codeTitle());
    EXPECT_TRUE(button->isEnabled());
    // Nothing is left on the clock, so the countdown has also stopped its timer.
    EXPECT_EQ(manualClock()->pendingCount(), 0);
}

TEST_F(RegisterTest, TheCountdownRunsToItsEndAfterTheScreenIsGone)
{
    RegisterViewController* screen = open(false, false);
    ASSERT_TRUE(requestCode(screen, newPhone));
    processPostedEvents();
    m_stack->popViewControllerAnimated(false);
    // deleteLater takes effect only when its event is delivered. Sending it here makes sure that
    // the popped screen is destroyed before the clock moves on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The remaining ticks run with no screen to show them. They must neither fail nor leave a
    // timer waiting.
    manualClock()->advance(61);
    EXPECT_EQ(manualClock()->pendingCount(), 0);
}

TEST_F(RegisterTest, AFailedCodeRequestLeavesTheButtonIdle)
{
    RegisterViewController* screen = open(false, false);
    // The demo account exists already.
    EXPECT_EQ(
        requestCode(screen, DemoWorld::demoAccount), MsgWithCodeBase::StringWithCode(ResultCode::PhoneRegistered));
    processPostedEvents();
    EXPECT_TRUE(screen->codeButton()->isEnabled());
    EXPECT_EQ(screen->codeButton()->text(), codeTitle());
    // Two seconds are enough for a countdown started by mistake to show itself in the title.
    manualClock()->advance(2);
    EXPECT_EQ(screen->codeButton()->text(), codeTitle());
}

TEST_F(RegisterTest, NumberAndCodeAreCheckedBeforeAnythingIsSent)
{
    struct Case
    {
        const char* phone;
        const char* code;
        const char* message; // empty: sent
    };
    // The order of the checks is number present, number format, code present, code format, and the
    // first failure decides the message: with abc and 12 it is the number's. The number needs
    // eleven digits, and one that begins with 2 is refused. The code needs six characters, where a
    // letter is refused but an underscore is let through.
    const Case cases[] = {
        { "", "123456", "Mobile can not be null" },
        { "1391234567", "123456", "Mobile format error" },
        { "23912345678", "123456", "Mobile format error" },
        { "", "", "Mobile can not be null" },
        { "abc", "12", "Mobile format error" },
        { "13912345678", "", "Verification code can not be null" },
        { "13912345678", "12345", "Verification code error" },
        { "13912345678", "1234567", "Verification code error" },
        { "13912345678", "12a456", "Verification code error" },
        { "13912345678", "12_45_", "" },
        { "13912345678", "______", "" },
    };
    RegisterViewController* screen = open(false, false);
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phone << " / " << c.code);
        type(screen->userNameField(), QString::fromLatin1(c.phone));
        type(screen->codeField(), QString::fromLatin1(c.code));
        tap(screen->nextBtn());
        // A refused row ends here with its toast. Rows with an empty message go on to the server.
        if (*c.message) {
            EXPECT_EQ(toastText(), L(QString::fromLatin1(c.message)));
            EXPECT_TRUE(progressTitle().isEmpty());
            continue;
        }
        EXPECT_EQ(progressTitle(), L(QStringLiteral("Verifying")));
        ASSERT_TRUE(waitForResult());
        // Two rows of the table get this far, and the total at the end confirms that the refused
        // ones sent nothing.
        ++sent;
        EXPECT_EQ(m_server->lastRequest(QStringLiteral("registerReview"))->params.value(QStringLiteral("validCode")),
            QString::fromLatin1(c.code));
        // Lets the result disappear, since it keeps keys from the fields that the next row types
        // into.
        manualClock()->advance(2);
    }
    EXPECT_EQ(requestCount(QStringLiteral("registerReview")), sent);
}

TEST_F(RegisterTest, AWrongCodeShowsTheFailureAndTheScreenStays)
{
    RegisterViewController* screen = open(false, false);
    ASSERT_TRUE(requestCode(screen, newPhone));
    // The result of the code request has to be gone before the code can be typed.
    manualClock()->advance(2);
    // Well formed, so it passes the check on the device, but it is not the code that was sent.
    type(screen->codeField(), QStringLiteral("654321"));
    tap(screen->nextBtn());
    EXPECT_EQ(waitForResult(), MsgWithCodeBase::StringWithCode(ResultCode::WrongVerificationCode));
    // Gives a wrongly planned change of screen the time to happen. The entries must still be there
    // afterwards, so the user can correct them.
    runFollowUp();
    EXPECT_EQ(top<RegisterViewController>(), screen);
    EXPECT_EQ(screen->codeField()->text(), QStringLiteral("654321"));
    EXPECT_EQ(screen->userNameField()->text(), newPhone);
}

TEST_F(RegisterTest, AnAcceptedCodeOpensThePasswordStepAfterTheResult)
{
    for (const bool isPass : { false, true }) {
        SCOPED_TRACE(isPass);
        // One value serves as both flags, so the second round is the forgotten-password mode.
        // There the number can be typed and no session is needed.
        RegisterViewController* screen = open(isPass, isPass);
        const QString phone = isPass ? DemoWorld::demoAccount : newPhone;
        // Typed ahead: the code request's result keeps keys from the screen while it shows.
        type(screen->codeField(), DemoWorld::verificationCode);
        ASSERT_TRUE(requestCode(screen, phone));
        // Next while the countdown runs; the countdown goes on.
        tap(screen->nextBtn());
        EXPECT_EQ(waitForResult(), L(QStringLiteral("Validation success")));
        // The next screen comes 1.5 seconds after the result: 1.4 is still too early, and 0.1 more
        // opens it.
        manualClock()->advance(1.4);
        EXPECT_EQ(top<RegisterViewController>(), screen);
        manualClock()->advance(0.1);
        processPostedEvents();
        auto* password = top<PassWordViewController>();
        ASSERT_NE(password, nullptr);
        EXPECT_EQ(password->isPass(), isPass);
        EXPECT_EQ(password->iphone(), phone);
        // The password step needs the code again, because a reset sends it along with the new
        // password.
        EXPECT_EQ(password->code(), DemoWorld::verificationCode);
        // One full second of the countdown lies within the 1.5 that have passed, so the title went
        // from 60 to 59 although another screen is on top.
        EXPECT_EQ(screen->codeButton()->text(), QStringLiteral("59秒"));
        // Brings the total to 61.5 seconds, past the last tick.
        manualClock()->advance(60);
        EXPECT_EQ(screen->codeButton()->text(), codeTitle());
    }
}

TEST_F(RegisterTest, TheAgreementRowIsBuiltOnlyWhenAskedFor)
{
    RegisterViewController* screen = open(false, false);
    // The button does not exist until readInit is called, so code that uses it has to allow for
    // null.
    EXPECT_EQ(screen->readBtn(), nullptr);
    screen->readInit();
    // Taken as the reference because the new row is placed relative to this button.
    const QRect next = screen->nextBtn()->geometry();
    ASSERT_NE(screen->readBtn(), nullptr);
    // QRect::bottom is the last row inside the rectangle, hence the extra 1. For a button from 170
    // with a height of 45 it is 214, so this one would start at 215 + 8 = 223.
    EXPECT_EQ(screen->readBtn()->geometry(), QRect(15, next.bottom() + 1 + 8, 44, 44));
    EXPECT_EQ(screen->protocolBtn()->geometry().top(), next.bottom() + 1 + 24);
    EXPECT_EQ(screen->loginBtn()->text(), L(QStringLiteral("Log in")));

    tap(screen->readBtn());
    EXPECT_TRUE(screen->readBtn()->isSelected());
    // Opening the agreement does not change the tick, which only its own button switches on and
    // off.
    tap(screen->protocolBtn());
    EXPECT_TRUE(screen->readBtn()->isSelected());
    tap(screen->readBtn());
    EXPECT_FALSE(screen->readBtn()->isSelected());

    // Pops the screen, which leaves the plain root.
    tap(screen->loginBtn());
    EXPECT_EQ(m_stack->depth(), 1);
}

TEST_F(RegisterTest, TheBarHiddenByTheLoginScreenShowsAgain)
{
    show(new FCBaseController);
    // Puts the stack in the state the login screen leaves it in. The pushed screen has to bring
    // the bar back by itself.
    m_stack->setNavigationBarHidden(true, false);
    m_stack->pushViewController(new RegisterViewController, false);
    processPostedEvents();
    EXPECT_FALSE(m_stack->isNavigationBarHidden());
}

// The server may refuse the code request or the code check as expired, which runs neither handler:
// "Sending..." and "Verifying..." still go with their calls, and the button under them takes the
// next tap.
TEST_F(RegisterTest, AnIndicatorRefusedAsExpiredGoesAndItsButtonTakesTapsAgain)
{
    // Each row names the server method, the title of its indicator and, by check, which of the two
    // buttons starts it.
    const struct
    {
        const char* method;
        const char* title;
        bool check;
    } cases[] = { { "registerValid", "Issuing", false }, { "registerReview", "Verifying", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        const QString method = QString::fromLatin1(c.method);
        RegisterViewController* screen = open(false, false);
        type(screen->userNameField(), newPhone);
        // Both fields are filled in either case, because the next button checks number and code
        // before it sends.
        type(screen->codeField(), DemoWorld::verificationCode);
        // The cast gives both branches a common pointer type.
        QWidget* button = c.check ? static_cast<QWidget*>(screen->nextBtn()) : screen->codeButton();
        // A tap as a finger lands, where an indicator would take it.
        const auto tapThroughWindow = [&] {
            QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {},
                button->mapTo(m_window.get(), button->rect().center()));
        };
        // The refusal and the hold have to be in place before the tap. Holding the reply keeps the
        // call open, so the indicator can be looked at while it is up.
        m_server->forceCode(method, 405);
        m_server->forceHold(method);
        tapThroughWindow();
        // Waits until the server has the request, since only then is there a reply to release.
        ASSERT_TRUE(waitUntil([&] { return requestCount(method) == 1; }));
        manualClock()->advance(0.5);
        EXPECT_EQ(progressTitle(), L(QString::fromLatin1(c.title)));

        // Exactly one reply was waiting, so the tap sent one request and no more.
        EXPECT_EQ(m_server->releaseHeld(method), 1);
        ASSERT_TRUE(waitForReplies());
        EXPECT_EQ(JRHUDManager::sharedInstance()->progressHUD(), nullptr) << "the indicator outlived its call";
        // The second tap goes through the window again, so an indicator still lying over the
        // button would catch it and the count would stay at one.
        tapThroughWindow();
        EXPECT_TRUE(waitUntil([&] { return requestCount(method) == 2; }));
        ASSERT_TRUE(waitForReplies());
        // Clears what the second call left on the clock, and the line after it sets the count back
        // to zero for the next row.
        manualClock()->advance(3);
        m_server->clearRequests();
    }
}
