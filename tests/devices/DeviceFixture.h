#pragma once
// The device screens in a visible window against the tracking server, with the demo account
// logged in. Time runs on the manual clock.

#include "support/DemoLogin.h"
#include "support/ScreenServerFixture.h"

#include "net/ApiRequest.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "store/CarListManager.h"
#include "store/TSystemConfig.h"

#include <QAbstractButton>
#include <QHash>

class DeviceFixture : public ScreenServerFixture
{
protected:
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

    // The result's follow-up runs 1.5 s after it.
    static void runFollowUp()
    {
        manualClock()->advance(1.5);
        manualClock()->advance(0.5);
    }

    // Taps the row once the screen's list has loaded.
    template <typename Screen> Screen* tapRow(const QString& method, const IndexPath& row)
    {
        EXPECT_TRUE(waitForRequest(method, ++m_loads[method]));
        TableView* table = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            auto* screen = m_stack->topViewController();
            table = screen->view()->findChild<TableView*>();
            return table && table->cellForRow(row);
        }));
        if (!table || !table->cellForRow(row))
            return nullptr;
        tap(table->cellForRow(row));
        manualClock()->advance(0);
        return top<Screen>();
    }

    template <typename T> T* top() const { return qobject_cast<T*>(m_stack->topViewController()); }

    QPointer<ViewController> m_root;
    QPointer<NavigationController> m_stack;
    QHash<QString, int> m_loads;
};
