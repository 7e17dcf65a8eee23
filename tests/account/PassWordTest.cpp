// The password step: the length and equality checks, registration into the add-device screen, and
// the reset that stores the new credentials at once and returns to the stack's first screen.

#include "AccountFixture.h"

#include "account/PassWordViewController.h"
#include "account/RegisterViewController.h"
#include "account/UserInformationViewController.h"
#include "devices/AddDeviceViewController.h"
#include "net/MsgWithCodeBase.h"
#include "platform/Localizer.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "screenbase/FCBaseController.h"
#include "server/ResultCode.h"

#include <QLabel>

namespace {

// Follows two passwords from the fields to the server and the local stores. A test opens the
// screen in one of its two modes, enters both passwords, reads the progress title at once, then
// waits for the reply. What happens next differs: registration pushes its next screen together
// with the result, while a reset stores the credentials first and leaves 1.5 seconds later on the
// manual clock. This number is the one registered as new; the demo account stands for a number the
// server already knows.
const QString newPhone = QStringLiteral("13912345678");

// The password is kept in SecureStore and the name in UserDefaults. An empty optional means that
// nothing is stored, which is how the tests see that a failure left no trace.
std::optional<QString> storedPassword()
{
    return SecureStore::sharedInstance()->text(QStringLiteral("password"));
}

std::optional<QString> storedUserName()
{
    return UserDefaults::sharedInstance()->text(QStringLiteral("userName"));
}

} // namespace

class PassWordTest : public AccountFixture
{
protected:
    // Mode, number and code are set before the push, so the screen has them when it appears. The
    // plain controller underneath gives it something to return to: depth 2 means the screen is
    // still there, depth 1 that it has gone.
    PassWordViewController* open(bool isPass, const QString& phone)
    {
        show(new FCBaseController);
        auto* screen = new PassWordViewController;
        screen->setIsPass(isPass);
        screen->setIphone(phone);
        screen->setCode(DemoWorld::verificationCode);
        m_stack->pushViewController(screen, false);
        processPostedEvents();
        return screen;
    }

    // The code the server expects for phone, as a code request leaves it.
    void codeSentTo(const QString& phone) { m_server->world().sentCodes().insert(phone, DemoWorld::verificationCode); }

    // Does not wait for anything, so a caller can look at the toast or the progress title straight
    // after the tap.
    void enter(PassWordViewController* screen, const QString& first, const QString& second)
    {
        type(screen->setPasswordField(), first);
        type(screen->confirmField(), second);
        tap(screen->nextBtn());
    }
};

TEST_F(PassWordTest, TheScreenHasTwoMaskedFieldsAndTheButtonOfItsMode)
{
    for (const bool isPass : { false, true }) {
        PassWordViewController* screen = open(isPass, newPhone);
        EXPECT_EQ(screen->titleLabel()->text(), L(QStringLiteral("Set password")));
        EXPECT_TRUE(screen->setPasswordField()->isSecureTextEntry());
        EXPECT_TRUE(screen->confirmField()->isSecureTextEntry());
        // Only the button tells the modes apart: registration has a further screen to go to, the
        // change ends here.
        EXPECT_EQ(screen->nextBtn()->text(), L(isPass ? QStringLiteral("Compete") : QStringLiteral("Next step")));
        // A margin of 17 on both sides of a screen 375 wide leaves 341.
        EXPECT_EQ(screen->nextBtn()->geometry(), QRect(17, 170, 375 - 34, 45));
    }
}

TEST_F(PassWordTest, ShortOrDifferentEntriesAreRefusedBeforeAnythingIsSent)
{
    struct Case
    {
        QString first;
        QString second;
        const char* message;
    };
    // The comparison respects case, and an empty confirmation counts as a different one. With
    // 12345 and 99999 both rules are broken, and the length message is the one shown.
    const Case cases[] = {
        { QString(), QString(), "No less than 6 digits" },
        { QStringLiteral("12345"), QStringLiteral("12345"), "No less than 6 digits" },
        // The length is tested first.
        { QStringLiteral("12345"), QStringLiteral("99999"), "No less than 6 digits" },
        { QStringLiteral("123456"), QStringLiteral("123457"), "Inconsistent password" },
        { QStringLiteral("123456"), QString(), "Inconsistent password" },
        { QStringLiteral("abcdef"), QStringLiteral("ABCDEF"), "Inconsistent password" },
    };
    for (const bool isPass : { false, true }) {
        PassWordViewController* screen = open(isPass, newPhone);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << isPass << " " << c.first.toStdString() << "/" << c.second.toStdString());
            enter(screen, c.first, c.second);
            EXPECT_EQ(toastText(), L(QString::fromLatin1(c.message)));
            // No progress title means that no call was started for this entry.
            EXPECT_TRUE(progressTitle().isEmpty());
        }
    }
    // Adding the two counts covers both modes at once: all twelve attempts have to stay on the
    // device.
    EXPECT_EQ(requestCount(QStringLiteral("registerPhone")) + requestCount(QStringLiteral("resetPassword")), 0);
}

TEST_F(PassWordTest, RegistrationCreatesTheAccountAndPushesTheAddDeviceScreenAtOnce)
{
    PassWordViewController* screen = open(false, newPhone);
    // Spaces, underscores and punctuation must reach the server unchanged, as the request is
    // checked for the same text below.
    enter(screen, QStringLiteral("a b_c!"), QStringLiteral("a b_c!"));
    EXPECT_EQ(progressTitle(), L(QStringLiteral("Registering")));
    EXPECT_EQ(waitForResult(), L(QStringLiteral("Registered")));
    // The clock has not been moved since the tap, so the new screen came with the result and not
    // after a delay.
    auto* addDevice = top<AddDeviceViewController>();
    ASSERT_NE(addDevice, nullptr);
    EXPECT_EQ(addDevice->iphone(), newPhone);
    EXPECT_EQ(addDevice->passWord(), QStringLiteral("a b_c!"));
    EXPECT_FALSE(addDevice->isFirst());
    EXPECT_FALSE(addDevice->isFirstAdd());
    // The password screen stays in the stack under the new one; index 0 is the plain root.
    EXPECT_EQ(m_stack->viewControllers().at(1), screen);

    const auto sent = m_server->lastRequest(QStringLiteral("registerPhone"));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->params.value(QStringLiteral("phone")), newPhone);
    EXPECT_EQ(sent->params.value(QStringLiteral("password")), QStringLiteral("a b_c!"));
    ASSERT_NE(m_server->world().accountByLogin(newPhone), nullptr);
    // Registration stores nothing itself: the add-device screen's login does.
    EXPECT_FALSE(storedPassword());
}

TEST_F(PassWordTest, AFailedRegistrationKeepsTheScreen)
{
    // This number already has an account, which is what makes the server refuse.
    PassWordViewController* screen = open(false, DemoWorld::demoAccount);
    enter(screen, QStringLiteral("abcdef"), QStringLiteral("abcdef"));
    EXPECT_EQ(waitForResult(), MsgWithCodeBase::StringWithCode(ResultCode::PhoneRegistered));
    // Lets the time pass in which a success would have changed the screen. Without it the next
    // check would hold even if a change were still waiting.
    runFollowUp();
    EXPECT_EQ(top<PassWordViewController>(), screen);
    EXPECT_FALSE(storedPassword());
}

TEST_F(PassWordTest, AResetStoresTheCredentialsAtOnceAndReturnsAfterTheResult)
{
    // Another name is stored beforehand, so the check further down proves that it was replaced and
    // not just filled in.
    UserDefaults::sharedInstance()->setText(QStringLiteral("userName"), QStringLiteral("someone-else"));
    // The server compares the code with the one it noted for the number. Without this entry the
    // reset is refused, as the failure test shows.
    codeSentTo(DemoWorld::demoAccount);
    PassWordViewController* screen = open(true, DemoWorld::demoAccount);
    enter(screen, QStringLiteral("newpass1"), QStringLiteral("newpass1"));
    EXPECT_EQ(progressTitle(), L(QStringLiteral("Changing")));
    EXPECT_EQ(waitForResult(), L(QStringLiteral("changed")));
    // The clock still stands, so name and password were written before the screen leaves, not on
    // the way out.
    EXPECT_EQ(storedUserName(), DemoWorld::demoAccount);
    EXPECT_EQ(storedPassword(), QStringLiteral("newpass1"));
    EXPECT_EQ(m_server->world().accountByLogin(DemoWorld::demoAccount)->password, QStringLiteral("newpass1"));
    const auto sent = m_server->lastRequest(QStringLiteral("resetPassword"));
    EXPECT_EQ(sent->params.value(QStringLiteral("validCode")), DemoWorld::verificationCode);
    EXPECT_EQ(top<PassWordViewController>(), screen);

    // The way back takes 1.5 seconds: after 1.4 both screens are there, and 0.1 more leaves the
    // root alone.
    manualClock()->advance(1.4);
    EXPECT_EQ(m_stack->depth(), 2);
    manualClock()->advance(0.1);
    EXPECT_EQ(m_stack->depth(), 1);
}

TEST_F(PassWordTest, AFailedResetStoresNothing)
{
    // No code was sent for this number.
    PassWordViewController* screen = open(true, DemoWorld::demoAccount);
    enter(screen, QStringLiteral("newpass1"), QStringLiteral("newpass1"));
    EXPECT_EQ(waitForResult(), MsgWithCodeBase::StringWithCode(ResultCode::InvalidVerificationCode));
    // Again passes the time of the success case, so that staying on the screen and storing nothing
    // are final results.
    runFollowUp();
    EXPECT_EQ(top<PassWordViewController>(), screen);
    EXPECT_FALSE(storedPassword());
    EXPECT_FALSE(storedUserName());
}

// The whole change flow from the account screen: code, password, back to the account screen.
TEST_F(PassWordTest, ThePasswordChangeEndsOnTheAccountScreenWithTheNumberAsLoginName)
{
    // The session supplies the phone number, which change mode shows in a field that cannot be
    // edited.
    logIn();
    auto* account = new UserInformationViewController;
    show(account);
    tap(account->passwordRow());
    auto* registration = top<RegisterViewController>();
    ASSERT_NE(registration, nullptr);
    EXPECT_TRUE(registration->isPass());
    EXPECT_FALSE(registration->isForget());
    // Typed ahead: the code request's result keeps keys from the screen while it shows.
    type(registration->codeField(), DemoWorld::verificationCode);
    tap(registration->codeButton());
    // The request has to be answered first, because the server needs the code on record before the
    // next button can have it checked.
    ASSERT_TRUE(waitForResult());
    tap(registration->nextBtn());
    ASSERT_EQ(waitForResult(), L(QStringLiteral("Validation success")));
    // The password step opens only after the result has been shown, so this step is needed before
    // the top screen is read.
    runFollowUp();
    auto* password = top<PassWordViewController>();
    ASSERT_NE(password, nullptr);
    enter(password, QStringLiteral("654321"), QStringLiteral("654321"));
    ASSERT_EQ(waitForResult(), L(QStringLiteral("changed")));
    runFollowUp();
    // Compares with the very object shown at the start: the stack went back to it and built no new
    // one.
    EXPECT_EQ(m_stack->topViewController(), account);
    EXPECT_EQ(storedUserName(), DemoWorld::demoAccount);
    EXPECT_EQ(storedPassword(), QStringLiteral("654321"));
    // The countdown on the code button still runs from the request above. Sixty seconds more bring
    // it to its end before the test is over.
    manualClock()->advance(60);
}
