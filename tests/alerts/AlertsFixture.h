#pragma once
// An alert or message screen on a stack in a visible window against the tracking server, with the
// demo account logged in and its car as the current device.

#include "support/DemoLogin.h"
#include "support/TestSupport.h"

#include "app/FCBaseController.h"
#include "net/ApiRequest.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "server/TrackServer.h"
#include "store/CarListManager.h"
#include "store/TSystemConfig.h"
#include "widgets/HVProgressHUD.h"
#include "widgets/JRHUDManager.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class AlertsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ViewController::setAnimationsEnabled(false);
        m_window = std::make_unique<Window>();
        m_server = startTrackServer();
        ASSERT_TRUE(logInAsDemoAccount());
        CarListManager::sharedInstance()->setCurrentImei(DemoWorld::carImei);
        m_server->clearRequests();
    }

    void TearDown() override
    {
        m_window.reset();
        processPostedEvents();
    }

    DemoWorld& world() { return m_server->world(); }

    // Puts screen at the root of a stack in the window.
    template <typename Screen> Screen* show(Screen* screen)
    {
        m_stack = new NavigationController(screen, &m_owner);
        m_window->setRootViewController(m_stack);
        m_window->makeKeyAndVisible();
        return screen;
    }

    int requestCount(const QString& method) const
    {
        int count = 0;
        for (const TrackServer::RecordedRequest& request : m_server->requests())
            count += request.method == method ? 1 : 0;
        return count;
    }

    // Waits for the reply to the count-th request of method to have been handled.
    void waitForReply(const QString& method, int count)
    {
        ASSERT_TRUE(waitUntil([&] { return requestCount(method) >= count; }));
        settle();
    }

    // Every request answered and handled, and what the handlers posted run.
    static void settle() { EXPECT_TRUE(waitForReplies()); }

    static std::optional<QString> toastText()
    {
        HVProgressHUD* toast = JRHUDManager::sharedInstance()->toast();
        if (!toast)
            return std::nullopt;
        return toast->detailsLabelText();
    }

    static QLabel* noDataTip(FCBaseController* screen)
    {
        return qobject_cast<QLabel*>(ViewController::viewWithTag(screen->view(), FCBaseController::kNoDataTipTag));
    }

    static void tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    static void tapRightItem(ViewController* screen)
    {
        auto* button = qobject_cast<QAbstractButton*>(screen->navigationItem()->rightItem());
        ASSERT_NE(button, nullptr);
        button->click();
    }

    std::unique_ptr<Window> m_window;
    TrackServer* m_server = nullptr;
    NavigationController* m_stack = nullptr;
    QObject m_owner;
};

// Counts the posts of one notification.
class NotificationCounter : public QObject
{
public:
    explicit NotificationCounter(const QString& name)
    {
        NotificationCenter::sharedInstance()->observe(name, this, [this](const QVariant&) { ++count; });
    }
    int count = 0;
};
