#pragma once
// The home screen in a visible window against the tracking server, with the demo account logged in
// and its car or other vehicle as the current device. Time runs on the manual clock.

#include "support/TestSupport.h"

#include "net/ApiRequest.h"
#include "platform/LocationService.h"
#include "platform/SecureStore.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "server/TrackServer.h"
#include "store/CarListManager.h"
#include "store/SettingService.h"
#include "store/TSystemConfig.h"
#include "vehicle/HomeViewController.h"
#include "widgets/AlertCell.h"
#include "widgets/JRHUDManager.h"
#include "widgets/MyPopBox.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class HomeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ViewController::setAnimationsEnabled(false);
        // No phone position unless a test scripts one.
        LocationService::setSourceFactory([](QObject*) { return nullptr; });
        m_window = std::make_unique<Window>();
        m_server = startTrackServer();
        bool ended = false;
        ApiRequest::doLogin(
            qApp, DemoWorld::demoAccount, DemoWorld::demoPassword,
            [&](const LoginPackage& reply) {
                TSystemConfig::sharedInstance()->setUser(*reply.data);
                ended = true;
            },
            [&](const ApiFailure&) { ended = true; });
        ASSERT_TRUE(waitUntil([&] { return ended; }));
        SecureStore::sharedInstance()->setText(QStringLiteral("password"), DemoWorld::demoPassword);
    }

    void TearDown() override
    {
        m_window.reset();
        processPostedEvents();
    }

    DemoVehicle& vehicle(const QString& imei) { return *m_server->world().vehicle(imei); }

    // Loads the vehicle list and makes imei the current device (an empty imei: no device).
    void chooseDevice(const QString& imei)
    {
        if (imei.isEmpty())
            return;
        bool ended = false;
        CarListManager::sharedInstance()->refreshCarListSuccess([&] { ended = true; }, [&] { ended = true; });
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
        settle();
    }

    int requestCount(const QString& method) const
    {
        int count = 0;
        for (const TrackServer::RecordedRequest& request : m_server->requests())
            count += request.method == method ? 1 : 0;
        return count;
    }

    // Lets the due poll go out and waits until its reply has been handled.
    void poll()
    {
        const QString method = CarListManager::sharedInstance()->isCar() ? QStringLiteral("getCarDeviceState")
                                                                         : QStringLiteral("getHeartbeat");
        const int before = requestCount(method);
        manualClock()->advance(0);
        ASSERT_TRUE(waitUntil([&] { return requestCount(method) > before; }));
        settle();
    }

    // Replies of 127.0.0.1 arrive within a few turns.
    static void settle()
    {
        waitUntil([] { return false; }, 150);
    }

    // Waits until a command reply has turned the busy indicator into its result.
    static std::optional<QString> commandResult()
    {
        waitUntil([] {
            HVProgressHUD* hud = JRHUDManager::sharedInstance()->progressHUD();
            return hud && hud->mode() == HVProgressHUD::CustomView;
        });
        HVProgressHUD* hud = JRHUDManager::sharedInstance()->progressHUD();
        if (!hud)
            return std::nullopt;
        return hud->labelText();
    }

    static std::optional<QString> toastText()
    {
        HVProgressHUD* toast = JRHUDManager::sharedInstance()->toast();
        if (!toast)
            return std::nullopt;
        return toast->detailsLabelText();
    }

    QAbstractButton* panelButton(int tag) const
    {
        return qobject_cast<QAbstractButton*>(ViewController::viewWithTag(m_home->panel(), tag));
    }

    void tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    // Answers the password prompt that stands.
    void answerPrompt(const QString& password)
    {
        ASSERT_TRUE(waitUntil([&] { return m_home->box() && m_home->box()->content(); }));
        auto* panel = qobject_cast<AlertCell*>(m_home->box()->content());
        ASSERT_NE(panel, nullptr);
        panel->nameText()->setText(password);
        panel->yesBtn()->click();
    }

    QObject m_owner;
    std::unique_ptr<Window> m_window;
    TrackServer* m_server = nullptr;
    QPointer<HomeViewController> m_home;
    QPointer<NavigationController> m_stack;
};
