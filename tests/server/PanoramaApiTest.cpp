// The demo's street-level pictures: a picture near the roads, none away from them, none without a
// key, and the same picture for the same place.

#include "server/PanoramaApi.h"
#include "server/DemoRoads.h"
#include "server/TrackServer.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Asks a running server for street-level pictures and checks the status, the type and the image
// that comes back. panoramaUrl() builds the request from texts, which lets a test send a
// coordinate that is no number, and get() waits for the reply. Each test starts a server of its
// own, so the record of requests begins empty and can be counted.
struct Answer
{
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// Waits for the end of the request and copies what the tests need before the reply is deleted.
// Without an HTTP response the status stays 0.
Answer get(const QUrl& address)
{
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(address));
    waitUntil([reply] { return reply->isFinished(); });
    Answer answer { reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
        reply->rawHeader("Content-Type"), reply->readAll() };
    delete reply;
    return answer;
}

QUrl panoramaUrl(const TrackServer& server, const QString& lat, const QString& lng, const QString& key)
{
    QUrl url(PanoramaApi::panoramaAddress(server.mapBaseUrl()));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lat"), lat);
    query.addQueryItem(QStringLiteral("lng"), lng);
    query.addQueryItem(QStringLiteral("level"), QStringLiteral("4"));
    // An empty key leaves the parameter out altogether, so the refusal without a key is tested
    // with it absent, not blank.
    if (!key.isEmpty())
        query.addQueryItem(QStringLiteral("key"), key);
    url.setQuery(query);
    return url;
}

} // namespace

TEST(PanoramaApiTest, APointNearTheRoadsHasAPictureNamedAfterItsStreet)
{
    TrackServer server;
    // A port of 0 means that the server is not listening; stopping here keeps the later checks
    // from failing for that reason.
    ASSERT_NE(server.listen(), 0);
    const Answer answer
        = get(panoramaUrl(server, QStringLiteral("22.5411"), QStringLiteral("114.0600"), QStringLiteral("k1")));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.contentType, "image/png");
    const QImage picture = QImage::fromData(answer.body);
    EXPECT_EQ(picture.size(), QSize(PanoramaApi::kWidth, PanoramaApi::kHeight));
    // The sky is blue above, the road grey below.
    EXPECT_GT(QColor(picture.pixel(PanoramaApi::kWidth / 2, 5)).blue(), 150);
    const QColor road(picture.pixel(PanoramaApi::kWidth / 2 + 40, PanoramaApi::kHeight - 5));
    // Grey means that the channels are close together: red and blue may differ by less than 20,
    // whatever the brightness.
    EXPECT_LT(std::abs(road.red() - road.blue()), 20);
    ASSERT_EQ(server.panoramaApi().requests().size(), 1);
    EXPECT_TRUE(server.panoramaApi().requests().first().startsWith(QStringLiteral("/map/panorama?")));

    const DemoRoads roads;
    // The picture depends on the address alone, so drawing it again here gives the same bytes, PNG
    // encoding included.
    EXPECT_EQ(answer.body, PanoramaApi::png(*roads.addressAt({ 22.5411, 114.0600 })));
}

// Coordinates as they stand in the query, and the status expected for them.
struct RefusalCase
{
    const char* lat;
    const char* lng;
    const char* key;
    int status;
};

TEST(PanoramaApiTest, NoPictureAwayFromTheRoadsOrWithoutAKey)
{
    TrackServer server;
    ASSERT_NE(server.listen(), 0);
    // The second row repeats the place that gave a picture above, so the missing key alone causes
    // its 403. The last two have a latitude that is no number and one beyond 90 degrees; both are
    // bad requests, unlike a valid place without a road.
    const RefusalCase cases[] = {
        { "39.9088", "116.3975", "k1", 404 }, // far from the demo roads
        { "22.5411", "114.0600", "", 403 },
        { "north", "114.0600", "k1", 400 },
        { "91", "114.0600", "k1", 400 },
    };
    for (const RefusalCase& c : cases) {
        const Answer answer = get(
            panoramaUrl(server, QString::fromLatin1(c.lat), QString::fromLatin1(c.lng), QString::fromLatin1(c.key)));
        EXPECT_EQ(answer.status, c.status) << c.lat << "," << c.lng << " key " << c.key;
        // A refusal must not carry a picture that a client could show by mistake.
        EXPECT_TRUE(QImage::fromData(answer.body).isNull());
    }
}
