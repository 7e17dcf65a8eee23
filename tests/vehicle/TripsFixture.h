#pragma once
// A trip screen on a stack in a visible window against the tracking server, with the demo account
// logged in and its car as the current device; time on the manual clock, set to the demo world's
// evening so that "today" has trips.

#include "support/DemoLogin.h"
#include "support/TestSupport.h"

#include "map/MapViewManager.h"
#include "map/ZVBaiduMapView.h"
#include "net/ApiRequest.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ManualScheduler.h"
#include "platform/map/MapView.h"
#include "platform/map/PointAnnotation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "server/TrackServer.h"
#include "store/CarListManager.h"
#include "store/TSystemConfig.h"
#include "widgets/HVProgressHUD.h"
#include "widgets/JRHUDManager.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

class TripsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DeviceEnv::sharedInstance()->setPreferredLanguages({ QStringLiteral("en-US") });
        Localizer::sharedInstance()->setLanguage(QStringLiteral("en-US"));
        ViewController::setAnimationsEnabled(false);
        manualClock()->setNow(QDateTime(QDate(2024, 6, 12), QTime(20, 0), QTimeZone("Asia/Shanghai")));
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
    DemoVehicle& car() { return *world().vehicle(DemoWorld::carImei); }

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

    // Waits for the count-th request of method to have been answered and handled.
    void waitForReply(const QString& method, int count)
    {
        ASSERT_TRUE(waitUntil([&] { return requestCount(method) >= count; }));
        settle();
    }

    static void settle() { EXPECT_TRUE(waitForReplies()); }

    static std::optional<QString> toastText()
    {
        HVProgressHUD* toast = JRHUDManager::sharedInstance()->toast();
        if (!toast)
            return std::nullopt;
        return toast->detailsLabelText();
    }

    static std::optional<QString> indicatorText()
    {
        HVProgressHUD* hud = JRHUDManager::sharedInstance()->progressHUD();
        if (!hud)
            return std::nullopt;
        return hud->labelText();
    }

    static void tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    static void tapRightItem(ViewController* screen)
    {
        auto* button = qobject_cast<QAbstractButton*>(screen->navigationItem()->rightItem());
        ASSERT_NE(button, nullptr);
        button->click();
    }

    static MapView* mapView() { return MapViewManager::sharedInstance()->manager()->getMapView(); }

    static QStringList markerTitles()
    {
        QStringList titles;
        for (PointAnnotation* marker : mapView()->annotations())
            titles.append(marker->title());
        return titles;
    }

    static QGeoCoordinate marker(const QString& title)
    {
        return MapViewManager::sharedInstance()->manager()->getAnnotationCoordWithTitle(title);
    }

    std::unique_ptr<Window> m_window;
    TrackServer* m_server = nullptr;
    NavigationController* m_stack = nullptr;
    QObject m_owner;
};
