#pragma once
// The command screens in a visible window against the tracking server, with the demo account
// logged in (its password stored), the command history database created and the manual clock.

#include "support/TestSupport.h"

#include "app/FCBaseController.h"
#include "net/ApiRequest.h"
#include "platform/SecureStore.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "server/TrackServer.h"
#include "store/CarListManager.h"
#include "store/DataBaseTool.h"
#include "store/TSystemConfig.h"
#include "widgets/HVProgressHUD.h"
#include "widgets/JRHUDManager.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class CommandsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ViewController::setAnimationsEnabled(false);
        DataBaseTool::initDatabase();
        m_window = std::make_unique<Window>();
        m_server = startTrackServer();
        logIn(DemoWorld::demoAccount);
        SecureStore::sharedInstance()->setText(QStringLiteral("password"), DemoWorld::demoPassword);
    }

    void TearDown() override
    {
        m_window.reset();
        processPostedEvents();
    }

    void logIn(const QString& account)
    {
        bool ended = false;
        ApiRequest::doLogin(
            qApp, account, DemoWorld::demoPassword,
            [&](const LoginPackage& reply) {
                TSystemConfig::sharedInstance()->setUser(*reply.data);
                ended = true;
            },
            [&](const ApiFailure&) { ended = true; });
        ASSERT_TRUE(waitUntil([&] { return ended; }));
    }

    // Shows root on a new stack in the window; the stack is the root of the window.
    void show(ViewController* root)
    {
        m_stack = new NavigationController(root, &m_owner);
        m_window->setRootViewController(m_stack);
        m_window->makeKeyAndVisible();
        processPostedEvents();
    }

    DemoVehicle& vehicle(const QString& imei) { return *m_server->world().vehicle(imei); }

    CarData carData(const QString& imei)
    {
        const DemoVehicle& demo = vehicle(imei);
        CarData car;
        car.imei = demo.imei;
        car.plateNum = demo.plateNum;
        car.vehicleIcon = demo.vehicleIcon;
        return car;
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

    static void tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    // The text of the indicator's result once the busy indicator has turned into one.
    static std::optional<QString> indicatorResult()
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

    static std::optional<QString> toastText()
    {
        HVProgressHUD* toast = JRHUDManager::sharedInstance()->toast();
        if (!toast)
            return std::nullopt;
        return toast->detailsLabelText();
    }

    // The no-data tip laid under root, if any.
    static QLabel* noDataTip(QWidget* root)
    {
        return qobject_cast<QLabel*>(ViewController::viewWithTag(root, FCBaseController::kNoDataTipTag));
    }

    QObject m_owner;
    std::unique_ptr<Window> m_window;
    TrackServer* m_server = nullptr;
    QPointer<NavigationController> m_stack;
};
