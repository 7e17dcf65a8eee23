// The map services' answers are bounded as the server's replies are: a body past its size and an
// answer not complete at the deadline end as a network error, and the search is no longer pending.

#include "platform/HttpClient.h"
#include "platform/ManualScheduler.h"
#include "platform/map/DrivingRouteSearch.h"
#include "platform/map/MapManager.h"
#include "platform/map/ReverseGeocoder.h"
#include "support/RawHttpServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// An invalid position would be refused before any request is made, so this has to be a valid one.
// Which place it is does not matter, as no answer here is read for its address.
const QGeoCoordinate somewhere(22.5431, 114.0579);

class MapServiceBounds : public ::testing::Test
{
protected:
    // The settings belong to the one shared manager, so without this a later test would still
    // point at this test's server.
    void TearDown() override { MapManager::sharedInstance()->setSettings(MapSettings()); }

    void useServer(const RawHttpServer& server)
    {
        MapSettings settings;
        settings.geocodingUrl = server.address(QStringLiteral("/reverse"));
        settings.routingUrl = server.address(QStringLiteral("/route"));
        MapManager::sharedInstance()->setSettings(settings);
    }

    // Gives back an empty optional when the wait runs out, which equals no error, so the caller's
    // comparison fails as well.
    std::optional<MapSearchError> geocodeError()
    {
        std::optional<MapSearchError> error;
        EXPECT_TRUE(ReverseGeocoder::reverseGeocode(
            somewhere, &m_context, [&error](const ReverseGeocodeResult& result) { error = result.error; }));
        EXPECT_TRUE(waitUntil([&error] { return error.has_value(); }));
        return error;
    }

    // Lives as long as the test: an answer whose context is gone would be dropped and the wait
    // would run out.
    QObject m_context;
};

} // namespace

// An address answer is a few kilobytes, a route's at most what a server reply may be.
TEST_F(MapServiceBounds, AnAnswerPastItsSizeIsANetworkError)
{
    RawHttpServer server;
    useServer(server);
    // Announces 2,000,000 bytes but sends one, so it is the announced length that is past the
    // limit, not the bytes received.
    server.setAnswer("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2000000\r\n\r\n{", true);
    EXPECT_EQ(geocodeError(), MapSearchError::NetworkError);

    // Well-formed JSON of 1,048,576 + 19 bytes: read in full it would give an address, so an error
    // here comes from the size.
    const QByteArray bigAddress = R"({"display_name":")" + QByteArray(1024 * 1024, 'Z') + R"("})";
    server.setAnswer("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n" + bigAddress);
    EXPECT_EQ(geocodeError(), MapSearchError::NetworkError) << "a body without its length, cut off as it passes";

    // One byte past the limit, the smallest length that must be refused.
    server.setAnswer("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
            + QByteArray::number(HttpClient::DefaultMaxBodyBytes + 1) + "\r\n\r\n{",
        true);
    std::optional<MapSearchError> routeError;
    EXPECT_TRUE(DrivingRouteSearch::search(somewhere, QGeoCoordinate(22.55, 114.06), &m_context,
        [&routeError](const DrivingRouteResult& result) { routeError = result.error; }));
    EXPECT_TRUE(waitUntil([&routeError] { return routeError.has_value(); }));
    EXPECT_EQ(routeError, MapSearchError::NetworkError);
}

TEST_F(MapServiceBounds, AnAnswerNotCompleteAtTheDeadlineIsANetworkError)
{
    RawHttpServer server;
    useServer(server);
    server.setAnswer("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n{", true);
    std::optional<MapSearchError> error;
    EXPECT_TRUE(ReverseGeocoder::reverseGeocode(
        somewhere, &m_context, [&error](const ReverseGeocodeResult& result) { error = result.error; }));
    // The request must be under way before the clock moves, or the seconds advanced would not
    // count against its deadline.
    ASSERT_TRUE(waitUntil([&] { return server.requests() == 1; }));
    manualClock()->advance(HttpClient::RequestTimeoutSeconds - 1);
    processPostedEvents();
    EXPECT_FALSE(error) << "answered before the deadline";
    // Makes exactly RequestTimeoutSeconds in all, the first moment at which the search must give
    // up.
    manualClock()->advance(1);
    EXPECT_TRUE(waitUntil([&error] { return error.has_value(); }));
    EXPECT_EQ(error, MapSearchError::NetworkError);
}
