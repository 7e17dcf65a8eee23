// What an expiry keeps of the shell (the side menu, the stacks but home) is the expired session's
// account's: the same account logging in again finds it, another account never sees it.

#include "AppShellFixture.h"

#include "account/UserInformationViewController.h"
#include "app/LeftMenuViewController.h"
#include "app/LoginViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/TextField.h"
#include "platform/ui/FittingLabel.h"

#include <QPointer>
#include <QTest>

namespace {

const QString kOtherAccount = QStringLiteral("13900139000");
const QString kOtherPassword = QStringLiteral("654321");

class AccountAfterExpiryTest : public AppShellFixture
{
protected:
    void TearDown() override
    {
        AppShellFixture::TearDown();
        forgetStoredUser(kOtherAccount);
    }

    void launchIntoContainer()
    {
        setGuideSeen();
        storeCredentials(DemoWorld::demoAccount, DemoWorld::demoPassword);
        launch();
        ASSERT_TRUE(waitUntil([this] { return rootAs<DrawerController>() != nullptr; }));
    }

    UserInformationViewController* accountScreen()
    {
        m_delegate->showSection(AppNavigator::Section::Account);
        waitForIdle();
        NavigationController* stack = m_delegate->sectionStack(AppNavigator::Section::Account);
        return qobject_cast<UserInformationViewController*>(stack->viewControllers().value(0));
    }

    void expireAndLogIn(const QString& account, const QString& password)
    {
        NotificationCenter::sharedInstance()->post(QStringLiteral("zuvosessionOut"));
        waitForIdle();
        auto* stack = rootAs<NavigationController>();
        auto* login = stack ? qobject_cast<LoginViewController*>(stack->viewControllers().value(0)) : nullptr;
        ASSERT_NE(login, nullptr);
        login->userNameField()->setText(account);
        login->passwordField()->setText(password);
        QTest::mouseClick(login->loginBtn(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([] { return resultText() == L(QStringLiteral("Logon success")); }));
        manualClock()->advance(1.5);
        waitForIdle();
        ASSERT_NE(rootAs<DrawerController>(), nullptr);
    }
};

TEST_F(AccountAfterExpiryTest, AnotherAccountLoggingInAfterAnExpiryFindsNoScreenOfTheFirst)
{
    m_server->world().createAccount(kOtherAccount, kOtherPassword);
    launchIntoContainer();
    QPointer<UserInformationViewController> firstAccount = accountScreen();
    ASSERT_NE(firstAccount, nullptr);
    EXPECT_EQ(firstAccount->accountLabel()->text(), DemoWorld::demoAccount);
    QPointer<LeftMenuViewController> firstMenu = m_delegate->leftDrawerViewController();

    expireAndLogIn(kOtherAccount, kOtherPassword);

    EXPECT_TRUE(firstAccount.isNull()) << "the first account's screen outlived its session";
    EXPECT_TRUE(firstMenu.isNull()) << "the first account's side menu outlived its session";
    UserInformationViewController* account = accountScreen();
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->accountLabel()->text(), kOtherAccount);
}

TEST_F(AccountAfterExpiryTest, TheSameAccountLoggingInAgainFindsItsScreensAsItLeftThem)
{
    launchIntoContainer();
    QPointer<UserInformationViewController> account = accountScreen();
    ASSERT_NE(account, nullptr);
    QPointer<LeftMenuViewController> menu = m_delegate->leftDrawerViewController();

    expireAndLogIn(DemoWorld::demoAccount, DemoWorld::demoPassword);

    EXPECT_EQ(accountScreen(), account.data());
    EXPECT_EQ(m_delegate->leftDrawerViewController(), menu.data());
}

} // namespace
