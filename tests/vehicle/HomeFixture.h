#pragma once
// The home screen in a visible window against the tracking server, with the demo account logged in
// and its car or other vehicle as the current device. Time runs on the manual clock. The screen is
// read as a user sees it, through its typed pieces.

#include "support/DemoLogin.h"
#include "support/ScreenServerFixture.h"

#include "net/ApiRequest.h"
#include "platform/LocationService.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "server/TrackServer.h"
#include "store/CarListManager.h"
#include "store/SettingService.h"
#include "store/StorageKeys.h"
#include "store/TSystemConfig.h"
#include "vehicle/CarView.h"
#include "vehicle/CommandPanel.h"
#include "vehicle/ElecView.h"
#include "vehicle/HomeLogo.h"
#include "vehicle/HomeViewController.h"
#include "vehicle/MenuColumn.h"
#include "vehicle/NoDeviceView.h"
#include "vehicle/OnlineStateLabel.h"
#include "vehicle/StatusStrip.h"
#include "vehicle/VehicleStatePoller.h"
#include "widgets/AlertCell.h"
#include "widgets/JRHUDManager.h"
#include "widgets/MyPopBox.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A tap where a user's finger lands: on the topmost visible child of parent at pos.
inline void tapAt(QWidget* parent, const QPoint& pos)
{
    QWidget* target = parent->childAt(pos);
    if (!target)
        target = parent;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(parent, pos));
}

inline void tap(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

class HomeFixture : public ScreenServerFixture
{
protected:
    void SetUp() override
    {
        // No phone position unless a test scripts one.
        LocationService::setSourceFactory([](QObject*) { return nullptr; });
        ScreenServerFixture::SetUp();
        ASSERT_TRUE(logInAs(DemoWorld::demoAccount, DemoWorld::demoPassword));
        SecureStore::sharedInstance()->setText(QStringLiteral("password"), DemoWorld::demoPassword);
    }

    DemoVehicle& vehicle(const QString& imei) { return *m_server->world().vehicle(imei); }

    // Loads the vehicle list and makes imei the current device (an empty imei: no device).
    void chooseDevice(const QString& imei)
    {
        if (imei.isEmpty())
            return;
        bool ended = false;
        CarListManager::sharedInstance()->refreshCarListSuccess(
            qApp, [&] { ended = true; }, [&] { ended = true; });
        ASSERT_TRUE(waitUntil([&] { return ended; }));
        CarListManager::sharedInstance()->setCurrentImei(imei);
    }

    // Shows home on a stack in the window and waits for the settings request of its loading.
    void showHome(const QString& imei)
    {
        chooseDevice(imei);
        m_home = new HomeViewController;
        m_stack = new NavigationController(m_home, &m_owner);
        m_window->setRootViewController(m_stack);
        m_window->makeKeyAndVisible();
        ASSERT_TRUE(waitUntil([&] { return m_server->lastRequest(QStringLiteral("getConfigure")).has_value(); }));
        waitForRepliesHandled();
    }

    int commandCount() const
    {
        return requestCount(QStringLiteral("sendDictate")) + requestCount(QStringLiteral("sendCmd"));
    }

    // Lets the due poll go out and waits until its reply has been handled.
    void poll()
    {
        const QString method = CarListManager::sharedInstance()->isCar() ? QStringLiteral("getCarDeviceState")
                                                                         : QStringLiteral("getHeartbeat");
        const int before = requestCount(method);
        manualClock()->advance(0);
        waitForRepliesHandled();
        ASSERT_GT(requestCount(method), before);
    }

    // The screen's typed pieces.
    template <typename Piece> Piece* piece() const { return m_home->view()->findChild<Piece*>(); }
    StatusStrip* strip() const { return piece<StatusStrip>(); }
    OnlineStateLabel* stateLabel() const { return piece<OnlineStateLabel>(); }
    CarView* carView() const { return piece<CarView>(); }
    ElecView* elecView() const { return piece<ElecView>(); }
    CommandPanel* panel() const { return piece<CommandPanel>(); }
    HomeLogo* logo() const { return piece<HomeLogo>(); }
    const std::optional<CarStateData>& carState() const
    {
        return m_home->findChild<VehicleStatePoller*>()->currentState();
    }

    MenuColumn* columnOf(HomeMenuItem item) const
    {
        for (MenuColumn* column : m_home->view()->findChildren<MenuColumn*>()) {
            if (column->itemRect(item).isValid())
                return column;
        }
        return nullptr;
    }

    // The no-device panel on the window, while it shows.
    NoDeviceView* noDeviceView() const
    {
        for (NoDeviceView* panel : m_window->overlayLayer()->findChildren<NoDeviceView*>()) {
            if (!panel->isHidden())
                return panel;
        }
        return nullptr;
    }

    // The password prompt that stands, if any.
    MyPopBox* prompt() const
    {
        for (MyPopBox* box : m_window->findChildren<MyPopBox*>()) {
            if (!box->isHidden() && box->content())
                return box;
        }
        return nullptr;
    }

    void tapCommand(QuickCommand command) { tapAt(panel(), CommandPanel::quarter(command).center()); }

    void tapMenu(HomeMenuItem item)
    {
        MenuColumn* column = columnOf(item);
        ASSERT_NE(column, nullptr);
        tapAt(column, column->itemRect(item).center());
    }

    // Answers the password prompt that stands.
    void answerPrompt(const QString& password)
    {
        ASSERT_TRUE(waitUntil([&] { return prompt() != nullptr; }));
        auto* panel = qobject_cast<AlertCell*>(prompt()->content());
        ASSERT_NE(panel, nullptr);
        panel->nameText()->setText(password);
        panel->yesBtn()->click();
    }

    QPointer<HomeViewController> m_home;
    QPointer<NavigationController> m_stack;
};
