#pragma once
// The map screens in a visible window against the tracking server, with the demo account logged in
// and its car as the current device, the map's services scripted and the phone's position handed
// out by the test. Time runs on the manual clock.

#include "support/DemoLogin.h"
#include "support/ScriptedPositionSource.h"
#include "support/TestSupport.h"

#include "map/MapViewManager.h"
#include "map/ZVBaiduMapView.h"
#include "net/ApiRequest.h"
#include "platform/CoordinateConverter.h"
#include "platform/LocationService.h"
#include "platform/map/MapManager.h"
#include "platform/map/MapOverlay.h"
#include "platform/map/MapView.h"
#include "platform/map/PointAnnotation.h"
#include "platform/map/ScriptedMapServices.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "server/TrackServer.h"
#include "store/CarListManager.h"
#include "store/TSystemConfig.h"
#include "widgets/HVProgressHUD.h"
#include "widgets/JRHUDManager.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class MapScreenFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ViewController::setAnimationsEnabled(false);
        LocationService::setSourceFactory([this](QObject* parent) {
            auto* source = new ScriptedPositionSource(parent);
            m_sources.append(source);
            return source;
        });
        auto services = std::make_unique<ScriptedMapServices>();
        m_services = services.get();
        MapManager::sharedInstance()->setServices(std::move(services));
        MapManager::sharedInstance()->start(QStringLiteral("testKey_1"));
        m_window = std::make_unique<Window>();
        m_server = startTrackServer();
        ASSERT_TRUE(logInAsDemoAccount());
        CarListManager::sharedInstance()->setCurrentImei(DemoWorld::carImei);
        CarListManager::sharedInstance()->setLocationCoor(phone());
    }

    void TearDown() override
    {
        m_window.reset();
        processPostedEvents();
    }

    // Shows root on a stack in the window and waits for what its appearance asked.
    void show(ViewController* root)
    {
        m_stack = new NavigationController(root, &m_owner);
        m_window->setRootViewController(m_stack);
        m_window->makeKeyAndVisible();
        settle();
    }

    void push(ViewController* screen)
    {
        m_stack->pushViewController(screen, false);
        settle();
    }

    void pop()
    {
        m_stack->popViewControllerAnimated(false);
        settle();
    }

    // Lets what is due now run (a resumed timer fires at once) and waits for the replies.
    static void settle()
    {
        for (int round = 0; round < 2; ++round) {
            manualClock()->advance(0);
            EXPECT_TRUE(waitForReplies());
        }
    }

    // Lets the clock run and waits for what fell due.
    static void advance(double seconds)
    {
        manualClock()->advance(seconds);
        settle();
    }

    static void tap(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    int requestCount(const QString& method) const
    {
        int count = 0;
        for (const TrackServer::RecordedRequest& request : m_server->requests())
            count += request.method == method ? 1 : 0;
        return count;
    }

    static std::optional<QString> toastText()
    {
        HVProgressHUD* toast = JRHUDManager::sharedInstance()->toast();
        if (!toast || toast->isHidden())
            return std::nullopt;
        return toast->detailsLabelText();
    }

    // The phone stands on the demo roads, a few blocks from the car; in map coordinates.
    static QGeoCoordinate phone() { return CoordinateConverter::convert(QGeoCoordinate(22.5450, 114.0530)); }

    // Hands the phone's fix to every running position source and waits for what it set off.
    void deliverFix(const QGeoCoordinate& wgs84 = QGeoCoordinate(22.5450, 114.0530))
    {
        handOutFix(wgs84);
        settle();
    }

    // The same without waiting: what the fix set off is still on its way.
    void handOutFix(const QGeoCoordinate& wgs84 = QGeoCoordinate(22.5450, 114.0530))
    {
        for (ScriptedPositionSource* source : std::as_const(m_sources)) {
            if (source && source->running)
                source->deliver(wgs84);
        }
    }

    static ZVBaiduMapView* map() { return MapViewManager::sharedInstance()->manager(); }
    static MapView* mapView() { return map()->getMapView(); }

    static QStringList markerTitles()
    {
        QStringList titles;
        for (PointAnnotation* marker : mapView()->annotations())
            titles.append(marker->title());
        return titles;
    }

    static QGeoCoordinate markerAt(const QString& title) { return map()->getAnnotationCoordWithTitle(title); }

    static QList<MapCircle*> circles()
    {
        QList<MapCircle*> found;
        for (MapOverlay* overlay : mapView()->overlays()) {
            if (auto* circle = dynamic_cast<MapCircle*>(overlay))
                found.append(circle);
        }
        return found;
    }

    static QList<MapPolyline*> lines()
    {
        QList<MapPolyline*> found;
        for (MapOverlay* overlay : mapView()->overlays()) {
            if (auto* line = dynamic_cast<MapPolyline*>(overlay))
                found.append(line);
        }
        return found;
    }

    // The car's position as the server holds it, in map coordinates.
    QGeoCoordinate carOnMap() const
    {
        const QJsonObject& position = m_server->world().vehicle(DemoWorld::carImei)->position;
        return CoordinateConverter::convert(QGeoCoordinate(position.value(QLatin1String("lat")).toString().toFloat(),
            position.value(QLatin1String("lng")).toString().toFloat()));
    }

    static void expectNear(const QGeoCoordinate& a, const QGeoCoordinate& b, double metres = 1.0)
    {
        ASSERT_TRUE(a.isValid() && b.isValid());
        EXPECT_LT(a.distanceTo(b), metres) << a.toString().toStdString() << " vs " << b.toString().toStdString();
    }

    QObject m_owner;
    std::unique_ptr<Window> m_window;
    TrackServer* m_server = nullptr;
    ScriptedMapServices* m_services = nullptr;
    QList<QPointer<ScriptedPositionSource>> m_sources;
    QPointer<NavigationController> m_stack;
};
