#pragma once
// The map screens in a visible window against the tracking server, with the demo account logged in
// and its car as the current device, the map's services scripted and the phone's position handed
// out by the test. Time runs on the manual clock.

#include "support/DemoLogin.h"
#include "support/ScriptedPositionSource.h"
#include "support/ScreenServerFixture.h"

#include "map/MapViewManager.h"
#include "map/ZVBaiduMapView.h"
#include "net/ApiRequest.h"
#include "platform/CoordinateConverter.h"
#include "platform/LocationService.h"
#include "platform/map/MapManager.h"
#include "platform/map/MapOverlay.h"
#include "platform/map/MapProjection.h"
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

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class MapScreenFixture : public ScreenServerFixture
{
protected:
    void SetUp() override
    {
        LocationService::setSourceFactory([this](QObject* parent) -> QGeoPositionInfoSource* {
            if (!m_phoneLocated)
                return nullptr;
            auto* source = new ScriptedPositionSource(parent);
            m_sources.append(source);
            return source;
        });
        auto services = std::make_unique<ScriptedMapServices>();
        m_services = services.get();
        MapManager::sharedInstance()->setServices(std::move(services));
        MapManager::sharedInstance()->start(QStringLiteral("testKey_1"));
        ScreenServerFixture::SetUp();
        ASSERT_TRUE(logInAsDemoAccount());
        CarListManager::sharedInstance()->setCurrentImei(DemoWorld::carImei);
        if (m_phoneLocated)
            CarListManager::sharedInstance()->setLocationCoor(phone());
    }

    // Shows root on a stack in the window and waits for what its appearance asked.
    void show(ViewController* root)
    {
        m_stack = new NavigationController(root, &m_owner);
        m_window->setRootViewController(m_stack);
        m_window->makeKeyAndVisible();
        runDueTasksAndWaitForReplies();
    }

    void push(ViewController* screen)
    {
        m_stack->pushViewController(screen, false);
        runDueTasksAndWaitForReplies();
    }

    void pop()
    {
        m_stack->popViewControllerAnimated(false);
        runDueTasksAndWaitForReplies();
    }

    // Runs what is due now (a resumed timer fires at once) and waits until the replies are handled;
    // a second round for what those replies made due.
    static void runDueTasksAndWaitForReplies()
    {
        for (int round = 0; round < 2; ++round) {
            manualClock()->advance(0);
            waitForRepliesHandled();
        }
    }

    // Lets the clock run and waits for what fell due.
    static void advance(double seconds)
    {
        manualClock()->advance(seconds);
        runDueTasksAndWaitForReplies();
    }

    static void tap(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // Unlike the shared one, none once the toast has gone from sight.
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
        runDueTasksAndWaitForReplies();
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

    // A route of two steps from one point to another, as the routing service answers it.
    static DrivingRouteResult route(const QGeoCoordinate& from, const QGeoCoordinate& to)
    {
        const QGeoCoordinate corner(from.latitude(), to.longitude());
        DrivingRoute drive;
        drive.steps = {
            RouteStep { { MapProjection::mapPointForCoordinate(from), MapProjection::mapPointForCoordinate(corner) } },
            RouteStep { { MapProjection::mapPointForCoordinate(corner), MapProjection::mapPointForCoordinate(to) } }
        };
        return { MapSearchError::NoError, { drive } };
    }

    // A street picture that loads.
    static PanoramaResult picture()
    {
        QImage image(16, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return { MapSearchError::NoError, image };
    }

    static void expectNear(const QGeoCoordinate& a, const QGeoCoordinate& b, double metres = 1.0)
    {
        ASSERT_TRUE(a.isValid() && b.isValid());
        EXPECT_LT(a.distanceTo(b), metres) << a.toString().toStdString() << " vs " << b.toString().toStdString();
    }

    // False: a desktop without any position source, the phone's position unknown.
    bool m_phoneLocated = true;
    ScriptedMapServices* m_services = nullptr;
    QList<QPointer<ScriptedPositionSource>> m_sources;
    QPointer<NavigationController> m_stack;
};
