/*
 * Serves map tiles, reverse geocoding and driving routes over HTTP, with m_roads answering the
 * address and route questions and also handed to the tile renderer. install() binds the paths
 * under /map, while the three address functions build client URLs from a base that must already
 * include /map; a path has to change in both places. Each handler records its request before
 * checking it, so refused requests are kept as well.
 */
#include "MapApi.h"

#include <QHttpServer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// 30 km/h, about 8.33 m/s. Durations follow from distance alone: 500 m takes 60 s.
constexpr double drivingMetresPerSecond = 30.0 / 3.6;

QHttpServerResponse json(
    const QJsonObject& body, QHttpServerResponder::StatusCode status = QHttpServerResponder::StatusCode::Ok)
{
    return QHttpServerResponse("application/json", QJsonDocument(body).toJson(QJsonDocument::Compact), status);
}

std::optional<int> integer(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt() gives 0 on failure, which is also a valid zoom or tile index, so failure is reported
    // as an empty optional.
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<DemoRoads::Position> position(const QString& lat, const QString& lng)
{
    bool latOk = false;
    bool lngOk = false;
    const DemoRoads::Position point { lat.toDouble(&latOk), lng.toDouble(&lngOk) };
    // The flags are needed because a failed conversion leaves 0, itself a valid coordinate. The
    // limits themselves, such as 90 and -180, are accepted.
    if (!latOk || !lngOk || point.lat < -90 || point.lat > 90 || point.lng < -180 || point.lng > 180)
        return std::nullopt;
    return point;
}

// GeoJSON order puts longitude first, the reverse of Position.
QJsonArray lngLat(const DemoRoads::Position& point)
{
    return QJsonArray { point.lng, point.lat };
}

QJsonObject step(const DemoRoads::Step& step)
{
    QJsonArray coordinates;
    for (const DemoRoads::Position& point : step.points)
        coordinates.append(lngLat(point));
    return { { u"name"_s, step.road }, { u"distance"_s, step.metres },
        { u"duration"_s, step.metres / drivingMetresPerSecond },
        { u"geometry"_s, QJsonObject { { u"type"_s, u"LineString"_s }, { u"coordinates"_s, coordinates } } } };
}

QJsonObject routeFailure(const QString& code, const QString& message)
{
    return { { u"code"_s, code }, { u"message"_s, message } };
}

} // namespace

// m_roads has to be declared ahead of m_renderer, since members are initialised in declaration
// order and the renderer receives it here.
MapApi::MapApi()
    : m_renderer(m_roads)
{
}

QString MapApi::tileAddress(const QString& mapBase)
{
    // The braces stay in the text for the map client to fill in; tile() understands an empty {r}
    // or "@2x".
    return mapBase + u"/tiles/{type}/{z}/{x}/{y}{r}.png"_s;
}

QString MapApi::geocodingAddress(const QString& mapBase)
{
    return mapBase + u"/reverse"_s;
}

QString MapApi::routingAddress(const QString& mapBase)
{
    return mapBase + u"/route/v1/driving"_s;
}

void MapApi::install(QHttpServer& http)
{
    // The handlers capture this object, so it must outlive their use by the server. The last tile
    // segment still carries its suffixes, which is why the arguments are taken as strings.
    http.route(u"/map/tiles/<arg>/<arg>/<arg>/<arg>"_s,
        [this](const QString& type, const QString& z, const QString& x, const QString& y,
            const QHttpServerRequest& request) {
            return tile({ type, z, x, y }, request);
        });
    http.route(u"/map/reverse"_s, [this](const QHttpServerRequest& request) { return reverse(request); });
    http.route(u"/map/route/v1/driving/<arg>"_s,
        [this](const QString& points, const QHttpServerRequest& request) { return route(points, request); });
}

void MapApi::record(const QHttpServerRequest& request)
{
    // Keeps path and query, for example "/map/reverse?lat=22.5&lon=114", without scheme, host or
    // port.
    m_requests.append(request.url().toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded));
}

QHttpServerResponse MapApi::tile(const QStringList& parts, const QHttpServerRequest& request)
{
    record(request);
    QString last = parts.at(3);
    if (last.endsWith(u".png"_s))
        last.chop(4);
    const int scale = last.endsWith(u"@2x"_s) ? 2 : 1;
    if (scale == 2)
        last.chop(3);
    const std::optional<int> zoom = integer(parts.at(1));
    const std::optional<int> x = integer(parts.at(2));
    const std::optional<int> y = integer(last);
    const bool knownType = parts.at(0) == u"standard"_s || parts.at(0) == u"satellite"_s;
    // The order matters: the optionals are tested before they are read, and zoom is bounded before
    // it is used as a shift. A zoom level has 2^zoom tiles a side, so at zoom 3 x and y run from 0
    // to 7.
    if (!knownType || !zoom || !x || !y || *zoom < 0 || *zoom > TileRenderer::maxZoom || *x < 0 || *y < 0
        || *x >= (1 << *zoom) || *y >= (1 << *zoom))
        return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
    const auto style = parts.at(0) == u"satellite"_s ? TileRenderer::Style::Satellite : TileRenderer::Style::Standard;
    QHttpServerResponse response("image/png", m_renderer.png(style, *zoom, *x, *y, scale));
    // Clients may reuse a tile for a day (86400 s), so a change in drawing can reach them late.
    response.setHeader("Cache-Control", "public, max-age=86400");
    return response;
}

QHttpServerResponse MapApi::reverse(const QHttpServerRequest& request)
{
    record(request);
    // A missing lat or lon reads as empty text, which position() rejects, so it ends in the same
    // 400 reply as a malformed one.
    const QUrlQuery query(request.url());
    const std::optional<DemoRoads::Position> point
        = position(query.queryItemValue(u"lat"_s), query.queryItemValue(u"lon"_s));
    if (!point)
        return json({ { u"error"_s, u"Parameter lat/lon is not a valid coordinate"_s } },
            QHttpServerResponder::StatusCode::BadRequest);
    const std::optional<DemoRoads::Address> address = m_roads.addressAt(*point);
    // A valid point without an address is answered with status 200 and an "error" field, so
    // clients have to look at the body.
    if (!address)
        return json({ { u"error"_s, u"Unable to geocode"_s } });
    // lat and lon repeat the requested point, not the position of the house; city, state and
    // country are the same for every address.
    return json({ { u"lat"_s, QString::number(point->lat, 'f', 7) }, { u"lon"_s, QString::number(point->lng, 'f', 7) },
        { u"display_name"_s, address->text },
        { u"address"_s,
            QJsonObject { { u"house_number"_s, QString::number(address->number) }, { u"road"_s, address->road },
                { u"suburb"_s, address->district }, { u"city"_s, u"深圳市"_s }, { u"state"_s, u"广东省"_s },
                { u"country"_s, u"中国"_s }, { u"country_code"_s, u"cn"_s } } } });
}

QHttpServerResponse MapApi::route(const QString& points, const QHttpServerRequest& request)
{
    record(request);
    // Expects "lng,lat;lng,lat". value() gives empty text for a missing part, so both ends can be
    // parsed before the sizes are checked.
    const QStringList ends = points.split(u';');
    const QStringList from = ends.value(0).split(u',');
    const QStringList to = ends.value(1).split(u',');
    // Index 1 is the latitude, because the request puts longitude first.
    const std::optional<DemoRoads::Position> start = position(from.value(1), from.value(0));
    const std::optional<DemoRoads::Position> end = position(to.value(1), to.value(0));
    // Exactly two points are allowed; a third, as a stop on the way, is refused.
    if (ends.size() != 2 || from.size() != 2 || to.size() != 2 || !start || !end)
        return json(
            routeFailure(u"InvalidQuery"_s, u"Query string malformed"_s), QHttpServerResponder::StatusCode::BadRequest);
    const std::optional<QList<DemoRoads::Step>> steps = m_roads.route(*start, *end);
    if (!steps)
        return json(routeFailure(u"NoRoute"_s, u"Impossible route between points"_s),
            QHttpServerResponder::StatusCode::BadRequest);
    QJsonArray stepList;
    double metres = 0;
    for (const DemoRoads::Step& each : *steps) {
        stepList.append(step(each));
        metres += each.metres;
    }
    // With a single leg, leg and route share the same totals: steps of 300 m and 200 m give 500 m
    // and 60 s in both.
    const double seconds = metres / drivingMetresPerSecond;
    const QJsonObject leg { { u"distance"_s, metres }, { u"duration"_s, seconds }, { u"steps"_s, stepList } };
    const QJsonObject route { { u"distance"_s, metres }, { u"duration"_s, seconds },
        { u"legs"_s, QJsonArray { leg } } };
    // Takes the ends of the route's own line, not the requested points. This relies on route()
    // returning at least one step, with points in the first and last.
    const QJsonArray waypoints { QJsonObject { { u"location"_s, lngLat(steps->first().points.first()) } },
        QJsonObject { { u"location"_s, lngLat(steps->last().points.last()) } } };
    return json({ { u"code"_s, u"Ok"_s }, { u"routes"_s, QJsonArray { route } }, { u"waypoints"_s, waypoints } });
}
