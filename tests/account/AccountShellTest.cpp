// The account screens inside the running client: the log-out releases the screens and shows the
// login screen, and the registration reached from the login screen shows the navigation bar.

#include "app/AppShellFixture.h"

#include "account/RegisterViewController.h"
#include "account/UserInformationViewController.h"
#include "app/LoginViewController.h"
#include "platform/PushClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"

#include <QPointer>
#include <QTest>

// Drives the client from its launch with mouse clicks and tells by the type of the root controller
// where it stands: a DrawerController once logged in, a NavigationController around the login
// screen otherwise. The guide flag and the credentials have to be in place before launch, since
// they decide which of the two comes up. Each click is followed by waitForIdle before the screens
// are looked at.
class AccountShellTest : public AppShellFixture
{
protected:
    void launchLoggedIn()
    {
        setGuideSeen();
        storeCredentials(DemoWorld::demoAccount, DemoWorld::demoPassword);
        launch();
        // The ASSERT macros return without a value, so a helper that uses them has to be void.
        ASSERT_TRUE(waitUntil([this] { return rootAs<DrawerController>() != nullptr; }));
    }

    NavigationController* loginStack() const { return rootAs<NavigationController>(); }
};

TEST_F(AccountShellTest, LogOutReleasesTheScreensAndShowsTheLoginScreen)
{
    launchLoggedIn();
    m_delegate->showSection(AppNavigator::Section::Account);
    waitForIdle();
    // A QPointer turns null when its object is destroyed. Both are taken before the log-out, so
    // the checks below can tell a released screen from one that is merely hidden.
    QPointer<NavigationController> userStack = m_delegate->UserNavViewController();
    auto* account = qobject_cast<UserInformationViewController*>(userStack->topViewController());
    ASSERT_NE(account, nullptr);
    QPointer<UserInformationViewController> guard(account);

    QTest::mouseClick(account->exitBtn(), Qt::LeftButton);
    ASSERT_NE(AlertView::current(), nullptr);
    // The exit button only asks; the log-out starts with the button at index 1 of the alert.
    AlertView::current()->clickButtonAtIndex(1);
    waitForIdle();

    // Checked first, because the lines below go through this pointer.
    ASSERT_NE(loginStack(), nullptr);
    EXPECT_NE(qobject_cast<LoginViewController*>(loginStack()->topViewController()), nullptr);
    EXPECT_FALSE(guard);
    EXPECT_FALSE(userStack);
    EXPECT_FALSE(SecureStore::sharedInstance()->text(QStringLiteral("password")));
    EXPECT_EQ(PushClient::sharedInstance()->tags(), QSet<QString>());
    // The login screen pre-fills the name only.
    auto* login = qobject_cast<LoginViewController*>(loginStack()->topViewController());
    EXPECT_EQ(login->userNameField()->text(), DemoWorld::demoAccount);
    EXPECT_TRUE(login->passwordField()->text().isEmpty());
}

TEST_F(AccountShellTest, RegisterAndForgetFromTheLoginScreenShowTheBarAndComeBack)
{
    setGuideSeen();
    launch();
    ASSERT_NE(loginStack(), nullptr);
    auto* login = qobject_cast<LoginViewController*>(loginStack()->topViewController());
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(loginStack()->isNavigationBarHidden());

    // Both buttons open the same screen class, and only the second sets the forgotten flag. The
    // second round starts from the login screen to which the first one returned.
    for (ImageButton* button : { login->registerBtn(), login->forgetBtn() }) {
        QTest::mouseClick(button, Qt::LeftButton);
        waitForIdle();
        auto* registration = qobject_cast<RegisterViewController*>(loginStack()->topViewController());
        ASSERT_NE(registration, nullptr);
        EXPECT_EQ(registration->isForget(), button == login->forgetBtn());
        EXPECT_FALSE(loginStack()->isNavigationBarHidden());
        QTest::mouseClick(registration->navigationItem()->leftItem(), Qt::LeftButton);
        waitForIdle();
        EXPECT_TRUE(loginStack()->isNavigationBarHidden());
    }
}
