#pragma once
// The device screens in a visible window against the tracking server, with the demo account
// logged in. Time runs on the manual clock.

#include "support/DemoLogin.h"
#include "support/TestSupport.h"

#include "net/ApiRequest.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "server/TrackServer.h"
#include "store/CarListManager.h"
#include "store/TSystemConfig.h"
#include "widgets/JRHUDManager.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class DeviceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ViewController::setAnimationsEnabled(false);
        m_window = std::make_unique<Window>();
        m_server = startTrackServer();
    }

    void TearDown() override
    {
        m_window.reset();
        processPostedEvents();
    }

    void logIn()
    {
        ASSERT_TRUE(logInAsDemoAccount());
    }

    // A root screen with screen pushed above it, shown in the window.
    void show(ViewController* root, ViewController* screen = nullptr)
    {
        m_root = root;
        m_stack = new NavigationController(root, &m_owner);
        m_window->setRootViewController(m_stack);
        m_window->makeKeyAndVisible();
        if (screen)
            m_stack->pushViewController(screen, false);
        manualClock()->advance(0);
    }

    int requestCount(const QString& method) const
    {
        int count = 0;
        for (const TrackServer::RecordedRequest& request : m_server->requests())
            count += request.method == method ? 1 : 0;
        return count;
    }

    bool waitForRequest(const QString& method, int count = 1)
    {
        return waitUntil([&] { return requestCount(method) >= count; });
    }

    // Waits until the busy indicator has turned into its result; its text.
    static std::optional<QString> result()
    {
        waitUntil([] {
            HVProgressHUD* hud = JRHUDManager::sharedInstance()->progressHUD();
            return hud && hud->mode() == HVProgressHUD::CustomView;
        });
        HVProgressHUD* hud = JRHUDManager::sharedInstance()->progressHUD();
        if (!hud || hud->mode() != HVProgressHUD::CustomView)
            return std::nullopt;
        return hud->labelText();
    }

    // The result's follow-up runs 1.5 s after it.
    static void runFollowUp()
    {
        manualClock()->advance(1.5);
        manualClock()->advance(0.5);
    }

    static std::optional<QString> toastText()
    {
        HVProgressHUD* toast = JRHUDManager::sharedInstance()->toast();
        if (!toast)
            return std::nullopt;
        return toast->detailsLabelText();
    }

    template <typename T> T* top() const { return qobject_cast<T*>(m_stack->topViewController()); }

    static void tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    QObject m_owner;
    std::unique_ptr<Window> m_window;
    TrackServer* m_server = nullptr;
    QPointer<ViewController> m_root;
    QPointer<NavigationController> m_stack;
};
