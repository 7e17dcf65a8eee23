// What an expiry keeps of the shell (the side menu, the stacks but home) is the expired session's
// account's: the same account logging in again finds it, another account never sees it.

#include "AppShellFixture.h"

#include "account/UserInformationViewController.h"
#include "app/LeftMenuViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/FittingLabel.h"

#include <QPointer>

namespace {

// This account does not exist until a test creates it in the server's world.
const QString kOtherAccount = QStringLiteral("13900139000");
const QString kOtherPassword = QStringLiteral("654321");

class AccountAfterExpiryTest : public AppShellFixture
{
protected:
    // Opens the Account section and returns the bottom screen of its stack. The result is null
    // when the stack is empty or its bottom screen is of another type, so callers check it before
    // use.
    UserInformationViewController* accountScreen()
    {
        m_delegate->showSection(AppNavigator::Section::Account);
        waitForIdle();
        NavigationController* stack = m_delegate->sectionStack(AppNavigator::Section::Account);
        return qobject_cast<UserInformationViewController*>(stack->viewControllers().value(0));
    }

    void expireAndLogIn(const QString& account, const QString& password)
    {
        // Ends the session by posting the notification directly, with no request that has to fail
        // first. The wait lets the shell finish its response before the login screen is used.
        NotificationCenter::sharedInstance()->post(QStringLiteral("zuvosessionOut"));
        waitForIdle();
        logInFromTheLoginScreen(account, password);
    }
};

TEST_F(AccountAfterExpiryTest, AnotherAccountLoggingInAfterAnExpiryFindsNoScreenOfTheFirst)
{
    m_server->world().createAccount(kOtherAccount, kOtherPassword);
    launchIntoContainer(DemoWorld::demoAccount, DemoWorld::demoPassword);
    // A QPointer turns null when its object is deleted, which is how the checks after the second
    // login can tell that the screen is gone.
    QPointer<UserInformationViewController> firstAccount = accountScreen();
    ASSERT_NE(firstAccount, nullptr);
    EXPECT_EQ(firstAccount->accountLabel()->text(), DemoWorld::demoAccount);
    QPointer<LeftMenuViewController> firstMenu = m_delegate->leftDrawerViewController();

    expireAndLogIn(kOtherAccount, kOtherPassword);

    EXPECT_TRUE(firstAccount.isNull()) << "the first account's screen outlived its session";
    EXPECT_TRUE(firstMenu.isNull()) << "the first account's side menu outlived its session";
    // Asks for the screen again, which has to be a new one that shows the second account.
    UserInformationViewController* account = accountScreen();
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->accountLabel()->text(), kOtherAccount);
}

TEST_F(AccountAfterExpiryTest, TheSameAccountLoggingInAgainFindsItsScreensAsItLeftThem)
{
    launchIntoContainer(DemoWorld::demoAccount, DemoWorld::demoPassword);
    QPointer<UserInformationViewController> account = accountScreen();
    ASSERT_NE(account, nullptr);
    QPointer<LeftMenuViewController> menu = m_delegate->leftDrawerViewController();

    expireAndLogIn(DemoWorld::demoAccount, DemoWorld::demoPassword);

    // Compares addresses, so a new screen with the same content would not pass. Had the old one
    // been deleted, data() would be null and differ from the screen found now.
    EXPECT_EQ(accountScreen(), account.data());
    EXPECT_EQ(m_delegate->leftDrawerViewController(), menu.data());
}

} // namespace
