#pragma once
// A started client against the in-process tracking server, on the manual clock, with the
// transitions running synchronously.

#include "support/TestSupport.h"

#include "app/AppDelegate.h"
#include "app/LoginViewController.h"
#include "net/BuiltInSettings.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/SecureStore.h"
#include "platform/map/MapManager.h"
#include "platform/UserDefaults.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "server/DemoWorld.h"
#include "server/TrackServer.h"
#include "store/SessionService.h"
#include "widgets/HVProgressHUD.h"
#include "widgets/JRHUDManager.h"

#include <QCoreApplication>
#include <QTest>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

class AppShellFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tests run in parallel processes: each listens for pushes under its own name.
        BuiltInSettings::setValue(BuiltInSettings::PushSocket,
            QStringLiteral("autowatch-push-test-%1").arg(QCoreApplication::applicationPid()));
        ViewController::setAnimationsEnabled(false);
        m_server = startTrackServer();
    }

    void TearDown() override
    {
        m_delegate.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void storeCredentials(const QString& account, const std::optional<QString>& password)
    {
        UserDefaults::sharedInstance()->setText(QStringLiteral("userName"), account);
        if (password)
            SecureStore::sharedInstance()->setText(QStringLiteral("password"), *password);
    }

    static void setGuideSeen() { UserDefaults::sharedInstance()->setBool(QStringLiteral("Tracker"), true); }

    // Logs the demo account in through the session service, as the login screen does (so the
    // server knows the session the home screen's requests carry), then shows home.
    void logInAndShowHome()
    {
        bool ended = false;
        SessionService::sharedInstance()->login(
            qApp, DemoWorld::demoAccount, DemoWorld::demoPassword, [&ended] { ended = true; },
            [&ended](const ApiFailure&) { ended = true; });
        ASSERT_TRUE(waitUntil([&ended] { return ended; }));
        m_delegate->showController(0);
        waitForIdle();
    }

    // The application started and its first root chosen; nothing has been answered yet.
    void startApp()
    {
        m_delegate = std::make_unique<AppDelegate>();
        m_delegate->didFinishLaunchingWithOptions(QVariantMap());
    }

    void launch()
    {
        startApp();
        waitForIdle();
        // A process's first window makes the application active, which the delegate hears; an
        // earlier test's window may have left it active, so this one hears it as the first would.
        if (qGuiApp->applicationState() == Qt::ApplicationActive
            && m_delegate->applicationState() == AppDelegate::ApplicationState::Inactive)
            m_delegate->applicationDidBecomeActive();
    }

    // Every request answered and handled, the work it posted done and deferred deletions run.
    static void waitForIdle()
    {
        EXPECT_TRUE(waitForReplies());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Logged in with the stored credentials, the container on screen.
    void launchIntoContainer(const QString& account, const QString& password)
    {
        setGuideSeen();
        storeCredentials(account, password);
        launch();
        ASSERT_TRUE(waitUntil([this] { return rootAs<DrawerController>() != nullptr; }));
    }

    LoginViewController* loginScreen() const
    {
        auto* stack = rootAs<NavigationController>();
        return stack ? qobject_cast<LoginViewController*>(stack->viewControllers().value(0)) : nullptr;
    }

    // Logs in from the login screen and waits for the switch to home.
    void logInFromTheLoginScreen(const QString& account, const QString& password)
    {
        LoginViewController* login = loginScreen();
        ASSERT_NE(login, nullptr);
        login->userNameField()->setText(account);
        login->passwordField()->setText(password);
        QTest::mouseClick(login->loginBtn(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([] { return resultText() == L(QStringLiteral("Logon success")); }));
        manualClock()->advance(1.5);
        waitForIdle();
        ASSERT_NE(rootAs<DrawerController>(), nullptr);
    }

    ViewController* root() const { return m_delegate->window()->rootViewController(); }

    template <typename T> T* rootAs() const { return qobject_cast<T*>(root()); }

    int requestCount(const QString& method) const
    {
        int count = 0;
        for (const TrackServer::RecordedRequest& request : m_server->requests())
            count += request.method == method ? 1 : 0;
        return count;
    }

    static QString toastText()
    {
        HVProgressHUD* toast = JRHUDManager::sharedInstance()->toast();
        return toast ? toast->detailsLabelText() : QString();
    }

    static QString resultText()
    {
        HVProgressHUD* hud = JRHUDManager::sharedInstance()->progressHUD();
        return hud ? hud->labelText() : QString();
    }

    TrackServer* m_server = nullptr;
    std::unique_ptr<AppDelegate> m_delegate;
};
