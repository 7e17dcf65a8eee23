/*
 * Turns each search into one GET request and the reply into a result struct. The service address
 * is read from the map manager's settings at each call; an empty one is answered with
 * NotConfigured through later() and nothing is sent. Otherwise the positions are converted to
 * WGS-84 and written into the URL, and get() sends it, bounds the body and passes the finished
 * reply to the search's lambda. That lambda separates network failures from answers and leaves
 * JSON bodies to the static parsers, which use no state of the object.
 */
#include "platform/map/HttpMapServices.h"

#include "platform/HttpClient.h"
#include "platform/Scheduler.h"
#include "platform/map/MapLog.h"
#include "platform/map/MapManager.h"
#include "platform/map/MapProjection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>

namespace {

// The bodies the services may send, bounded as the server's replies are (and in the same time): an
// address answer is a few kilobytes, a route's steps or a street picture up to a few megabytes.
constexpr qint64 maxAddressBytes = 1024 * 1024;
constexpr qint64 maxRouteBytes = HttpClient::DefaultMaxBodyBytes;
constexpr qint64 maxPictureBytes = HttpClient::DefaultMaxBodyBytes;

// Fixed notation with seven decimals, about a centimetre. The default format would keep six
// significant digits, turning 121.4737012 into 121.474, and would write 0.00001 as 1e-05.
QString degrees(double value)
{
    return QString::number(value, 'f', 7);
}

QUrl withQuery(const QString& address, const QList<QPair<QString, QString>>& items)
{
    QUrl url(address);
    // Starts from the query the configured address already has, so its own parameters stay in
    // front of the added ones.
    QUrlQuery query(url);
    for (const auto& [key, value] : items)
        query.addQueryItem(key, value);
    url.setQuery(query);
    return url;
}

// An error status still carries the service's own answer (OSRM says "NoRoute" with a 400); one cut
// off at its deadline or past its size carries none.
bool hasAnswer(QNetworkReply* reply)
{
    // A cancelled reply may already have its status code, so the status alone would let a partial
    // body through to the parsers.
    return reply->error() == QNetworkReply::NoError
        || (reply->error() != QNetworkReply::OperationCanceledError
            && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
}

// GeoJSON puts the longitude first and QGeoCoordinate the latitude: [121.47, 31.23] becomes
// QGeoCoordinate(31.23, 121.47). Pairs that are too short or not numeric are skipped, and a step
// without geometry gives an empty list, as missing JSON values read as empty ones.
QList<MapPoint> stepPoints(const QJsonObject& step)
{
    QList<MapPoint> points;
    const QJsonArray coordinates
        = step.value(QLatin1String("geometry")).toObject().value(QLatin1String("coordinates")).toArray();
    for (const QJsonValue& pair : coordinates) {
        const QJsonArray lngLat = pair.toArray();
        if (lngLat.size() >= 2 && lngLat.at(0).isDouble() && lngLat.at(1).isDouble())
            points.append(
                MapProjection::mapPointForWgs84(QGeoCoordinate(lngLat.at(1).toDouble(), lngLat.at(0).toDouble())));
    }
    return points;
}

// Joins the steps of all legs into one list in travel order. A step without points still gets its
// entry, so readers of the steps must expect empty ones.
DrivingRoute drivingRouteFrom(const QJsonObject& route)
{
    DrivingRoute driving;
    for (const QJsonValue& leg : route.value(QLatin1String("legs")).toArray()) {
        for (const QJsonValue& step : leg.toObject().value(QLatin1String("steps")).toArray())
            driving.steps.append(RouteStep { stepPoints(step.toObject()) });
    }
    return driving;
}

} // namespace

HttpMapServices::HttpMapServices(QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
}

void HttpMapServices::reverseGeocode(const QGeoCoordinate& coordinate, GeocodeHandler done)
{
    const QString address = MapManager::sharedInstance()->settings().geocodingUrl;
    if (address.isEmpty()) {
        later([done] { done(ReverseGeocodeResult { MapSearchError::NotConfigured, {} }); });
        return;
    }
    const QGeoCoordinate wgs84 = MapProjection::wgs84ForCoordinate(coordinate);
    const QUrl url = withQuery(address,
        { { QStringLiteral("format"), QStringLiteral("jsonv2") }, { QStringLiteral("lat"), degrees(wgs84.latitude()) },
            { QStringLiteral("lon"), degrees(wgs84.longitude()) } });
    get(url, maxAddressBytes, [done](QNetworkReply* reply) {
        done(hasAnswer(reply) ? geocodeResult(reply->readAll())
                              : ReverseGeocodeResult { MapSearchError::NetworkError, {} });
    });
}

void HttpMapServices::drivingRoute(const QGeoCoordinate& start, const QGeoCoordinate& end, RouteHandler done)
{
    QString address = MapManager::sharedInstance()->settings().routingUrl;
    if (address.isEmpty()) {
        later([done] { done(DrivingRouteResult { MapSearchError::NotConfigured, {} }); });
        return;
    }
    const QGeoCoordinate from = MapProjection::wgs84ForCoordinate(start);
    const QGeoCoordinate to = MapProjection::wgs84ForCoordinate(end);
    QUrl url(address);
    QString path = url.path();
    // The coordinates form a path segment of their own, longitude first: a configured path
    // "/driving" becomes "/driving/121.4700000,31.2300000;121.5000000,31.2400000", with or without
    // a slash at its end.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path
        + QStringLiteral("%1,%2;%3,%4")
              .arg(degrees(from.longitude()), degrees(from.latitude()), degrees(to.longitude()),
                  degrees(to.latitude())));
    QUrlQuery query(url);
    // These options match what the parser reads. The points come from the steps alone, so the
    // geometry of the whole route is left out; without "geojson" OSRM sends encoded strings, which
    // stepPoints() would read as steps without points.
    query.addQueryItem(QStringLiteral("overview"), QStringLiteral("false"));
    query.addQueryItem(QStringLiteral("steps"), QStringLiteral("true"));
    query.addQueryItem(QStringLiteral("geometries"), QStringLiteral("geojson"));
    url.setQuery(query);
    get(url, maxRouteBytes, [done](QNetworkReply* reply) {
        done(
            hasAnswer(reply) ? routeResult(reply->readAll()) : DrivingRouteResult { MapSearchError::NetworkError, {} });
    });
}

void HttpMapServices::panorama(const QGeoCoordinate& coordinate, int level, const QString& key, PanoramaHandler done)
{
    const QString address = MapManager::sharedInstance()->settings().panoramaUrl;
    if (address.isEmpty()) {
        later([done] { done(PanoramaResult { MapSearchError::NotConfigured, {} }); });
        return;
    }
    const QGeoCoordinate wgs84 = MapProjection::wgs84ForCoordinate(coordinate);
    const QUrl url = withQuery(address,
        { { QStringLiteral("lat"), degrees(wgs84.latitude()) }, { QStringLiteral("lng"), degrees(wgs84.longitude()) },
            { QStringLiteral("level"), QString::number(level) }, { QStringLiteral("key"), key } });
    get(url, maxPictureBytes, [done](QNetworkReply* reply) {
        if (!hasAnswer(reply)) {
            done(PanoramaResult { MapSearchError::NetworkError, {} });
            return;
        }
        QImage image;
        // Stricter than the JSON searches: the body of an error status is not tried as a picture.
        // A 404 and a 200 whose body is no readable image both end as NotFound.
        const bool found = reply->error() == QNetworkReply::NoError && image.loadFromData(reply->readAll());
        done(found ? PanoramaResult { MapSearchError::NoError, image }
                   : PanoramaResult { MapSearchError::NotFound, {} });
    });
}

ReverseGeocodeResult HttpMapServices::geocodeResult(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // BadReply means the body is not a JSON object at all. An object without a "display_name"
    // text, such as Nominatim's error answer, is a proper reply that found nothing, hence NotFound
    // below.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return { MapSearchError::BadReply, {} };
    const QString address = document.object().value(QLatin1String("display_name")).toString();
    if (address.isEmpty())
        return { MapSearchError::NotFound, {} };
    return { MapSearchError::NoError, address };
}

DrivingRouteResult HttpMapServices::routeResult(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return { MapSearchError::BadReply, {} };
    const QJsonObject answer = document.object();
    const QJsonValue code = answer.value(QLatin1String("code"));
    // OSRM puts a code in every answer, so a body without one comes from something else and is a
    // BadReply. A code other than "Ok", such as "NoRoute", counts as NotFound.
    if (!code.isString())
        return { MapSearchError::BadReply, {} };
    if (code.toString() != QLatin1String("Ok"))
        return { MapSearchError::NotFound, {} };
    DrivingRouteResult result { MapSearchError::NoError, {} };
    for (const QJsonValue& route : answer.value(QLatin1String("routes")).toArray())
        result.routes.append(drivingRouteFrom(route.toObject()));
    // "Ok" with an empty or missing route list is NotFound too, so NoError guarantees at least one
    // route, though that route may have no steps.
    if (result.routes.isEmpty())
        result.error = MapSearchError::NotFound;
    return result;
}

void HttpMapServices::get(const QUrl& url, qint64 maxBodyBytes, std::function<void(QNetworkReply* reply)> done)
{
    // Only the address without its query reaches the log: the query holds positions and the key.
    qCDebug(lcMap) << "map service request" << url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString();
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, MapManager::userAgent());
    QNetworkReply* reply = m_network->get(request);
    ++m_pending;
    HttpClient::limit(reply, maxBodyBytes);
    // With this object as the context, done no longer runs once the services are destroyed.
    // deleteLater() only takes effect back in the event loop, so done can still read the reply but
    // must not keep it.
    connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)] {
        reply->deleteLater();
        done(reply);
        // Lowered after done has returned: a handler that asks pendingCount() still finds its own
        // search counted.
        --m_pending;
    });
}

// For searches that send nothing; their answers are not part of pendingCount().
void HttpMapServices::later(std::function<void()> answer)
{
    Scheduler::sharedInstance()->post(std::move(answer), this);
}
