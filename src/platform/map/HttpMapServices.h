#pragma once
// The map's searches over HTTP, in forms that open services also speak: reverse geocoding as
// Nominatim answers it, driving routes as OSRM does, and a picture for a panorama. The services
// take and give WGS-84; the map's own coordinates are converted on the way.

#include "platform/map/MapServiceBackend.h"

#include <QObject>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

class HttpMapServices : public QObject, public MapServiceBackend
{
    Q_OBJECT
public:
    explicit HttpMapServices(QObject* parent = nullptr);

    void reverseGeocode(const QGeoCoordinate& coordinate, GeocodeHandler done) override;
    void drivingRoute(const QGeoCoordinate& start, const QGeoCoordinate& end, RouteHandler done) override;
    void panorama(const QGeoCoordinate& coordinate, int level, const QString& key, PanoramaHandler done) override;

    // Searches sent whose answer has not run yet.
    int pendingCount() const { return m_pending; }

    static ReverseGeocodeResult geocodeResult(const QByteArray& body);
    static DrivingRouteResult routeResult(const QByteArray& body);

private:
    // Calls done with the reply once it has finished, failed at the deadline or past maxBodyBytes;
    // the reply is gone afterwards.
    void get(const QUrl& url, qint64 maxBodyBytes, std::function<void(QNetworkReply* reply)> done);
    // Answers on the next turn, as a reply would.
    void later(std::function<void()> answer);

    QNetworkAccessManager* m_network;
    int m_pending = 0;
};
