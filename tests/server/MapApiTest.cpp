// The demo server's map back end: its road grid's addresses and routes, and its tiles, geocoding
// and routes over HTTP.

#include "server/MapApi.h"
#include "server/DemoRoads.h"
#include "server/TileRenderer.h"
#include "server/TrackServer.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

namespace {

// Checks the demo road grid directly, then the tile renderer that draws it, then the same answers
// fetched over HTTP. The direct tests fix addresses, districts and routes; the HTTP tests compare
// the server's replies with a fresh DemoRoads, which works because the grid comes out the same in
// each instance. get() fetches a URL and packs the parts of the reply that the tests look at into
// an Answer, and json() reads its body. Points far from the grid run through these tests as the
// case without a result.
struct Answer
{
    int status = 0;
    QByteArray contentType;
    QByteArray cacheControl;
    QByteArray body;
};

// Blocks until the reply has finished, so the callers read as plain sequential code. A request
// that gets no HTTP response leaves the status at 0, which matches no expected status.
Answer get(const QString& address)
{
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(address)));
    waitUntil([reply] { return reply->isFinished(); });
    Answer answer { reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
        reply->rawHeader("Content-Type"), reply->rawHeader("Cache-Control"), reply->readAll() };
    // The manager is a local and owns the reply as its child; the reply goes first, after its data
    // has been copied into the answer.
    delete reply;
    return answer;
}

// A body that is not a JSON object gives an empty object, so later lookups yield empty values and
// fail the comparison instead of crashing.
QJsonObject json(const Answer& answer)
{
    return QJsonDocument::fromJson(answer.body).object();
}

} // namespace

// The two points lie 0.0001 degrees, about 11 m, on either side of the avenue. They share one 20 m
// stretch, so they get the odd number and the even number that follows it.
TEST(DemoRoadsTest, AnAddressNamesTheNearestRoadAndANumberOnTheSideOfThePoint)
{
    const DemoRoads roads;
    // The demo car's home street is an east-west avenue through 22.541; numbers count 20 m from
    // the grid's west end, odd on the north side.
    const std::optional<DemoRoads::Address> north = roads.addressAt({ 22.5411, 114.0600 });
    const std::optional<DemoRoads::Address> south = roads.addressAt({ 22.5409, 114.0600 });
    ASSERT_TRUE(north && south);
    EXPECT_EQ(north->road, south->road);
    EXPECT_TRUE(north->road.endsWith(QStringLiteral("大道")));
    EXPECT_EQ(north->number % 2, 1);
    EXPECT_EQ(south->number, north->number + 1);
    EXPECT_EQ(north->district, QStringLiteral("福田区"));
    EXPECT_EQ(north->text, QStringLiteral("广东省深圳市福田区%1%2号").arg(north->road).arg(north->number));
    // 0.001 degrees of longitude is about 103 m here, roughly five stretches of 20 m further east,
    // so the number has to grow.
    const std::optional<DemoRoads::Address> further = roads.addressAt({ 22.5411, 114.0610 });
    EXPECT_GT(further->number, north->number);

    struct Case
    {
        double lat;
        double lng;
        QString district;
    };
    // One point for each case, with a western district tested twice at different latitudes, so the
    // district depends on the place and not on a fixed text.
    for (const Case& place : { Case { 22.5550, 113.8838, QStringLiteral("宝安区") },
             Case { 22.4848, 113.9155, QStringLiteral("宝安区") }, Case { 22.5405, 113.9531, QStringLiteral("南山区") },
             Case { 22.5466, 114.1170, QStringLiteral("罗湖区") } })
        EXPECT_EQ(roads.addressAt({ place.lat, place.lng })->district, place.district) << place.lat << "," << place.lng;
    // The nearest road is looked for within a limited range: a point hundreds of kilometres off
    // has no address at all.
    EXPECT_FALSE(roads.addressAt({ 39.9088, 116.3975 }));
}

// A route starts and ends on the roads, not at the points asked for, so both ends are compared
// with a tolerance of 250 m.
TEST(DemoRoadsTest, ARouteRunsAlongTheRoadsFromNearTheStartToNearTheEnd)
{
    const DemoRoads roads;
    const DemoRoads::Position start { 22.5431, 114.0579 };
    const DemoRoads::Position end { 22.5405, 113.9531 };
    const std::optional<QList<DemoRoads::Step>> steps = roads.route(start, end);
    ASSERT_TRUE(steps);
    ASSERT_FALSE(steps->isEmpty());
    EXPECT_LT(DemoRoads::metresBetween(steps->first().points.first(), start), 250);
    EXPECT_LT(DemoRoads::metresBetween(steps->last().points.last(), end), 250);
    double metres = 0;
    for (const DemoRoads::Step& step : *steps) {
        ASSERT_GE(step.points.size(), 2);
        for (qsizetype i = 1; i < step.points.size(); ++i) {
            const DemoRoads::Position& a = step.points[i - 1];
            const DemoRoads::Position& b = step.points[i];
            // Exact comparison of doubles works here because both ends of a stretch carry the very
            // same latitude or longitude of their road; a computed value that differed in the last
            // digit would fail.
            EXPECT_TRUE(a.lat == b.lat || a.lng == b.lng) << "leaves the road at step " << step.road.toStdString();
        }
        metres += step.metres;
    }
    // Along the grid: at least as far as the straight line, and not absurdly farther.
    const double straight = DemoRoads::metresBetween(start, end);
    // The straight line is about 10.8 km, so 5 percent allows about 540 m, enough for two ends
    // that each lie up to 250 m nearer. A right-angled way is at most 1.41 times the straight
    // line, which leaves the 1.6 below some room for detours.
    EXPECT_GE(metres, straight * 0.95);
    EXPECT_LT(metres, straight * 1.6);
    EXPECT_FALSE(roads.route(start, { 39.9088, 116.3975 }));

    // Two points by the same street: straight along it.
    const std::optional<QList<DemoRoads::Step>> street = roads.route({ 22.5411, 114.0500 }, { 22.5409, 114.0600 });
    ASSERT_TRUE(street);
    // The points lie north and south of the same avenue, yet both move onto it, so no turn and no
    // second step appears. The length is then that of 0.01 degrees of longitude at 22.541, about 1
    // km.
    ASSERT_EQ(street->size(), 1);
    EXPECT_EQ(street->first().points.first().lat, street->first().points.last().lat);
    EXPECT_NEAR(street->first().metres, DemoRoads::metresBetween({ 22.541, 114.05 }, { 22.541, 114.06 }), 1);
}

// Column 53532 of the 65536 at level 16 starts at 53532 / 65536 * 360 - 180, about 114.060 degrees
// east. Column 50000 starts at about 94.66 degrees, far outside the grid.
TEST(TileRendererTest, DrawsRoadsOnBothStylesAndLeavesTheLandWithoutRoadsFarAway)
{
    const DemoRoads roads;
    const TileRenderer renderer(roads);
    // A level 16 tile over the demo car's home street, and one far west of the roads.
    const QImage standard = renderer.render(TileRenderer::Style::Standard, 16, 53532, 28554);
    const QImage satellite = renderer.render(TileRenderer::Style::Satellite, 16, 53532, 28554);
    EXPECT_EQ(standard.size(), QSize(256, 256));
    EXPECT_NE(standard, satellite);
    // The avenues through the home street cross at about (90, 100) of this tile.
    EXPECT_EQ(standard.pixelColor(90, 85), QColor(249, 210, 156));
    // This pixel lies 15 left of the crossing, on the east-west avenue; the one before lies 15
    // above it, on the north-south avenue. The next one is 30 away from both and has to show
    // something else.
    EXPECT_EQ(standard.pixelColor(75, 100), QColor(249, 210, 156));
    EXPECT_NE(standard.pixelColor(60, 70), standard.pixelColor(90, 85));
    const QImage empty = renderer.render(TileRenderer::Style::Standard, 16, 50000, 28554);
    // An image filled with the corner's colour equals the tile only if the tile has that colour
    // throughout, so a single road pixel would fail.
    QImage land(empty.size(), empty.format());
    land.fill(empty.pixelColor(0, 0));
    EXPECT_EQ(empty, land);
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(renderer.png(TileRenderer::Style::Standard, 16, 53532, 28554)));
    // The PNG reader chooses its own pixel format, and images of different formats do not compare
    // equal, so the decoded one is converted first.
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), standard);
}

TEST(MapApiTest, ServesTilesWithCacheHeadersAndRefusesTilesThatDoNotExist)
{
    TrackServer* server = startTrackServer();
    const QString tiles = MapApi::tileAddress(server->mapBaseUrl());
    // Fills a copy of the address template, so the template serves again for the next tile. The
    // {r} part becomes empty, which asks for the plain 256 pixel tile.
    const auto tile = [&tiles](const char* type, int z, int x, int y) {
        return QString(tiles)
            .replace(QLatin1String("{type}"), QLatin1String(type))
            .replace(QLatin1String("{z}"), QString::number(z))
            .replace(QLatin1String("{x}"), QString::number(x))
            .replace(QLatin1String("{y}"), QString::number(y))
            .replace(QLatin1String("{r}"), QString());
    };
    const Answer ok = get(tile("satellite", 16, 53532, 28554));
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.contentType, "image/png");
    EXPECT_EQ(ok.cacheControl, "public, max-age=86400");
    EXPECT_FALSE(QImage::fromData(ok.body).isNull());
    EXPECT_EQ(server->mapApi().requests().last(), QStringLiteral("/map/tiles/satellite/16/53532/28554.png"));
    // The denser tile has @2x before the extension. It covers the same area with twice the pixels
    // each way, hence 512 by 512.
    const Answer dense
        = get(tile("standard", 16, 53532, 28554).replace(QLatin1String(".png"), QLatin1String("@2x.png")));
    EXPECT_EQ(QImage::fromData(dense.body).size(), QSize(512, 512));

    // Each address breaks one rule: an unknown style, a level too high, a column past the end
    // (level 2 has 4 columns, 0 to 3), a negative row, and a wrong extension.
    for (const QString& missing :
        { tile("hybrid", 16, 1, 1), tile("standard", 21, 1, 1), tile("standard", 2, 4, 0), tile("standard", 2, 0, -1),
            tile("standard", 2, 0, 0).replace(QLatin1String(".png"), QLatin1String(".x")) })
        EXPECT_EQ(get(missing).status, 404) << missing.toStdString();
}

TEST(MapApiTest, AnswersReverseGeocodingAsNominatimDoes)
{
    TrackServer* server = startTrackServer();
    const QString reverse = MapApi::geocodingAddress(server->mapBaseUrl());
    const QJsonObject found = json(get(reverse + QStringLiteral("?format=jsonv2&lat=22.5411&lon=114.06")));
    EXPECT_EQ(found.value(QLatin1String("display_name")).toString(), DemoRoads().addressAt({ 22.5411, 114.06 })->text);
    EXPECT_EQ(found.value(QLatin1String("address")).toObject().value(QLatin1String("city")).toString(),
        QStringLiteral("深圳市"));
    // A place without an address is reported by an error text in the JSON; a latitude that is not
    // a number is refused with status 400.
    const QJsonObject far = json(get(reverse + QStringLiteral("?format=jsonv2&lat=39.9&lon=116.4")));
    EXPECT_EQ(far.value(QLatin1String("error")).toString(), QStringLiteral("Unable to geocode"));
    EXPECT_EQ(get(reverse + QStringLiteral("?lat=north&lon=1")).status, 400);
}

TEST(MapApiTest, AnswersRoutesAsOsrmDoes)
{
    TrackServer* server = startTrackServer();
    const QString routes = MapApi::routingAddress(server->mapBaseUrl());
    // Routing addresses put longitude before latitude, the reverse of the pairs given to
    // DemoRoads, so the same two points appear swapped in the direct call below.
    const Answer ok = get(routes + QStringLiteral("/114.0579,22.5431;113.9531,22.5405?steps=true&geometries=geojson"));
    EXPECT_EQ(ok.status, 200);
    const QJsonObject answer = json(ok);
    EXPECT_EQ(answer.value(QLatin1String("code")).toString(), QStringLiteral("Ok"));
    // Indexing a missing JSON member gives an undefined value and finally an empty array, so a
    // reply of another shape fails the size check and does not crash.
    const QJsonArray steps
        = answer.value(QLatin1String("routes"))[0][QLatin1String("legs")][0][QLatin1String("steps")].toArray();
    EXPECT_EQ(steps.size(), DemoRoads().route({ 22.5431, 114.0579 }, { 22.5405, 113.9531 })->size());
    const QJsonArray first = steps[0][QLatin1String("geometry")][QLatin1String("coordinates")][0].toArray();
    EXPECT_EQ(first.size(), 2) << "[lng, lat]";

    // Well-formed points without a road nearby give NoRoute, while a single point is no route
    // request at all and gives InvalidQuery.
    const Answer far = get(routes + QStringLiteral("/114.0579,22.5431;116.4,39.9"));
    EXPECT_EQ(far.status, 400);
    EXPECT_EQ(json(far).value(QLatin1String("code")).toString(), QStringLiteral("NoRoute"));
    const Answer malformed = get(routes + QStringLiteral("/114.0579,22.5431"));
    EXPECT_EQ(json(malformed).value(QLatin1String("code")).toString(), QStringLiteral("InvalidQuery"));
}
