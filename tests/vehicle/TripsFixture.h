#pragma once
// A trip screen on a stack in a visible window against the tracking server, with the demo account
// logged in and its car as the current device; time on the manual clock, set to the demo world's
// evening so that "today" has trips.

#include "support/CarScreenFixture.h"

#include "map/MapViewManager.h"
#include "map/ZVBaiduMapView.h"
#include "net/ApiRequest.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ManualScheduler.h"
#include "platform/UserDefaults.h"
#include "platform/map/MapView.h"
#include "platform/map/PointAnnotation.h"
#include "store/StorageKeys.h"
#include "store/TSystemConfig.h"

#include <QJsonObject>
#include <QTimeZone>

class TripsFixture : public CarScreenFixture
{
protected:
    void SetUp() override
    {
        DeviceEnv::sharedInstance()->setPreferredLanguages({ QStringLiteral("en-US") });
        Localizer::sharedInstance()->setLanguage(QStringLiteral("en-US"));
        manualClock()->setNow(QDateTime(QDate(2024, 6, 12), QTime(20, 0), QTimeZone("Asia/Shanghai")));
        CarScreenFixture::SetUp();
    }

    DemoVehicle& car() { return *world().vehicle(DemoWorld::carImei); }

    static std::optional<QString> indicatorText()
    {
        HVProgressHUD* hud = JRHUDManager::sharedInstance()->progressHUD();
        if (!hud)
            return std::nullopt;
        return hud->labelText();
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
};
