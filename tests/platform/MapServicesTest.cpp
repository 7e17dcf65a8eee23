// The map's searches: nothing configured, the demo server's geocoding and routes, answers of the
// wrong form, answers bound to a context, the panorama view, and the map manager's key.

#include "platform/CoordinateConverter.h"
#include "platform/map/DrivingRouteSearch.h"
#include "platform/map/HttpMapServices.h"
#include "platform/map/MapManager.h"
#include "platform/map/MapProjection.h"
#include "platform/map/PanoramaView.h"
#include "platform/map/ReverseGeocoder.h"
#include "platform/map/ScriptedMapServices.h"
#include "server/DemoRoads.h"
#include "server/MapApi.h"
#include "server/TrackServer.h"
#include "support/ImageServer.h"
#include "support/TestSupport.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Takes a WGS-84 position, latitude first, into the map's system, which is what the searches
// expect. Tests write their places in WGS-84 so that they can compare them directly with what the
// services are asked.
QGeoCoordinate inMap(double lat, double lng)
{
    return CoordinateConverter::convert(QGeoCoordinate(lat, lng));
}

// Keeps loads and failures apart, so loaded plus the number of failures is how many answers the
// view has told its delegate about.
class PanoramaRecorder : public QObject, public PanoramaViewDelegate
{
public:
    void panoramaViewDidLoad(PanoramaView*) override { ++loaded; }
    void panoramaViewDidFailToLoad(PanoramaView*, MapSearchError error) override { failures.append(error); }

    int loaded = 0;
    QList<MapSearchError> failures;
};

// Runs one search to its end. The callback must not run inside the call itself, as callers may not
// be ready for an answer before reverseGeocode returns. When the wait runs out the optional stays
// empty, so callers assert on it before they read it.
std::optional<ReverseGeocodeResult> geocode(const QGeoCoordinate& coordinate)
{
    // Has to outlive the wait, since the answer is bound to it.
    QObject context;
    std::optional<ReverseGeocodeResult> answer;
    EXPECT_TRUE(ReverseGeocoder::reverseGeocode(
        coordinate, &context, [&answer](const ReverseGeocodeResult& result) { answer = result; }));
    EXPECT_FALSE(answer) << "answered inside the call";
    waitUntil([&answer] { return answer.has_value(); });
    return answer;
}

// The same for a route: the answer must come after search has returned, and an empty optional
// means that none came in time.
std::optional<DrivingRouteResult> route(const QGeoCoordinate& start, const QGeoCoordinate& end)
{
    QObject context;
    std::optional<DrivingRouteResult> answer;
    EXPECT_TRUE(DrivingRouteSearch::search(
        start, end, &context, [&answer](const DrivingRouteResult& result) { answer = result; }));
    EXPECT_FALSE(answer) << "answered inside the call";
    waitUntil([&answer] { return answer.has_value(); });
    return answer;
}

// Points geocoding and routing at the demo server and leaves the panorama address unset. The
// server must be running already, because its base address is read here.
void useDemoServices(TrackServer* server)
{
    MapSettings settings;
    settings.geocodingUrl = MapApi::geocodingAddress(server->mapBaseUrl());
    settings.routingUrl = MapApi::routingAddress(server->mapBaseUrl());
    MapManager::sharedInstance()->setSettings(settings);
}

ScriptedMapServices* installScripted()
{
    auto services = std::make_unique<ScriptedMapServices>();
    // Taken before the move, which leaves the unique_ptr empty. The manager owns the services from
    // then on, so the pointer is good for as long as they stay installed.
    ScriptedMapServices* scripted = services.get();
    MapManager::sharedInstance()->setServices(std::move(services));
    return scripted;
}

using MapServicesTest = ::testing::Test;

} // namespace

// Sets no addresses itself, so it depends on the manager having none when it starts. A search
// without a service is still accepted and gives its error through the callback, like any other
// failure.
TEST_F(MapServicesTest, WithNothingConfiguredEverySearchFailsLater)
{
    const std::optional<ReverseGeocodeResult> address = geocode(inMap(22.5431, 114.0579));
    ASSERT_TRUE(address);
    EXPECT_EQ(address->error, MapSearchError::NotConfigured);
    EXPECT_TRUE(address->address.isEmpty());

    const std::optional<DrivingRouteResult> found = route(inMap(22.5431, 114.0579), inMap(22.5405, 113.9531));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->error, MapSearchError::NotConfigured);
    EXPECT_TRUE(found->routes.isEmpty());

    // A key alone does not make a panorama service: without an address the view still fails with
    // NotConfigured.
    PanoramaView panorama(QStringLiteral("key"));
    PanoramaRecorder recorder;
    panorama.setDelegate(&recorder);
    panorama.setPanorama(114.0579, 22.5431);
    ASSERT_TRUE(waitUntil([&] { return !recorder.failures.isEmpty(); }));
    EXPECT_EQ(recorder.failures, QList<MapSearchError> { MapSearchError::NotConfigured });
    EXPECT_EQ(recorder.loaded, 0);
}

TEST_F(MapServicesTest, TheDemoServerGivesTheAddressOfTheRoadAndNumberInWgs84)
{
    TrackServer* server = startTrackServer();
    useDemoServices(server);
    // The expected texts come from the road data itself, asked with the WGS-84 position. An answer
    // for the unconverted map position, some hundred metres away, could name another number or
    // road.
    const DemoRoads roads;
    struct Case
    {
        double lat;
        double lng;
    };
    for (const Case& place : { Case { 22.5431, 114.0579 }, Case { 22.5405, 113.9531 }, Case { 22.6095, 114.0296 } }) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(place.lat).arg(place.lng).toStdString());
        const std::optional<ReverseGeocodeResult> address = geocode(inMap(place.lat, place.lng));
        ASSERT_TRUE(address);
        EXPECT_EQ(address->error, MapSearchError::NoError);
        EXPECT_EQ(address->address, roads.addressAt({ place.lat, place.lng })->text);
        EXPECT_TRUE(address->address.startsWith(QStringLiteral("广东省深圳市")));
        // The service was asked in WGS-84: the map's own coordinate was taken back first.
        const QUrlQuery query(QUrl(server->mapApi().requests().last()));
        // Seven decimals are steps of about a centimetre: 22.5431 must come out as 22.5431000, so
        // the way into the map's system and back may be off by no more than half a step.
        EXPECT_EQ(query.queryItemValue(QStringLiteral("lat")), QString::number(place.lat, 'f', 7));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("lon")), QString::number(place.lng, 'f', 7));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("format")), QStringLiteral("jsonv2"));
    }
    // Far from the demo's roads: the service does answer, but has no address there, which is
    // NotFound and not a network error.
    const std::optional<ReverseGeocodeResult> beijing = geocode(inMap(39.9088, 116.3975));
    ASSERT_TRUE(beijing);
    EXPECT_EQ(beijing->error, MapSearchError::NotFound);
}

TEST_F(MapServicesTest, TheDemoServerDrivesAlongItsRoadsAndTheStepsComeAsMapPoints)
{
    TrackServer* server = startTrackServer();
    useDemoServices(server);
    const std::optional<DrivingRouteResult> found = route(inMap(22.5431, 114.0579), inMap(22.5405, 113.9531));
    ASSERT_TRUE(found);
    ASSERT_EQ(found->error, MapSearchError::NoError);
    ASSERT_EQ(found->routes.size(), 1);
    // The path has longitude before latitude, the other way round from inMap's arguments, with the
    // start first and the end after the semicolon.
    EXPECT_EQ(server->mapApi().requests().last(),
        QStringLiteral("/map/route/v1/driving/114.0579000,22.5431000;113.9531000,22.5405000"
                       "?overview=false&steps=true&geometries=geojson"));

    // The route is worked out again in WGS-84 directly from the roads, to compare with what came
    // through the service.
    const QList<DemoRoads::Step> expected = *DemoRoads().route({ 22.5431, 114.0579 }, { 22.5405, 113.9531 });
    const QList<RouteStep>& steps = found->routes.first().steps;
    // The sizes are asserted before the loops, which use the same index into both lists.
    ASSERT_EQ(steps.size(), expected.size());
    for (qsizetype s = 0; s < steps.size(); ++s) {
        ASSERT_EQ(steps[s].points.size(), expected[s].points.size());
        for (qsizetype p = 0; p < steps[s].points.size(); ++p) {
            // The steps hold map points, so each is taken back to WGS-84. The tolerance of 1e-9
            // degrees is about a tenth of a millimetre and leaves room for rounding, but not for a
            // missed or doubled conversion.
            const QGeoCoordinate back = MapProjection::wgs84ForMapPoint(steps[s].points[p]);
            EXPECT_NEAR(back.latitude(), expected[s].points[p].lat, 1e-9);
            EXPECT_NEAR(back.longitude(), expected[s].points[p].lng, 1e-9);
        }
    }

    // One end lies off the demo's roads. The failure must come with an empty list of routes, so
    // that nobody draws half a route.
    const std::optional<DrivingRouteResult> impossible = route(inMap(22.5431, 114.0579), inMap(39.9088, 116.3975));
    ASSERT_TRUE(impossible);
    EXPECT_EQ(impossible->error, MapSearchError::NotFound);
    EXPECT_TRUE(impossible->routes.isEmpty());
}

// Most of this test hands bodies straight to the parsers, without a server. They tell an answer
// that cannot be understood (BadReply) from one that is understood but holds no result (NotFound).
TEST_F(MapServicesTest, AnswersOfAnotherFormAreBadRepliesAndASilentServiceANetworkError)
{
    struct GeocodeCase
    {
        const char* body;
        MapSearchError error;
        QString address;
    };
    for (const GeocodeCase& test : {
             // The second body is valid JSON but an array, not an object, and so a bad reply. An
             // object that holds an error or an empty display_name is a proper answer without an
             // address.
             GeocodeCase { "not json", MapSearchError::BadReply, {} },
             GeocodeCase { "[1, 2]", MapSearchError::BadReply, {} },
             GeocodeCase { R"({"error": "Unable to geocode"})", MapSearchError::NotFound, {} },
             GeocodeCase { R"({"display_name": ""})", MapSearchError::NotFound, {} },
             GeocodeCase { R"({"display_name": "1 High St"})", MapSearchError::NoError, QStringLiteral("1 High St") },
         }) {
        SCOPED_TRACE(test.body);
        const ReverseGeocodeResult result = HttpMapServices::geocodeResult(test.body);
        EXPECT_EQ(result.error, test.error);
        EXPECT_EQ(result.address, test.address);
    }

    struct RouteCase
    {
        const char* body;
        MapSearchError error;
        int routes;
    };
    for (const RouteCase& test : {
             // Without a code the reply is bad even though it has a list of routes, while "Ok"
             // with an empty list means that none was found. In the last case both routes count,
             // though one has a leg without steps and the other has no legs.
             RouteCase { "", MapSearchError::BadReply, 0 },
             RouteCase { R"({"routes": []})", MapSearchError::BadReply, 0 },
             RouteCase {
                 R"({"code": "NoRoute", "message": "Impossible route between points"})", MapSearchError::NotFound, 0 },
             RouteCase { R"({"code": "Ok", "routes": []})", MapSearchError::NotFound, 0 },
             RouteCase {
                 R"({"code": "Ok", "routes": [{"legs": [{"steps": []}]}, {"legs": []}]})", MapSearchError::NoError, 2 },
         }) {
        SCOPED_TRACE(test.body);
        const DrivingRouteResult result = HttpMapServices::routeResult(test.body);
        EXPECT_EQ(result.error, test.error);
        EXPECT_EQ(result.routes.size(), test.routes);
    }
    // A pair that is not two numbers is left out and the rest of the step is kept: three pairs go
    // in and two points come out. Pairs are longitude first, so [114, 22] is latitude 22,
    // longitude 114.
    const DrivingRouteResult one = HttpMapServices::routeResult(
        R"({"code": "Ok", "routes": [{"legs": [{"steps": [{"geometry": {"coordinates": [[114, 22], [114.1, 22], ["x", 1]]}}]}]}]})");
    ASSERT_EQ(one.routes.size(), 1);
    EXPECT_EQ(one.routes[0].steps[0].points,
        (QList<MapPoint> { MapProjection::mapPointForWgs84(QGeoCoordinate(22, 114)),
            MapProjection::mapPointForWgs84(QGeoCoordinate(22, 114.1)) }));

    // Nothing listens on port 1.
    MapSettings settings;
    settings.geocodingUrl = QStringLiteral("http://127.0.0.1:1/reverse");
    MapManager::sharedInstance()->setSettings(settings);
    // The refused connection must also be reported after the call has returned, which geocode
    // checks.
    const std::optional<ReverseGeocodeResult> silent = geocode(inMap(22.5431, 114.0579));
    ASSERT_TRUE(silent);
    EXPECT_EQ(silent->error, MapSearchError::NetworkError);
}

TEST_F(MapServicesTest, CountsTheSearchesUnderWayUntilTheirAnswersHaveComeOrFailed)
{
    TrackServer* server = startTrackServer();
    useDemoServices(server);
    // The count belongs to the HTTP services, not to the general interface, hence the cast. The
    // pointer is used again after the settings change below, so setSettings has to leave this
    // object in place.
    const auto* services = dynamic_cast<const HttpMapServices*>(MapManager::sharedInstance()->services());
    ASSERT_TRUE(services);
    QObject context;
    int answers = 0;
    ReverseGeocoder::reverseGeocode(
        inMap(22.5431, 114.0579), &context, [&answers](const ReverseGeocodeResult&) { ++answers; });
    DrivingRouteSearch::search(inMap(22.5410, 114.0620), inMap(22.5466, 114.0705), &context,
        [&answers](const DrivingRouteResult&) { ++answers; });
    // No events have run since the two calls, so neither answer can have come: a search counts
    // from the moment it is asked.
    EXPECT_EQ(services->pendingCount(), 2);
    ASSERT_TRUE(waitUntil([&answers] { return answers == 2; }));
    EXPECT_EQ(services->pendingCount(), 0);

    // Nothing listens on port 1: the failure ends the search too.
    MapSettings settings = MapManager::sharedInstance()->settings();
    // Changes the geocoding address in a copy of the current settings, so the routing address
    // stays as it was.
    settings.geocodingUrl = QStringLiteral("http://127.0.0.1:1/reverse");
    MapManager::sharedInstance()->setSettings(settings);
    ReverseGeocoder::reverseGeocode(
        inMap(22.5431, 114.0579), &context, [&answers](const ReverseGeocodeResult&) { ++answers; });
    EXPECT_EQ(services->pendingCount(), 1);
    // The counter goes on from the two answers above, so this failure is the third.
    ASSERT_TRUE(waitUntil([&answers] { return answers == 3; }));
    EXPECT_EQ(services->pendingCount(), 0);
}

// Answers are held back so that one context can be destroyed between the question and the answer.
// The callback of the destroyed one must not run, as what it refers to may be gone too.
TEST_F(MapServicesTest, AnAnswerReachesOnlyAContextThatStillLives)
{
    ScriptedMapServices* scripted = installScripted();
    scripted->setGeocodeResult({ MapSearchError::NoError, QStringLiteral("an address") });
    scripted->hold();
    // On the heap so that it can be destroyed in mid-test, while the other context lives to the
    // end.
    auto gone = std::make_unique<QObject>();
    QObject kept;
    QStringList answered;
    ReverseGeocoder::reverseGeocode(
        inMap(22.5, 114), gone.get(), [&](const ReverseGeocodeResult&) { answered << "gone"; });
    ReverseGeocoder::reverseGeocode(
        inMap(22.6, 114), &kept, [&](const ReverseGeocodeResult& result) { answered << result.address; });
    EXPECT_EQ(scripted->heldCount(), 2);
    // Must come before release, or both answers would find their contexts alive.
    gone.reset();
    scripted->release();
    // Had the first callback run, "gone" would stand in the list as well.
    EXPECT_EQ(answered, QStringList { QStringLiteral("an address") });
    // Both questions did reach the service: what is dropped is the answer, not the request.
    EXPECT_EQ(scripted->geocodeRequests().size(), 2);
}

// A refusal is told by the return value alone. A caller that gets false must not wait for its
// callback.
TEST_F(MapServicesTest, InvalidPositionsAreRefusedWithoutAnAnswer)
{
    ScriptedMapServices* scripted = installScripted();
    QObject context;
    int answers = 0;
    EXPECT_FALSE(ReverseGeocoder::reverseGeocode(QGeoCoordinate(), &context, [&](const auto&) { ++answers; }));
    EXPECT_FALSE(
        DrivingRouteSearch::search(inMap(22.5, 114), QGeoCoordinate(), &context, [&](const auto&) { ++answers; }));
    // A valid search beside the refused ones shows that answers do arrive and are counted.
    EXPECT_TRUE(
        DrivingRouteSearch::search(inMap(22.5, 114), inMap(22.6, 114), &context, [&](const auto&) { ++answers; }));
    // Delivers what is queued, so that an answer to a refused search would be counted as well.
    processPostedEvents();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(scripted->geocodeRequests().isEmpty());
    // The route with an invalid end never got as far as the service: the one request is the valid
    // search.
    EXPECT_EQ(scripted->routeRequests().size(), 1);
}

TEST_F(MapServicesTest, APanoramaShowsTheLatestPositionsPictureOrTellsWhyNot)
{
    ScriptedMapServices* scripted = installScripted();
    PanoramaView panorama(QStringLiteral("the-key"));
    // The view and the picture below are both three times as wide as high (300 x 100 and 60 x 20),
    // so the picture fits without a margin.
    panorama.resize(300, 100);
    panorama.setImageLevel(4);
    PanoramaRecorder recorder;
    panorama.setDelegate(&recorder);

    QImage picture(60, 20, QImage::Format_RGB32);
    picture.fill(QColor(30, 160, 60));
    scripted->setPanoramaResult({ MapSearchError::NoError, picture });
    panorama.setPanorama(114.0579, 22.5431);
    ASSERT_TRUE(waitUntil([&] { return recorder.loaded == 1; }));
    EXPECT_EQ(panorama.image(), picture);
    // Looks at the middle of the view. The picture is one plain colour, so scaling it up does not
    // change the pixel.
    EXPECT_EQ(panorama.grab().toImage().pixelColor(150, 50), QColor(30, 160, 60));
    ASSERT_EQ(scripted->panoramaRequests().size(), 1);
    // setPanorama takes longitude first and QGeoCoordinate latitude first: 114.0579, 22.5431 must
    // arrive as latitude 22.5431.
    EXPECT_EQ(scripted->panoramaRequests()[0].coordinate, QGeoCoordinate(22.5431, 114.0579));
    EXPECT_EQ(scripted->panoramaRequests()[0].level, 4);
    EXPECT_EQ(scripted->panoramaRequests()[0].key, QStringLiteral("the-key"));

    // Two positions in a row: only the second one's answer counts.
    scripted->hold();
    // Asked while a picture is still the scripted result. The result is changed before the second
    // position is asked, so the two answers can be told apart.
    panorama.setPanorama(113.9, 22.5);
    scripted->setPanoramaResult({ MapSearchError::NotFound, {} });
    panorama.setPanorama(113.8, 22.4);
    scripted->release();
    // Still the one load from before: the answer for the position that was replaced is dropped
    // without telling the delegate.
    EXPECT_EQ(recorder.loaded, 1);
    EXPECT_EQ(recorder.failures, QList<MapSearchError> { MapSearchError::NotFound });
    // The failure also takes away the earlier picture, so the view does not show one place while
    // it stands for another.
    EXPECT_TRUE(panorama.image().isNull());
}

TEST_F(MapServicesTest, ThePanoramaServiceIsAskedInWgs84WithTheLevelAndTheKey)
{
    ImageServer pictures;
    MapSettings settings;
    settings.panoramaUrl = pictures.address(QStringLiteral("/pano"));
    MapManager::sharedInstance()->setSettings(settings);
    // The server finds its picture by this exact path, so the order of the parameters, the seven
    // decimals, the level and the key must all match for the view to load.
    const QString path = QStringLiteral("/pano?lat=22.5431000&lng=114.0579000&level=4&key=the-key");
    pictures.setBody(path, ImageServer::png(Qt::blue, 16));
    PanoramaView panorama(QStringLiteral("the-key"));
    panorama.setImageLevel(4);
    PanoramaRecorder recorder;
    panorama.setDelegate(&recorder);
    // Given to the view in the map's system, while the path above holds the WGS-84 position: the
    // conversion back happens on the way to the service.
    const QGeoCoordinate place = inMap(22.5431, 114.0579);
    panorama.setPanorama(place.longitude(), place.latitude());
    // Waits for either outcome, so a failure shows at once in the next check instead of using up
    // the wait.
    ASSERT_TRUE(waitUntil([&] { return recorder.loaded + recorder.failures.size() == 1; }));
    EXPECT_EQ(recorder.loaded, 1);
    EXPECT_EQ(pictures.requests(path), 1);

    // A hundredth of a degree further east gives another path, for which the server was given no
    // picture, and the view reports that as NotFound.
    panorama.setPanorama(place.longitude() + 0.01, place.latitude());
    ASSERT_TRUE(waitUntil([&] { return recorder.failures.size() == 1; }));
    EXPECT_EQ(recorder.failures.first(), MapSearchError::NotFound);
}

TEST(MapManagerTest, StartsWithAWellFormedKeyOnly)
{
    struct Case
    {
        QString key;
        bool starts;
    };
    // The key of 129 characters is made of letters alone, so its length is what refuses it.
    // Letters, digits, dashes and underscores are accepted. The checks after the loop read the key
    // of the last case, so an accepted one has to stay at the end.
    for (const Case& test : { Case { QString(), false }, Case { QStringLiteral("has space"), false },
             Case { QStringLiteral("semi;colon"), false }, Case { QString(129, QLatin1Char('k')), false },
             Case { QStringLiteral("a1B2c3D4e5F6g7H8i9J0k1L2m3N4o5P6"), true },
             Case { QStringLiteral("dash-and_underscore"), true } }) {
        SCOPED_TRACE(test.key.toStdString());
        EXPECT_EQ(MapManager::sharedInstance()->start(test.key), test.starts);
    }
    EXPECT_TRUE(MapManager::sharedInstance()->isStarted());
    // A later start with a good key replaces the earlier one: the 32-character key had been
    // accepted just before.
    EXPECT_EQ(MapManager::sharedInstance()->key(), QStringLiteral("dash-and_underscore"));
}
