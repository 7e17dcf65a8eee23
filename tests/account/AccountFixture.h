#pragma once
// The account screens in a visible window against the tracking server, time on the manual clock,
// transitions synchronous.

#include "support/TestSupport.h"

#include "net/ApiRequest.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "server/TrackServer.h"
#include "store/TSystemConfig.h"
#include "widgets/HVProgressHUD.h"
#include "widgets/JRHUDManager.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class AccountFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ViewController::setAnimationsEnabled(false);
        m_window = std::make_unique<Window>();
        m_server = startTrackServer();
        m_server->clearRequests();
    }

    void TearDown() override
    {
        m_window.reset();
        processPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The demo account logged in: the session cookie set and its user in the session.
    void logIn(const QString& account = DemoWorld::demoAccount, const QString& password = DemoWorld::demoPassword)
    {
        bool ended = false;
        ApiRequest::doLogin(
            qApp, account, password,
            [&](const LoginPackage& reply) {
                TSystemConfig::sharedInstance()->setUser(*reply.data);
                ended = true;
            },
            [&](const ApiFailure&) { ended = true; });
        ASSERT_TRUE(waitUntil([&] { return ended; }));
    }

    // root at the bottom of a stack in the window.
    void show(ViewController* root)
    {
        m_stack = new NavigationController(root, &m_owner);
        m_window->setRootViewController(m_stack);
        m_window->makeKeyAndVisible();
        processPostedEvents();
    }

    template <typename T> T* top() const { return qobject_cast<T*>(m_stack->topViewController()); }

    int requestCount(const QString& method) const
    {
        int count = 0;
        for (const TrackServer::RecordedRequest& request : m_server->requests())
            count += request.method == method ? 1 : 0;
        return count;
    }

    static void tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    static void type(TextField* field, const QString& text)
    {
        field->clear();
        QTest::keyClicks(field, text);
    }

    // The result that replaced the progress title, once the reply has been handled.
    static std::optional<QString> waitForResult()
    {
        const bool shown = waitUntil([] {
            HVProgressHUD* hud = JRHUDManager::sharedInstance()->progressHUD();
            return hud && hud->mode() == HVProgressHUD::CustomView;
        });
        if (!shown)
            return std::nullopt;
        return JRHUDManager::sharedInstance()->progressHUD()->labelText();
    }

    // The progress title while a request runs; empty when no indicator is up.
    static QString progressTitle()
    {
        HVProgressHUD* hud = JRHUDManager::sharedInstance()->progressHUD();
        return hud && hud->mode() == HVProgressHUD::Indeterminate ? hud->labelText() : QString();
    }

    static QString toastText()
    {
        HVProgressHUD* toast = JRHUDManager::sharedInstance()->toast();
        return toast ? toast->detailsLabelText() : QString();
    }

    // The result closes after 1.0 s, its follow-up runs 1.5 s after it was shown.
    static void runFollowUp()
    {
        manualClock()->advance(1.5);
        processPostedEvents();
    }

    QObject m_owner;
    std::unique_ptr<Window> m_window;
    TrackServer* m_server = nullptr;
    QPointer<NavigationController> m_stack;
};
