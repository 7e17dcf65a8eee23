#pragma once
// A map service back end that tests script: it records every request and answers each with the
// result set for its kind, on the next turn or, while held, when the test releases it.

#include "platform/map/MapServiceBackend.h"

#include <QList>
#include <QObject>
#include <QPair>

#include <functional>

class ScriptedMapServices : public QObject, public MapServiceBackend
{
    Q_OBJECT
public:
    struct PanoramaRequest
    {
        QGeoCoordinate coordinate;
        int level = 0;
        QString key;
    };

    explicit ScriptedMapServices(QObject* parent = nullptr);

    void reverseGeocode(const QGeoCoordinate& coordinate, GeocodeHandler done) override;
    void drivingRoute(const QGeoCoordinate& start, const QGeoCoordinate& end, RouteHandler done) override;
    void panorama(const QGeoCoordinate& coordinate, int level, const QString& key, PanoramaHandler done) override;

    // The answer to every later request of the kind (NotFound until set).
    void setGeocodeResult(const ReverseGeocodeResult& result) { m_geocode = result; }
    void setRouteResult(const DrivingRouteResult& result) { m_route = result; }
    void setPanoramaResult(const PanoramaResult& result) { m_panorama = result; }

    // While held, answers wait for release(), which gives them all in the order asked.
    void hold() { m_holding = true; }
    void release();
    int heldCount() const { return int(m_held.size()); }

    QList<QGeoCoordinate> geocodeRequests() const { return m_geocodeRequests; }
    QList<QPair<QGeoCoordinate, QGeoCoordinate>> routeRequests() const { return m_routeRequests; }
    QList<PanoramaRequest> panoramaRequests() const { return m_panoramaRequests; }

private:
    void answer(std::function<void()> reply);

    ReverseGeocodeResult m_geocode;
    DrivingRouteResult m_route;
    PanoramaResult m_panorama;
    bool m_holding = false;
    QList<std::function<void()>> m_held;
    QList<QGeoCoordinate> m_geocodeRequests;
    QList<QPair<QGeoCoordinate, QGeoCoordinate>> m_routeRequests;
    QList<PanoramaRequest> m_panoramaRequests;
};
