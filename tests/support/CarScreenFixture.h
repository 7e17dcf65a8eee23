#pragma once
// A screen at the root of a stack in the window, with the demo account logged in and its car as the
// current device; the requests of the login are forgotten, so counts start at the screen's own.

#include "support/DemoLogin.h"
#include "support/ScreenServerFixture.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "store/CarListManager.h"

#include <QAbstractButton>

class CarScreenFixture : public ScreenServerFixture
{
protected:
    void SetUp() override
    {
        ScreenServerFixture::SetUp();
        ASSERT_TRUE(logInAsDemoAccount());
        CarListManager::sharedInstance()->setCurrentImei(DemoWorld::carImei);
        m_server->clearRequests();
    }

    // Puts screen at the root of a stack in the window.
    template <typename Screen> Screen* show(Screen* screen)
    {
        m_stack = new NavigationController(screen, &m_owner);
        m_window->setRootViewController(m_stack);
        m_window->makeKeyAndVisible();
        return screen;
    }

    static void tapRightItem(ViewController* screen)
    {
        auto* button = qobject_cast<QAbstractButton*>(screen->navigationItem()->rightItem());
        ASSERT_NE(button, nullptr);
        button->click();
    }

    NavigationController* m_stack = nullptr;
};
