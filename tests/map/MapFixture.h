#pragma once
// The shared map in a visible window: host screens on a navigation stack that install the map with
// their screen type as the map screens do, scripted map services, tiles off, and scripted phone
// positions. Time runs on the manual clock.

#include "MapTestNavigator.h"
#include "support/ScriptedPositionSource.h"
#include "support/TestSupport.h"

#include "map/MapViewManager.h"
#include "map/ZVBaiduMapView.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/LocationService.h"
#include "platform/map/AnnotationView.h"
#include "platform/map/MapItem.h"
#include "platform/map/MapManager.h"
#include "platform/map/MapOverlay.h"
#include "platform/map/MapView.h"
#include "platform/map/PointAnnotation.h"
#include "platform/map/ScriptedMapServices.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "store/CarListManager.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

inline ZVBaiduMapView* sharedMap()
{
    return MapViewManager::sharedInstance()->manager();
}

// A map screen reduced to its calls into the shared map.
class MapHostScreen : public ViewController
{
public:
    explicit MapHostScreen(qint64 screenType)
        : m_screenType(screenType)
    {
    }

protected:
    void viewWillAppear(bool) override
    {
        sharedMap()->setParentView(this);
        sharedMap()->viewWillAppear(m_screenType);
    }
    void viewWillDisappear(bool) override { sharedMap()->viewWillDisappear(); }

private:
    qint64 m_screenType;
};

class MapFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ViewController::setAnimationsEnabled(false);
        DeviceEnv::sharedInstance()->setPreferredLanguages({ QStringLiteral("zh-Hans-CN") });
        MapSettings settings;
        settings.tilesOff = true;
        MapManager::sharedInstance()->setSettings(settings);
        auto services = std::make_unique<ScriptedMapServices>();
        m_services = services.get();
        MapManager::sharedInstance()->setServices(std::move(services));
        LocationService::setSourceFactory([this](QObject* parent) {
            auto* source = new ScriptedPositionSource(parent);
            m_sources.append(source);
            return source;
        });
        m_window = std::make_unique<Window>();
    }

    void TearDown() override { m_window.reset(); }

    // Shows a host of the type as the root of a stack in the window.
    MapHostScreen* showHost(qint64 screenType)
    {
        auto* host = new MapHostScreen(screenType);
        m_stack = new NavigationController(host, &m_owner);
        m_window->setRootViewController(m_stack);
        m_window->makeKeyAndVisible();
        return host;
    }

    MapHostScreen* pushHost(qint64 screenType)
    {
        auto* host = new MapHostScreen(screenType);
        m_stack->pushViewController(host, false);
        return host;
    }

    MapView* mapView() const { return sharedMap()->getMapView(); }

    QList<PointAnnotation*> markers(const QString& title) const
    {
        QList<PointAnnotation*> found;
        for (PointAnnotation* annotation : mapView()->annotations()) {
            if (annotation->title() == title)
                found.append(annotation);
        }
        return found;
    }

    AnnotationView* viewOf(const QString& title) const
    {
        const QList<PointAnnotation*> found = markers(title);
        return found.isEmpty() ? nullptr : mapView()->viewForAnnotation(found.first());
    }

    // The position source of the map's location service (made when the map was created).
    ScriptedPositionSource* phone() const { return m_sources.isEmpty() ? nullptr : m_sources.first().data(); }

    ScriptedMapServices* m_services = nullptr;
    QList<QPointer<ScriptedPositionSource>> m_sources;
    MapTestNavigator m_navigator;
    QObject m_owner;
    std::unique_ptr<Window> m_window;
    NavigationController* m_stack = nullptr;
};
