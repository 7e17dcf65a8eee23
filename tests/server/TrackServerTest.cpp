// The tracking server over real HTTP on 127.0.0.1: sessions, the one-shot test controls, and
// commands that change a vehicle's state.

#include "server/TrackServer.h"
#include "server/DemoWorld.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Params = QList<std::pair<QString, QString>>;

// A finished reply, copied out of the network object so that it outlives it. The JSON is parsed
// anew from the body at each call, which leaves the raw bytes available for the tests that compare
// them.
struct HttpReply
{
    int status = 0;
    QList<QByteArray> setCookies;
    QByteArray body;

    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    // A missing code, or one that is not a number, reads as -1, so a broken body cannot pass for
    // the success code 0.
    int code() const { return json().value(QLatin1String("code")).toInt(-1); }
    // A reply without data gives an undefined value, which turns into an empty object, array or
    // text when converted.
    QJsonValue data() const { return json().value(QLatin1String("data")); }
};

// Both names and values are encoded, so an ampersand, equals sign, plus or hash in a device
// command such as RELAY,%S# arrives as part of the value. A space goes out as %20, never as a
// plus.
QByteArray formEncode(const Params& params)
{
    QByteArrayList pairs;
    for (const auto& [key, value] : params)
        pairs.append(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value));
    return pairs.join('&');
}

// Gives each test a fresh server with its own demo world and a session already open. A request
// runs through withEnvelope(), send() and finish(); call() joins the last two, and get() adds the
// envelope and the session for the common case. Tests that need an answer to stay outstanding use
// send() and finish() separately and look at the server in between.
class TrackServerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(server.listen(), 0); }

    // Starts the request and returns at once, with the reply still unfinished; the caller passes
    // it to finish() or aborts it. The parameters travel in the query for a GET and in the body
    // otherwise. An empty path addresses the API's base path, and an empty cookie sends no header.
    QNetworkReply* send(const QString& verb, const QString& path, const Params& params, const QByteArray& cookie)
    {
        QUrl url(server.baseUrl() + path);
        const QByteArray form = formEncode(params);
        if (verb == QLatin1String("GET"))
            url.setQuery(QString::fromLatin1(form));
        QNetworkRequest request(url);
        // The test decides which cookie goes out, as the client does.
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        // With automatic handling the manager would keep the server's cookies and add them to
        // later requests, so a test of a call without a session could be let in by an earlier
        // login.
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        if (!cookie.isEmpty())
            request.setRawHeader("Cookie", cookie);
        if (verb == QLatin1String("GET"))
            return network.get(request);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        return network.post(request, form);
    }

    // Waits for the reply, copies it and hands the network object to the event loop for deletion,
    // so the pointer must not be used afterwards.
    static HttpReply finish(QNetworkReply* reply)
    {
        EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
        HttpReply result;
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray cookies = reply->rawHeader("Set-Cookie");
        // Qt joins several Set-Cookie headers with line breaks. Splitting an absent header would
        // give a list with one empty entry, and the tests for no cookie would fail.
        if (!cookies.isEmpty())
            result.setCookies = cookies.split('\n');
        result.body = reply->readAll();
        reply->deleteLater();
        return result;
    }

    HttpReply call(const QString& verb, const QString& path, const Params& params, const QByteArray& cookie)
    {
        return finish(send(verb, path, params, cookie));
    }

    // A GET on "/api" with the demo user's session.
    HttpReply get(const QString& method, const Params& params = {})
    {
        return call(QStringLiteral("GET"), {}, withEnvelope(method, params), session);
    }

    // Puts the version and the method name in front of the call's own parameters. The server
    // refuses a call without the version, as one of the tests below shows.
    static Params withEnvelope(const QString& method, const Params& params)
    {
        Params all { { QStringLiteral("ver"), QStringLiteral("1") }, { QStringLiteral("method"), method } };
        return all + params;
    }

    static Params vehicleParams(const QString& imei)
    {
        return { { QStringLiteral("userId"), DemoWorld::demoUserId }, { QStringLiteral("imei"), imei } };
    }

    TrackServer server;
    QNetworkAccessManager network;
    // Initialised from the server, so it has to be declared after it. The session is opened
    // directly in the server and not by a login request, so it leaves no entry in the list of
    // recorded requests.
    QByteArray session = server.loginSession().toLatin1();
};

// The account record comes back without its password. The session arrives as a single cookie,
// whose whole text with Path and HttpOnly is then sent back unchanged.
TEST_F(TrackServerTest, LoginOpensASessionThatTheCookieValueCarriesBackVerbatim)
{
    const HttpReply login = call(QStringLiteral("POST"), QStringLiteral("/reg"),
        withEnvelope(QStringLiteral("login"),
            { { QStringLiteral("account"), DemoWorld::demoAccount },
                { QStringLiteral("password"), DemoWorld::demoPassword },
                { QStringLiteral("tiemZones"), QStringLiteral("77") },
                { QStringLiteral("language"), QStringLiteral("en") } }),
        {});
    EXPECT_EQ(login.code(), 0);
    EXPECT_EQ(login.data().toObject().value(QLatin1String("id")).toString(), DemoWorld::demoUserId);
    EXPECT_EQ(login.data().toObject().value(QLatin1String("enabledFlag")), QJsonValue(1));
    EXPECT_FALSE(login.data().toObject().contains(QLatin1String("password")));
    ASSERT_EQ(login.setCookies.size(), 1);
    EXPECT_TRUE(login.setCookies.first().startsWith("JSESSIONID="));
    EXPECT_TRUE(login.setCookies.first().endsWith("; Path=/api; HttpOnly"));

    // The cookie goes out with its attributes still attached, which an ordinary browser would
    // strip; the server has to find the session in it all the same.
    const HttpReply cars = call(QStringLiteral("POST"), {},
        withEnvelope(QStringLiteral("getCarList"), { { QStringLiteral("userId"), DemoWorld::demoUserId } }),
        login.setCookies.first());
    EXPECT_EQ(cars.code(), 0);
    EXPECT_EQ(cars.data().toArray().size(), 2);
}

// A refused login leaves no trace of a session: its own code, no cookie and no data member, not
// even an empty one.
TEST_F(TrackServerTest, WrongLoginGivesNoSession)
{
    const HttpReply login = call(QStringLiteral("POST"), QStringLiteral("/reg"),
        withEnvelope(QStringLiteral("login"),
            { { QStringLiteral("account"), DemoWorld::demoAccount },
                { QStringLiteral("password"), QStringLiteral("654321") } }),
        {});
    EXPECT_EQ(login.code(), 21003);
    EXPECT_TRUE(login.setCookies.isEmpty());
    EXPECT_FALSE(login.json().contains(QLatin1String("data")));
}

TEST_F(TrackServerTest, CallsOnTheBasePathWithoutAKnownSessionAreAnsweredWith405)
{
    // The name and value without the attributes, up to the first semicolon.
    const QByteArray token = session.left(session.indexOf(';'));
    // No cookie, an unknown session, the right session behind another cookie, and the right value
    // under a lower-case name. The session cookie has to come first and be spelled exactly.
    // JSESSIONID= has 11 characters, so mid(11) leaves the bare value.
    const QByteArray cookies[]
        = { "", "JSESSIONID=0123456789ABCDEF", "other=1; " + token, "jsessionid=" + token.mid(11) };
    for (const QByteArray& cookie : cookies) {
        const HttpReply reply = call(QStringLiteral("GET"), {},
            withEnvelope(QStringLiteral("getCarList"), { { QStringLiteral("userId"), DemoWorld::demoUserId } }),
            cookie);
        // The refusal is in the JSON: HTTP still reports 200, so a client that looks at the status
        // alone would miss it.
        EXPECT_EQ(reply.status, 200) << cookie.constData();
        EXPECT_EQ(reply.code(), 405) << cookie.constData();
    }
    const HttpReply bare = call(QStringLiteral("GET"), {},
        withEnvelope(QStringLiteral("getCarList"), { { QStringLiteral("userId"), DemoWorld::demoUserId } }), token);
    // The control case: the same token alone in the header is accepted, so the refusals above come
    // from its place and spelling.
    EXPECT_EQ(bare.code(), 0);
}

// The two paths keep their methods apart in both directions: the car list is refused on the
// registration path, and login is refused on the base path even with a valid session. Both get the
// code for an invalid parameter.
TEST_F(TrackServerTest, RegistrationPathNeedsNoSessionAndServesOnlyRegistration)
{
    const Params phone { { QStringLiteral("phone"), QStringLiteral("13900001111") } };
    EXPECT_EQ(
        call(QStringLiteral("GET"), QStringLiteral("/reg"), withEnvelope(QStringLiteral("registerValid"), phone), {})
            .code(),
        0);
    EXPECT_EQ(
        call(QStringLiteral("GET"), QStringLiteral("/reg"), withEnvelope(QStringLiteral("getCarList"), {}), {}).code(),
        12002);
    EXPECT_EQ(get(QStringLiteral("login")).code(), 12002);
}

TEST_F(TrackServerTest, OtherUsersIdsAndUnknownMethodsAreInvalidParameters)
{
    // The session belongs to the demo user, so a different user id is refused even though the
    // session itself is valid.
    EXPECT_EQ(
        get(QStringLiteral("getCarList"), { { QStringLiteral("userId"), QStringLiteral("1002") } }).code(), 12002);
    EXPECT_EQ(get(QStringLiteral("getEverything")).code(), 12002);
    // Sent without withEnvelope(), so the version is missing and the otherwise known method is
    // refused.
    EXPECT_EQ(
        call(QStringLiteral("GET"), {}, { { QStringLiteral("method"), QStringLiteral("getCarList") } }, session).code(),
        12002);
}

// The body is written by hand because formEncode() makes no plus signs. It holds a plus for a
// space, %2B for a real plus and a character of three UTF-8 bytes.
TEST_F(TrackServerTest, RecordsFormParametersDecodedAsAStandardFormDecoderDoes)
{
    const QByteArray body = "ver=1&method=editUser&name=Ann+Lee%2B%E5%BC%A0&address=&email=a%40b.c";
    QNetworkRequest request(QUrl(server.baseUrl()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    request.setRawHeader("Cookie", session);
    const HttpReply reply = finish(network.post(request, body));
    EXPECT_EQ(reply.code(), 0);

    const auto recorded = server.lastRequest(QStringLiteral("editUser"));
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->path, "/api");
    EXPECT_EQ(recorded->verb, "POST");
    // The raw bytes are kept beside the decoded parameters, so a test can check how the client
    // encoded something as well as what it meant.
    EXPECT_EQ(recorded->rawQueryOrBody, body);
    EXPECT_EQ(recorded->cookie, session);
    EXPECT_EQ(recorded->contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(recorded->params.value(QStringLiteral("name")), QStringLiteral("Ann Lee+张"));
    EXPECT_EQ(recorded->params.value(QStringLiteral("email")), QStringLiteral("a@b.c"));
    // An empty value is still present in the map, which keeps a field that was cleared apart from
    // one that was not sent.
    EXPECT_TRUE(recorded->params.contains(QStringLiteral("address")));
    // The decoded name also reaches the account, so the handler works from the same parameters as
    // the record.
    EXPECT_EQ(server.world().user(DemoWorld::demoUserId)->name, QStringLiteral("Ann Lee+张"));

    get(QStringLiteral("getMsgUnReadCount"), { { QStringLiteral("userId"), QStringLiteral("10 01") } });
    const auto query = server.lastRequest(QStringLiteral("getMsgUnReadCount"));
    ASSERT_TRUE(query);
    EXPECT_EQ(query->verb, "GET");
    EXPECT_EQ(query->params.value(QStringLiteral("userId")), QStringLiteral("10 01"));
    // The edit and the count make two; the fixture's session adds none.
    EXPECT_EQ(server.requests().size(), 2);
    server.clearRequests();
    EXPECT_TRUE(server.requests().isEmpty());
}

// A forced failure stands for a command that was not carried out, so the trunk has to stay shut
// until the second, unforced call opens it.
TEST_F(TrackServerTest, ForcedCodeReplacesTheNextAnswerOnly)
{
    server.forceCode(QStringLiteral("sendDictate"), 4002);
    // The same parameters serve both calls, so the forced code is the sole difference between
    // them.
    const Params trunkOpen = vehicleParams(DemoWorld::carImei)
        + Params { { QStringLiteral("type"), QStringLiteral("statusTrunk") },
              { QStringLiteral("val"), QStringLiteral("1") } };
    const HttpReply forced = get(QStringLiteral("sendDictate"), trunkOpen);
    EXPECT_EQ(forced.code(), 4002);
    EXPECT_FALSE(forced.json().contains(QLatin1String("data")));
    EXPECT_EQ(server.world().vehicle(DemoWorld::carImei)->state.value(QLatin1String("trunk")), QJsonValue("0"));

    EXPECT_EQ(get(QStringLiteral("sendDictate"), trunkOpen).code(), 0);
    EXPECT_EQ(server.world().vehicle(DemoWorld::carImei)->state.value(QLatin1String("trunk")), QJsonValue("1"));
}

// The failure code above drops the data; the success code 0 must not, or a forced success would
// look like an empty account.
TEST_F(TrackServerTest, ForcedCodeZeroKeepsTheData)
{
    server.forceCode(QStringLiteral("getCarList"), 0);
    const HttpReply reply = call(QStringLiteral("GET"), {},
        withEnvelope(QStringLiteral("getCarList"), { { QStringLiteral("userId"), DemoWorld::demoUserId } }), session);
    EXPECT_EQ(reply.code(), 0);
    EXPECT_EQ(reply.data().toArray().size(), 2);
}

// Status and JSON code are independent: the body still reports 0 while HTTP reports 500. The
// second call shows that the status is used up.
TEST_F(TrackServerTest, ForcedHttpStatusAppliesOnceWithTheNormalJsonBody)
{
    server.forceHttpStatus(QStringLiteral("getConfigure"), 500);
    const Params user { { QStringLiteral("userId"), DemoWorld::demoUserId } };
    const HttpReply failed = get(QStringLiteral("getConfigure"), user);
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(failed.code(), 0);
    EXPECT_EQ(get(QStringLiteral("getConfigure"), user).status, 200);
}

// Bodies that a client has to survive: JSON cut off in the middle, JSON behind two bytes that are
// not valid UTF-8, and a code that is text instead of a number. They are compared as bytes, since
// parsing would hide a change.
TEST_F(TrackServerTest, ForcedBodyIsSentByteForByteOnce)
{
    const QByteArray bodies[] = { "{\"code\":", "\xff\xfe{\"code\":0}", "{\"code\":\"error\"}" };
    for (const QByteArray& body : bodies) {
        server.forceBody(QStringLiteral("getMsgUnReadCount"), body);
        const HttpReply forced
            = get(QStringLiteral("getMsgUnReadCount"), { { QStringLiteral("userId"), DemoWorld::demoUserId } });
        EXPECT_EQ(forced.body, body);
        EXPECT_EQ(forced.status, 200);
    }
    // After three forced bodies the real answer is back, so none of them was left in the queue.
    EXPECT_EQ(get(QStringLiteral("getMsgUnReadCount"), { { QStringLiteral("userId"), DemoWorld::demoUserId } }).data(),
        QJsonValue("3"));
}

// Calls for the same method add up and do not overwrite each other, and together they take the
// place of the cookie that the login would set.
TEST_F(TrackServerTest, ForcedSetCookiesReplaceTheReplysOwnInOrderOnce)
{
    server.forceSetCookie(QStringLiteral("login"), "JSESSIONID=forced; Path=/api");
    server.forceSetCookie(QStringLiteral("login"), "theme=dark");
    const Params credentials { { QStringLiteral("account"), DemoWorld::demoAccount },
        { QStringLiteral("password"), DemoWorld::demoPassword } };
    const HttpReply forced
        = call(QStringLiteral("POST"), QStringLiteral("/reg"), withEnvelope(QStringLiteral("login"), credentials), {});
    // The parentheses keep the commas inside the braces from being read as separate arguments of
    // the macro.
    EXPECT_EQ(forced.setCookies, (QList<QByteArray> { "JSESSIONID=forced; Path=/api", "theme=dark" }));
    EXPECT_EQ(get(QStringLiteral("getCarList"), {}).code(), 0); // the test's own session still works

    const HttpReply next
        = call(QStringLiteral("POST"), QStringLiteral("/reg"), withEnvelope(QStringLiteral("login"), credentials), {});
    ASSERT_EQ(next.setCookies.size(), 1);
    EXPECT_TRUE(next.setCookies.first().startsWith("JSESSIONID="));
    // A new login gets a real session again, not the forced text a second time.
    EXPECT_NE(next.setCookies.first(), "JSESSIONID=forced; Path=/api");
}

// The request is recorded when it arrives, not when it is answered. Waiting for the record makes
// sure that the delay has begun before the second request goes out; without that, the second could
// simply be served first.
TEST_F(TrackServerTest, DelayedAnswerDoesNotHoldUpOtherRequests)
{
    server.forceDelay(QStringLiteral("getCarList"), 300);
    QNetworkReply* delayed = send(QStringLiteral("GET"), {},
        withEnvelope(QStringLiteral("getCarList"), { { QStringLiteral("userId"), DemoWorld::demoUserId } }), session);
    ASSERT_TRUE(waitUntil([this] { return server.lastRequest(QStringLiteral("getCarList")).has_value(); }));

    const HttpReply prompt
        = get(QStringLiteral("getConfigure"), { { QStringLiteral("userId"), DemoWorld::demoUserId } });
    EXPECT_EQ(prompt.code(), 0);
    // This has to be reached within the 300 ms of the delay, so nothing slow belongs between the
    // two requests.
    EXPECT_FALSE(delayed->isFinished());
    EXPECT_EQ(server.heldCount(), 1);

    // The delay ends by itself: no release is called, and the answer arrives with its normal data.
    const HttpReply late = finish(delayed);
    EXPECT_EQ(late.code(), 0);
    EXPECT_EQ(late.data().toArray().size(), 2);
    EXPECT_EQ(server.heldCount(), 0);
}

// Unlike a delay, a hold has no end of its own, so the test decides when the answer goes and
// depends on no timing.
TEST_F(TrackServerTest, AHeldAnswerWaitsForItsReleaseWithoutHoldingUpOtherRequests)
{
    server.forceHold(QStringLiteral("getCarList"));
    QNetworkReply* held = send(QStringLiteral("GET"), {},
        withEnvelope(QStringLiteral("getCarList"), { { QStringLiteral("userId"), DemoWorld::demoUserId } }), session);
    ASSERT_TRUE(waitUntil([this] { return server.lastRequest(QStringLiteral("getCarList")).has_value(); }));

    EXPECT_EQ(get(QStringLiteral("getConfigure"), { { QStringLiteral("userId"), DemoWorld::demoUserId } }).code(), 0);
    EXPECT_FALSE(held->isFinished());
    EXPECT_EQ(server.heldCount(), 1);
    // Releasing goes by method: naming another one frees nothing and leaves the held answer in
    // place. The return value is the number of answers let go.
    EXPECT_EQ(server.releaseHeld(QStringLiteral("getConfigure")), 0);

    EXPECT_EQ(server.releaseHeld(QStringLiteral("getCarList")), 1);
    const HttpReply late = finish(held);
    EXPECT_EQ(late.code(), 0);
    EXPECT_EQ(late.data().toArray().size(), 2);
    EXPECT_EQ(server.heldCount(), 0);
    EXPECT_EQ(server.releaseHeld(QStringLiteral("getCarList")), 0) << "released once";
}

TEST_F(TrackServerTest, AReleasedAnswerGoesAtOnce)
{
    // A minute is far longer than the test is meant to run, so an answer that arrives can be put
    // down to the release and not to the delay running out.
    server.forceDelay(QStringLiteral("getCarList"), 60000);
    QNetworkReply* held = send(QStringLiteral("GET"), {},
        withEnvelope(QStringLiteral("getCarList"), { { QStringLiteral("userId"), DemoWorld::demoUserId } }), session);
    ASSERT_TRUE(waitUntil([this] { return server.heldCount() == 1; }));
    EXPECT_FALSE(held->isFinished());

    // Without a method name the release applies whatever the method. The answer leaves the count
    // at once, before the client has read it.
    server.releaseHeld();
    EXPECT_EQ(server.heldCount(), 0);
    const HttpReply released = finish(held);
    EXPECT_EQ(released.code(), 0);
    EXPECT_EQ(released.data().toArray().size(), 2);
}

// The first delay is 100 ms and the second 200 ms, so the abandoned answer falls due while the
// second request is still waiting. That request's normal reply shows that the server got past it.
TEST_F(TrackServerTest, ClientGivingUpOnADelayedAnswerLeavesTheServerServing)
{
    server.forceDelay(QStringLiteral("getCarList"), 100);
    QNetworkReply* abandoned = send(QStringLiteral("GET"), {},
        withEnvelope(QStringLiteral("getCarList"), { { QStringLiteral("userId"), DemoWorld::demoUserId } }), session);
    ASSERT_TRUE(waitUntil([this] { return server.lastRequest(QStringLiteral("getCarList")).has_value(); }));
    // Aborting closes the client's side while the server still has the answer to send. The reply
    // is then deleted here, since it never goes through finish().
    abandoned->abort();
    abandoned->deleteLater();

    // Outlast the delay; the answer then has no socket to go to.
    server.forceDelay(QStringLiteral("getConfigure"), 200);
    const HttpReply after
        = get(QStringLiteral("getConfigure"), { { QStringLiteral("userId"), DemoWorld::demoUserId } });
    EXPECT_EQ(after.code(), 0);
}

// An answer held for a client that gave up holds nothing back: only answers a client still waits for
// count as held.
TEST_F(TrackServerTest, AHeldAnswerCountsOnlyWhileItsClientWaits)
{
    server.forceHold(QStringLiteral("getCarList"));
    QNetworkReply* abandoned = send(QStringLiteral("GET"), {},
        withEnvelope(QStringLiteral("getCarList"), { { QStringLiteral("userId"), DemoWorld::demoUserId } }), session);
    ASSERT_TRUE(waitUntil([this] { return server.heldCount() == 1; }));
    abandoned->abort();
    abandoned->deleteLater();
    // The server learns of the abort only when it sees the connection close, so the count is
    // waited for and not read at once.
    EXPECT_TRUE(waitUntil([this] { return server.heldCount() == 0; }));
    // The two numbers differ on purpose: heldCount() counts clients still waiting, while
    // releaseHeld() counts the answers it lets go, including this one.
    EXPECT_EQ(server.releaseHeld(), 1) << "still kept, for no one";
}

TEST_F(TrackServerTest, CommandsChangeTheVehicleStateThatThePollReports)
{
    // One command and where its effect shows: the vehicle, the command's method and parameters,
    // then the polling method and the field and value expected in its data.
    struct Case
    {
        QString imei;
        QString method;
        Params command;
        QString poll;
        QString key;
        QString value;
    };
    // The car takes sendDictate and reports through its device state; the other device takes
    // sendCmd codes and reports through its heartbeat. The order counts: the third row sets
    // fortifyStatus to 1, and the last sets it back to 0, which proves a change only because the
    // third came before.
    const Case cases[] = {
        { DemoWorld::carImei, QStringLiteral("sendDictate"),
            { { QStringLiteral("type"), QStringLiteral("burglarStatus") },
                { QStringLiteral("val"), QStringLiteral("0") } },
            QStringLiteral("getCarDeviceState"), QStringLiteral("burglar"), QStringLiteral("0") },
        { DemoWorld::carImei, QStringLiteral("sendDictate"),
            { { QStringLiteral("type"), QStringLiteral("statusTrunk") },
                { QStringLiteral("val"), QStringLiteral("1") } },
            QStringLiteral("getCarDeviceState"), QStringLiteral("trunk"), QStringLiteral("1") },
        { DemoWorld::otherImei, QStringLiteral("sendCmd"),
            { { QStringLiteral("code"), QStringLiteral("111#") }, { QStringLiteral("param"), QStringLiteral("1") } },
            QStringLiteral("getHeartbeat"), QStringLiteral("fortifyStatus"), QStringLiteral("1") },
        { DemoWorld::otherImei, QStringLiteral("sendCmd"),
            { { QStringLiteral("code"), QStringLiteral("RELAY,%S#") },
                { QStringLiteral("param"), QStringLiteral("1") } },
            QStringLiteral("getHeartbeat"), QStringLiteral("oilEleStatus"), QStringLiteral("1") },
        { DemoWorld::otherImei, QStringLiteral("sendCmd"),
            { { QStringLiteral("code"), QStringLiteral("000#") }, { QStringLiteral("param"), QStringLiteral("0") } },
            QStringLiteral("getHeartbeat"), QStringLiteral("fortifyStatus"), QStringLiteral("0") },
    };
    for (const Case& test : cases) {
        EXPECT_EQ(get(test.method, vehicleParams(test.imei) + test.command).code(), 0) << test.key.toStdString();
        // The state is read through the API and not from the world, so both the change and its
        // report are tested.
        const HttpReply state = get(test.poll, vehicleParams(test.imei));
        EXPECT_EQ(state.data().toObject().value(test.key).toString(), test.value) << test.key.toStdString();
    }
}

// The client's temp value comes back unchanged, as text, so that an answer can be matched to its
// command; when none was sent, the member is absent. A command that the device does not know still
// gets a device text.
TEST_F(TrackServerTest, DeviceCommandAnswersWithTheDeviceTextAndEchoesTemp)
{
    const HttpReply withTemp = get(QStringLiteral("sendCmd"),
        vehicleParams(DemoWorld::otherImei)
            + Params { { QStringLiteral("code"), QStringLiteral("SPKS#") },
                { QStringLiteral("param"), QStringLiteral("0") },
                { QStringLiteral("temp"), QStringLiteral("1718000000") } });
    const QJsonObject data = withTemp.data().toObject();
    EXPECT_FALSE(data.value(QLatin1String("cmd")).toString().isEmpty());
    EXPECT_EQ(data.value(QLatin1String("temp")), QJsonValue("1718000000"));

    const HttpReply unknown = get(QStringLiteral("sendCmd"),
        vehicleParams(DemoWorld::otherImei) + Params { { QStringLiteral("code"), QStringLiteral("NOPE#") } });
    EXPECT_EQ(unknown.data().toObject().value(QLatin1String("cmd")), QJsonValue("invalid command!"));
    EXPECT_FALSE(unknown.data().toObject().contains(QLatin1String("temp")));
}

// Joins the pages and compares them with the stored trips one by one, so a trip left out, repeated
// or moved at a page border fails.
TEST_F(TrackServerTest, TripPagesCoverEveryTripOnceAndTracksStayInsideTheirTrip)
{
    const QList<QJsonObject>& trips = server.world().vehicle(DemoWorld::carImei)->trips;
    QJsonArray paged;
    // The loop ends at the first empty page. The limit of 10 pages of 10 keeps a server that never
    // returns an empty page from running the test forever.
    for (int page = 1; page <= 10; ++page) {
        const HttpReply reply = get(QStringLiteral("segmentPage"),
            { { QStringLiteral("pageNo"), QString::number(page) }, { QStringLiteral("pageSize"), QStringLiteral("10") },
                { QStringLiteral("imei"), DemoWorld::carImei } });
        const QJsonArray segment = reply.data().toObject().value(QLatin1String("segment")).toArray();
        if (segment.isEmpty())
            break;
        for (const QJsonValue& trip : segment)
            paged.append(trip);
    }
    // More than 10 trips are needed for a second page; with fewer, paging would not be tested. The
    // equal sizes checked next keep the index loop within both lists.
    ASSERT_GT(trips.size(), 10);
    ASSERT_EQ(paged.size(), trips.size());
    for (qsizetype i = 0; i < trips.size(); ++i)
        EXPECT_EQ(paged.at(i).toObject(), trips.at(i));

    // Asks for the track by the trip's own start and end. The first and last points have to fall
    // exactly on those times, and the last has to lie at the trip's end latitude.
    const QJsonObject trip = trips.at(1);
    const HttpReply track = get(QStringLiteral("trackByTime"),
        { { QStringLiteral("startTime"), trip.value(QLatin1String("startTime")).toString() },
            { QStringLiteral("endTime"), trip.value(QLatin1String("endTime")).toString() },
            { QStringLiteral("imei"), DemoWorld::carImei } });
    const QJsonArray points = track.data().toArray();
    ASSERT_GT(points.size(), 2);
    EXPECT_EQ(points.first().toObject().value(QLatin1String("gpsTime")), trip.value(QLatin1String("startTime")));
    EXPECT_EQ(points.last().toObject().value(QLatin1String("gpsTime")), trip.value(QLatin1String("endTime")));
    EXPECT_EQ(points.last().toObject().value(QLatin1String("lat")), trip.value(QLatin1String("lastLat")));
}

} // namespace

TEST_F(TrackServerTest, TheDeviceRefusesABadParameterAndAnyCommandDuringItsBusTest)
{
    // Hides the fixture's send() within this test: here it takes a command code and its parameter
    // and returns the finished reply.
    const auto send = [this](const QString& code, const QString& param) {
        return get(QStringLiteral("sendCmd"),
            vehicleParams(DemoWorld::otherImei)
                + Params { { QStringLiteral("code"), code }, { QStringLiteral("param"), param } });
    };
    // An interval of 5 is too short, abc is no number and the SOS number is empty; the three get
    // the same code 226.
    EXPECT_EQ(send(QStringLiteral("TIMER,%S#"), QStringLiteral("5")).code(), 226);
    EXPECT_EQ(send(QStringLiteral("TIMER,%S#"), QStringLiteral("abc")).code(), 226);
    EXPECT_EQ(send(QStringLiteral("SOS,A,%S#"), QString()).code(), 226);
    const HttpReply interval = send(QStringLiteral("TIMER,%S#"), QStringLiteral("60"));
    EXPECT_EQ(interval.code(), 0);
    // The device text repeats the accepted value: TIMER,%S# with 60 gives TIMER=60,OK. In the SOS
    // answer below the A for adding is not repeated.
    EXPECT_EQ(interval.data().toObject().value(QLatin1String("cmd")), QJsonValue("TIMER=60,OK"));
    EXPECT_EQ(send(QStringLiteral("SOS,A,%S#"), QStringLiteral("13800138000")).data().toObject().value(
                  QLatin1String("cmd")),
        QJsonValue("SOS=13800138000,OK"));

    // Set directly in the world. The command that follows is a known one with a usable parameter,
    // so the bus test alone accounts for the code 252.
    server.world().vehicle(DemoWorld::otherImei)->testMode = true;
    EXPECT_EQ(send(QStringLiteral("SPKS#"), QStringLiteral("0")).code(), 252);
}

TEST_F(TrackServerTest, AModelGoesToTheAccountsOwnDeviceOrToOneNoAccountHolds)
{
    // Gives one spare device to another account, while the other spare stays without an owner. The
    // table can then tell a foreign device from a free one.
    server.world().vehicle(DemoWorld::spareOtherImei)->ownerId = QStringLiteral("2002");
    // The last two rows share the code 4000, so a client cannot tell from it whether a device
    // belongs to someone else or does not exist.
    const struct
    {
        const char* name;
        QString imei;
        int code;
    } cases[] = {
        { "own", DemoWorld::carImei, 0 },
        { "free", DemoWorld::spareCarImei, 0 },
        { "another account's", DemoWorld::spareOtherImei, 4000 },
        { "unknown", QStringLiteral("868120145239999"), 4000 },
    };
    for (const auto& c : cases) {
        const HttpReply reply = call(QStringLiteral("POST"), {},
            withEnvelope(QStringLiteral("setCarModel"),
                vehicleParams(c.imei) + Params { { QStringLiteral("val"), QStringLiteral("6,602,6021") } }),
            session);
        EXPECT_EQ(reply.code(), c.code) << c.name;
        // Success carries the text 255 as data, and a refusal carries none.
        EXPECT_EQ(reply.data().toString(), c.code == 0 ? QStringLiteral("255") : QString()) << c.name;
    }
    EXPECT_EQ(server.world().vehicle(DemoWorld::spareOtherImei)->carModels, QString()) << "left as it was";

    // The vehicle list names the model; the ids stay the server's.
    const Params plate { { QStringLiteral("plateNum"), QStringLiteral("粤B1") } };
    // Adding the free device puts it into the account's list. Its model was set before that, so
    // the list also shows that the earlier choice survives.
    EXPECT_EQ(get(QStringLiteral("addDeviceToUser"), vehicleParams(DemoWorld::spareCarImei) + plate).code(), 0);
    QStringList models;
    const Params user { { QStringLiteral("userId"), DemoWorld::demoUserId } };
    for (const QJsonValue& car : get(QStringLiteral("getCarList"), user).data().toArray())
        models << car.toObject().value(QLatin1String("carModels")).toString();
    // The entries follow the list's order: the car, the other device without a model, then the
    // newly added one. The ids 6,602,6021 appear as a readable name here, while the vehicle itself
    // keeps the ids.
    EXPECT_EQ(models,
        QStringList(
            { QStringLiteral("丰田 卡罗拉 2024款 标准版"), QString(), QStringLiteral("丰田 卡罗拉 2024款 标准版") }));
    EXPECT_EQ(server.world().vehicle(DemoWorld::spareCarImei)->carModels, QStringLiteral("6,602,6021"));
}

// Follows the logo addresses that the brand list hands out, as a client would, instead of building
// them here.
TEST_F(TrackServerTest, EveryBrandHasADrawnLogoOfItsOwn)
{
    const QJsonArray brands
        = get(QStringLiteral("getCarBrand"), Params { { QStringLiteral("type"), QStringLiteral("1") } })
              .data()
              .toArray();
    ASSERT_FALSE(brands.isEmpty());
    // A set drops equal entries, so it ends as large as the brand list only if no two pictures
    // have the same bytes.
    QSet<QByteArray> pictures;
    for (const QJsonValue& brand : brands) {
        const QUrl logo(brand.toObject().value(QLatin1String("ico")).toString());
        // Checked before the fetch, and fatal, so a wrong address does not send the test out to
        // the network.
        ASSERT_EQ(logo.host(), QStringLiteral("127.0.0.1")) << logo.toString().toStdString();
        // The request carries no session cookie: logos are served without one.
        QNetworkRequest request(logo);
        const HttpReply reply = finish(network.get(request));
        EXPECT_EQ(reply.status, 200) << logo.toString().toStdString();
        const QImage image = QImage::fromData(reply.body, "PNG");
        EXPECT_EQ(image.size(), QSize(88, 88)) << logo.toString().toStdString();
        pictures.insert(reply.body);
    }
    EXPECT_EQ(pictures.size(), brands.size()) << "no two brands look alike";

    QUrl unknown(server.baseUrl());
    // Replaces the API path of the base address, since the logos lie beside the API and not below
    // it. A number without a brand gives a plain 404, not the JSON code of an API call.
    unknown.setPath(QStringLiteral("/catalog/logo/99.png"));
    EXPECT_EQ(finish(network.get(QNetworkRequest(unknown))).status, 404);
}
