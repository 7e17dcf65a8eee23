#pragma once
// The command screens in a visible window against the tracking server, with the demo account
// logged in (its password stored), the command history database created and the manual clock.

#include "support/DemoLogin.h"
#include "support/ScreenServerFixture.h"

#include "net/ApiRequest.h"
#include "platform/AppPaths.h"
#include "platform/SecureStore.h"
#include "platform/SqliteDatabase.h"
#include "platform/ui/NavigationController.h"
#include "screenbase/FCBaseController.h"
#include "store/CarListManager.h"
#include "store/DataBaseTool.h"
#include "store/TSystemConfig.h"

#include <QAbstractButton>
#include <QLabel>

class CommandsFixture : public ScreenServerFixture
{
protected:
    void SetUp() override
    {
        DataBaseTool::initDatabase();
        ScreenServerFixture::SetUp();
        logIn(DemoWorld::demoAccount);
        SecureStore::sharedInstance()->setText(QStringLiteral("password"), DemoWorld::demoPassword);
    }

    void logIn(const QString& account) { ASSERT_TRUE(logInAs(account, DemoWorld::demoPassword)); }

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

    // The no-data tip laid under root, if any.
    static QLabel* noDataTip(QWidget* root)
    {
        return qobject_cast<QLabel*>(ViewController::viewWithTag(root, FCBaseController::kNoDataTipTag));
    }

    QPointer<NavigationController> m_stack;
};
