// The common road of every call: session cookie, failure texts and codes, session expiry, form
// encoding. Each case talks to the real tracking server.

#include "net/ApiTransport.h"
#include "net/BuiltInSettings.h"
#include "net/MsgWithCodeBase.h"
#include "platform/HttpClient.h"
#include "platform/Localizer.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "platform/SecureStore.h"

#include "NetTestSupport.h"
#include "support/CostlyReplies.h"
#include "support/RawHttpServer.h"

#include <QFile>
#include <QNetworkInformation>
#include <QTcpServer>
#include <QUuid>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace {

class Transport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = startTrackServer();
        Reachability::sharedInstance()->setState(Reachability::State::Reachable);
    }

    // A call on the base path that needs the session.
    CallOutcome getCarList(std::optional<CarPackage>* reply = nullptr)
    {
        CallOutcome outcome;
        ApiRequest::doGetCarList(qApp, userId, recordSuccess(outcome, reply), recordFailure(outcome));
        EXPECT_TRUE(waitUntil([&] { return outcome.ended(); }));
        return outcome;
    }

    // A call on the registration path, which needs no session.
    CallOutcome verifyCode()
    {
        CallOutcome outcome;
        ApiRequest::doVerifyCode(qApp, "13900000000", recordSuccess<StringPackage>(outcome), recordFailure(outcome));
        EXPECT_TRUE(waitUntil([&] { return outcome.ended(); }));
        return outcome;
    }

    CallOutcome login()
    {
        CallOutcome outcome;
        ApiRequest::doLogin(
            qApp, "13800138000", "123456", recordSuccess<LoginPackage>(outcome), recordFailure(outcome));
        EXPECT_TRUE(waitUntil([&] { return outcome.ended(); }));
        return outcome;
    }

    CallOutcome poll()
    {
        CallOutcome outcome;
        ApiRequest::doGetCarState(qApp, userId, "860000000000001", "getCarDeviceState",
            recordSuccess<CarStatePackage>(outcome), recordStateFailure(outcome));
        EXPECT_TRUE(waitUntil([&] { return outcome.ended(); }));
        return outcome;
    }

    // A session the server knows, as the client would hold it.
    QByteArray openSession() { return server->loginSession().toLatin1(); }

    TrackServer* server = nullptr;
    const QString userId = DemoWorld::demoUserId;
};

} // namespace

TEST_F(Transport, CookieLifeCycle)
{
    // Nothing stored yet: no Cookie header at all.
    verifyCode();
    EXPECT_TRUE(server->lastRequest("registerValid")->cookie.isEmpty());

    // Code 0 stores the whole field, attributes included, before the success handler runs.
    const QByteArray issued = "SESSION=forced-1; Path=/api; HttpOnly";
    server->forceSetCookie("login", issued);
    CallOutcome outcome;
    QByteArray cookieSeenBySuccess;
    ApiRequest::doLogin(
        qApp, "13800138000", "123456",
        [&](const LoginPackage&) {
            outcome.succeeded = true;
            cookieSeenBySuccess = ApiTransport::sessionCookie();
        },
        recordFailure(outcome));
    ASSERT_TRUE(waitUntil([&] { return outcome.ended(); }));
    ASSERT_TRUE(outcome.succeeded);
    EXPECT_EQ(cookieSeenBySuccess, issued);

    // Sent back raw, not rebuilt by a cookie jar.
    verifyCode();
    EXPECT_EQ(server->lastRequest("registerValid")->cookie, issued);

    // A real session; a success without Set-Cookie leaves it as it is.
    ApiTransport::setSessionCookie(openSession());
    const QByteArray session = ApiTransport::sessionCookie();
    EXPECT_TRUE(getCarList().succeeded);
    EXPECT_EQ(ApiTransport::sessionCookie(), session);
    // Nor does an empty one.
    server->forceSetCookie("getCarList", "");
    EXPECT_TRUE(getCarList().succeeded);
    EXPECT_EQ(ApiTransport::sessionCookie(), session);

    // Failures never change it, whatever Set-Cookie they carry.
    server->forceCode("getCarList", 2006);
    server->forceSetCookie("getCarList", "SESSION=other");
    EXPECT_EQ(getCarList().code, 2006);
    server->forceHttpStatus("getCarList", 500);
    server->forceSetCookie("getCarList", "SESSION=other");
    EXPECT_EQ(getCarList().code, -1);
    server->forceBody("getCarList", "not json");
    server->forceSetCookie("getCarList", "SESSION=other");
    EXPECT_EQ(getCarList().code, 1);
    EXPECT_EQ(ApiTransport::sessionCookie(), session);
    EXPECT_EQ(server->lastRequest("getCarList")->cookie, session);

    // Two Set-Cookie fields are kept as one text.
    server->forceSetCookie("login", "A=1; Path=/api");
    server->forceSetCookie("login", "B=2");
    EXPECT_TRUE(login().succeeded);
    EXPECT_EQ(ApiTransport::sessionCookie(), "A=1; Path=/api, B=2");

    // The bytes received are the bytes sent back, also when they are not UTF-8.
    const QByteArray latin = "S=caf\xE9\xFF; Path=/api";
    server->forceSetCookie("login", latin);
    EXPECT_TRUE(login().succeeded);
    EXPECT_EQ(ApiTransport::sessionCookie(), latin);
    verifyCode();
    EXPECT_EQ(server->lastRequest("registerValid")->cookie, latin);
}

TEST_F(Transport, FailuresGiveTextAndCode)
{
    ApiTransport::setSessionCookie(openSession());
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        std::optional<QString> text;
        int code;
    };
    const QList<Case> cases = {
        { "HTTP 500 with a JSON body", [&] { server->forceHttpStatus("getCarList", 500); }, L("Abnormal server"), -1 },
        { "HTTP 404", [&] { server->forceHttpStatus("getCarList", 404); }, L("Abnormal server"), -1 },
        { "HTTP 500, network not reported yet",
            [&] {
                server->forceHttpStatus("getCarList", 500);
                Reachability::sharedInstance()->setState(Reachability::State::Unknown);
            },
            L("Abnormal network"), -1 },
        { "HTTP 500, network unreachable",
            [&] {
                server->forceHttpStatus("getCarList", 500);
                Reachability::sharedInstance()->setState(Reachability::State::Unreachable);
            },
            L("Abnormal network"), -1 },
        { "invalid UTF-8", [&] { server->forceBody("getCarList", "{\"code\":0,\"msg\":\"\xC3\x28\"}"); },
            L("JSON parsing error"), 1 },
        { "overlong UTF-8", [&] { server->forceBody("getCarList", "{\"code\":0,\"msg\":\"\xC0\xAF\"}"); },
            L("JSON parsing error"), 1 },
        { "not JSON", [&] { server->forceBody("getCarList", "<html>busy</html>"); }, L("JSON parsing error"), 1 },
        { "no code", [&] { server->forceBody("getCarList", R"({"msg":"ok","data":[]})"); }, L("JSON parsing error"),
            1 },
        { "code is not a number", [&] { server->forceBody("getCarList", R"({"code":"error"})"); },
            L("JSON parsing error"), 1 },
        { "data of the wrong kind", [&] { server->forceBody("getCarList", R"({"code":0,"data":{}})"); },
            L("JSON parsing error"), 1 },
        { "code outside the table", [&] { server->forceCode("getCarList", 9999); }, std::nullopt, 9999 },
        { "code in the table", [&] { server->forceCode("getCarList", 2006); }, L("Fail to acquire vehicle list"),
            2006 },
        { "code as text", [&] { server->forceBody("getCarList", R"({"code":"21003"})"); },
            L("Incorrect username or password"), 21003 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reachability::sharedInstance()->setState(Reachability::State::Reachable);
        c.arrange();
        const CallOutcome outcome = getCarList();
        EXPECT_TRUE(outcome.failed);
        EXPECT_EQ(outcome.text, c.text);
        EXPECT_EQ(outcome.code, c.code);
    }
}

// Twenty seconds to the millisecond, on the scheduler's clock.
TEST_F(Transport, TimeOutIsATransportFailure)
{
    ApiTransport::setSessionCookie(openSession());
    server->forceHold("getCarList");
    const qsizetype before = server->requests().size();
    CallOutcome outcome;
    ApiRequest::doGetCarList(qApp, userId, recordSuccess<CarPackage>(outcome), recordFailure(outcome));
    nextRequest(server, before);

    manualClock()->advance(19.999);
    EXPECT_FALSE(outcome.ended());
    EXPECT_EQ(HttpClient::pendingCount(), 1);
    manualClock()->advance(0.001);
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.text, L("Abnormal server"));
    EXPECT_EQ(outcome.code, -1);
    EXPECT_EQ(HttpClient::pendingCount(), 0);
}

// A call belongs to its context: the context going while the server still holds the reply ends
// the exchange at once (nothing left pending, the connection dropped), and no handler runs, not
// even when the server answers the calls that follow.
TEST_F(Transport, DestroyingTheContextAbortsTheCallInFlight)
{
    ApiTransport::setSessionCookie(openSession());
    server->forceHold("getCarList");
    const qsizetype before = server->requests().size();
    auto context = std::make_unique<QObject>();
    CallOutcome abandoned;
    ApiRequest::doGetCarList(context.get(), userId, recordSuccess<CarPackage>(abandoned), recordFailure(abandoned));
    nextRequest(server, before);
    ASSERT_EQ(HttpClient::pendingCount(), 1);

    context.reset();
    EXPECT_EQ(HttpClient::pendingCount(), 0);
    manualClock()->advance(HttpClient::RequestTimeoutSeconds);
    EXPECT_TRUE(getCarList().succeeded);
    EXPECT_FALSE(abandoned.ended());

    RawHttpServer holding;
    holding.setAnswer("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n{", true);
    BuiltInSettings::setValue(BuiltInSettings::ServerBaseUrl, holding.address());
    context = std::make_unique<QObject>();
    ApiRequest::doGetCarList(context.get(), userId, recordSuccess<CarPackage>(abandoned), recordFailure(abandoned));
    ASSERT_TRUE(waitUntil([&] { return holding.requests() == 1; }));
    context.reset();
    EXPECT_EQ(HttpClient::pendingCount(), 0);
    EXPECT_TRUE(waitUntil([&] { return holding.clientClosed(); }));
    EXPECT_FALSE(abandoned.ended());
}

// A handler may release its own context (a screen closing on the answer): the exchange still ends
// once, and the count of pending requests stays true.
TEST_F(Transport, AHandlerThatReleasesItsContextEndsTheCallOnce)
{
    ApiTransport::setSessionCookie(openSession());
    struct Case
    {
        const char* name;
        int code;
    };
    for (const Case& c : { Case { "success", 0 }, Case { "failure", 2001 } }) {
        SCOPED_TRACE(c.name);
        server->forceCode("getCarList", c.code);
        auto* context = new QObject;
        int handled = 0;
        ApiRequest::doGetCarList(
            context, userId,
            [&](const CarPackage&) {
                ++handled;
                delete context;
            },
            [&](const ApiFailure&) {
                ++handled;
                delete context;
            });
        ASSERT_TRUE(waitUntil([&] { return handled > 0; }));
        EXPECT_EQ(HttpClient::pendingCount(), 0);
        ASSERT_TRUE(waitForReplies());
        EXPECT_EQ(handled, 1);
        EXPECT_EQ(HttpClient::pendingCount(), 0);
    }
}

// The deadline counts from the request, not from the last byte: a reply that keeps dripping in
// still fails 20 s after it was sent, and its connection is dropped.
TEST_F(Transport, ADrippingReplyFailsTwentySecondsAfterTheRequest)
{
    RawHttpServer dripping;
    dripping.setAnswer("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n{", true);
    BuiltInSettings::setValue(BuiltInSettings::ServerBaseUrl, dripping.address());
    CallOutcome outcome;
    ApiRequest::doGetCarList(qApp, userId, recordSuccess<CarPackage>(outcome), recordFailure(outcome));
    ASSERT_TRUE(waitUntil([&] { return dripping.requests() == 1; }));

    for (int second = 0; second < 19; ++second) {
        manualClock()->advance(1);
        dripping.sendMore(" ");
    }
    manualClock()->advance(0.999);
    EXPECT_FALSE(outcome.ended());
    manualClock()->advance(0.001);
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.text, L("Abnormal server"));
    EXPECT_EQ(outcome.code, -1);
    EXPECT_TRUE(waitUntil([&] { return dripping.clientClosed(); }));
}

// The network is asked when the failure comes, not when the request leaves.
TEST_F(Transport, ReachabilityIsAskedWhenTheFailureArrives)
{
    ApiTransport::setSessionCookie(openSession());
    server->forceHttpStatus("getCarList", 500);
    Reachability::sharedInstance()->setState(Reachability::State::Unknown);
    CallOutcome outcome;
    ApiRequest::doGetCarList(qApp, userId, recordSuccess<CarPackage>(outcome), recordFailure(outcome));
    Reachability::sharedInstance()->setState(Reachability::State::Reachable);
    ASSERT_TRUE(waitUntil([&] { return outcome.ended(); }));
    EXPECT_EQ(outcome.text, L("Abnormal server"));
    EXPECT_EQ(outcome.code, -1);
}

TEST_F(Transport, RefusedConnectionIsATransportFailure)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    BuiltInSettings::setValue(BuiltInSettings::ServerBaseUrl, QStringLiteral("http://127.0.0.1:%1/api").arg(port));
    Reachability::sharedInstance()->setState(Reachability::State::Unknown);
    const CallOutcome outcome = getCarList();
    EXPECT_EQ(outcome.text, L("Abnormal network"));
    EXPECT_EQ(outcome.code, -1);
}

TEST_F(Transport, SessionExpiryPostsNotificationAndCallsNoHandler)
{
    QObject context;
    int posted = 0;
    NotificationCenter::sharedInstance()->observe("zuvosessionOut", &context, [&](const QVariant&) { ++posted; });
    int hookCalls = 0;
    MsgWithCodeBase::setSessionExpiredHook([&](std::function<void()>) { ++hookCalls; });

    ApiTransport::setSessionCookie(openSession());
    const QByteArray session = ApiTransport::sessionCookie();
    server->forceCode("getCarList", 405);
    server->forceSetCookie("getCarList", "SESSION=other");
    CallOutcome outcome;
    ApiRequest::doGetCarList(qApp, userId, recordSuccess<CarPackage>(outcome), recordFailure(outcome));
    ASSERT_TRUE(waitUntil([&] { return posted > 0; }));
    // A later reply proves the first one has been handled in full.
    getCarList();
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(outcome.ended());
    EXPECT_EQ(hookCalls, 0);
    EXPECT_EQ(ApiTransport::sessionCookie(), session);

    // Without a session the real server answers 405 the same way.
    ApiTransport::setSessionCookie("SESSION=unknown");
    ApiRequest::doGetCarList(qApp, userId, recordSuccess<CarPackage>(outcome), recordFailure(outcome));
    ASSERT_TRUE(waitUntil([&] { return posted == 2; }));
    EXPECT_FALSE(outcome.ended());
}

// The one silent login at a time ends only with itself: its own end, or the server refusing its
// own request (the login, or the vehicle list it loads next) with 405, which runs neither handler.
// A 405 to some other request meanwhile leaves it running, so the next poll starts no second one.
TEST_F(Transport, OnlyTheSilentLoginsOwnExpiryEndsIt)
{
    QObject context;
    int posted = 0;
    NotificationCenter::sharedInstance()->observe("zuvosessionOut", &context, [&](const QVariant&) { ++posted; });
    int logins = 0;
    bool holdLogin = false;
    std::function<void()> heldLoginDone;
    MsgWithCodeBase::setSessionExpiredHook([&](std::function<void()> done) {
        ++logins;
        if (holdLogin) {
            heldLoginDone = std::move(done); // still running
            return;
        }
        const auto expired = std::make_shared<const std::function<void()>>(done);
        const auto finish = [done](const auto&...) { done(); };
        const ApiTransport::ExpiryWatch loginWatch(expired);
        ApiRequest::doLogin(
            qApp, "13800138000", "123456",
            [this, finish, expired](const LoginPackage&) {
                const ApiTransport::ExpiryWatch listWatch(expired);
                ApiRequest::doGetCarList(qApp, userId, finish, finish);
            },
            finish);
    });

    for (const char* refused : { "login", "getCarList" }) {
        SCOPED_TRACE(refused);
        server->forceCode(refused, 405);
        const int before = posted;
        MsgWithCodeBase::StringWithCode(405);
        EXPECT_TRUE(MsgWithCodeBase::silentLoginRunning());
        ASSERT_TRUE(waitUntil([&] { return posted > before; }));
        EXPECT_FALSE(MsgWithCodeBase::silentLoginRunning());
    }
    EXPECT_EQ(logins, 2);

    // Another request refused while a login runs: it runs on, and no second one starts.
    holdLogin = true;
    MsgWithCodeBase::StringWithCode(405);
    ASSERT_EQ(logins, 3);
    ApiTransport::setSessionCookie("SESSION=unknown");
    ApiRequest::doGetCarList(
        qApp, userId, [](const CarPackage&) {}, [](const ApiFailure&) {});
    ASSERT_TRUE(waitUntil([&] { return posted == 3; }));
    EXPECT_TRUE(MsgWithCodeBase::silentLoginRunning());
    MsgWithCodeBase::StringWithCode(405);
    EXPECT_EQ(logins, 3);
    heldLoginDone();
    MsgWithCodeBase::setSessionExpiredHook({});
}

TEST_F(Transport, StatusPollHandsEveryFailureToItsHandler)
{
    QObject context;
    int posted = 0;
    NotificationCenter::sharedInstance()->observe("zuvosessionOut", &context, [&](const QVariant&) { ++posted; });
    int hookCalls = 0;
    std::function<void()> finishLogin;
    MsgWithCodeBase::setSessionExpiredHook([&](std::function<void()> done) {
        ++hookCalls;
        finishLogin = std::move(done);
    });

    // 405: the text, the code and the reply; one silent login however often it comes.
    ApiTransport::setSessionCookie("SESSION=unknown");
    for (int i = 0; i < 2; ++i) {
        const CallOutcome expired = poll();
        EXPECT_EQ(expired.text, L("Session expiration"));
        EXPECT_EQ(expired.code, 405);
        ASSERT_TRUE(expired.failedReply);
        EXPECT_EQ(expired.failedReply->code, 405);
    }
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(posted, 0);
    finishLogin();
    poll();
    EXPECT_EQ(hookCalls, 2);

    // A refused poll keeps the cookie, whatever Set-Cookie it carries.
    server->forceSetCookie("getCarDeviceState", "SESSION=refused");
    EXPECT_EQ(poll().code, 405);
    EXPECT_EQ(ApiTransport::sessionCookie(), "SESSION=unknown");

    const QByteArray session = openSession();
    ApiTransport::setSessionCookie(session);
    server->forceCode("getCarDeviceState", 4011);
    server->forceSetCookie("getCarDeviceState", "SESSION=offline");
    const CallOutcome offline = poll();
    EXPECT_EQ(offline.code, 4011);
    EXPECT_TRUE(offline.failedReply);
    EXPECT_EQ(ApiTransport::sessionCookie(), session);

    server->forceBody("getCarDeviceState", R"({"code":0,"msg":[]})");
    const CallOutcome unfit = poll();
    EXPECT_EQ(unfit.text, L("JSON parsing error"));
    EXPECT_EQ(unfit.code, 1);
    EXPECT_FALSE(unfit.failedReply);

    server->forceHttpStatus("getCarDeviceState", 502);
    const CallOutcome transport = poll();
    EXPECT_EQ(transport.text, L("Abnormal server"));
    EXPECT_EQ(transport.code, -1);
    EXPECT_FALSE(transport.failedReply);

    // Code 0: the cookie is stored before the success handler runs.
    server->forceSetCookie("getCarDeviceState", "SESSION=polled; Path=/api");
    QByteArray cookieSeenBySuccess;
    bool polled = false;
    ApiRequest::doGetCarState(
        qApp, userId, DemoWorld::carImei, "getCarDeviceState",
        [&](const CarStatePackage&) {
            polled = true;
            cookieSeenBySuccess = ApiTransport::sessionCookie();
        },
        [&](const ApiFailure&, const CarStatePackage*) { polled = true; });
    ASSERT_TRUE(waitUntil([&] { return polled; }));
    EXPECT_EQ(cookieSeenBySuccess, "SESSION=polled; Path=/api");
    ApiTransport::setSessionCookie(session);

    server->forceBody("getCarDeviceState", R"({"code":2000,"data":{"onlineStatus":"1","burglar":"1"}})");
    const CallOutcome withState = poll();
    EXPECT_EQ(withState.code, 2000);
    ASSERT_TRUE(withState.failedReply && withState.failedReply->data);
    EXPECT_EQ(withState.failedReply->data->onlineStatus, "1");
    finishLogin();
}

TEST_F(Transport, LoginWithoutUsableUserIsAParsingFailure)
{
    const QByteArray before = ApiTransport::sessionCookie();
    for (const char* body : { R"({"code":0})", R"({"code":0,"data":{"id":"1","enabledFlag":1}})" }) {
        SCOPED_TRACE(body);
        server->forceBody("login", body);
        server->forceSetCookie("login", "SESSION=unused");
        const CallOutcome outcome = login();
        EXPECT_TRUE(outcome.failed);
        EXPECT_EQ(outcome.text, L("JSON parsing error"));
        EXPECT_EQ(outcome.code, 1);
    }
    EXPECT_EQ(ApiTransport::sessionCookie(), before);
}

TEST_F(Transport, FormEncodingKeepsEveryCharacter)
{
    const QString password = QStringLiteral("a+b&c=d %/?#~é中");
    server->clearRequests();
    login();
    ApiRequest::doLogin(
        qApp, "13800138000", password, [](const LoginPackage&) {}, [](const ApiFailure&) {});
    ASSERT_TRUE(waitUntil([&] { return server->requests().size() == 2; }));
    const TrackServer::RecordedRequest post = server->requests().at(1);
    EXPECT_EQ(post.params.value("password"), password);
    // Pairs in ascending key order, everything but unreserved characters percent-encoded.
    EXPECT_EQ(post.rawQueryOrBody,
        "account=13800138000&language=en&method=login&password=a%2Bb%26c%3Dd%20%25%2F%3F%23~"
        "%C3%A9%E4%B8%AD&tiemZones="
            + server->requests().at(0).params.value("tiemZones").toUtf8() + "&ver=1");

    CallOutcome outcome;
    ApiRequest::doVerifyCode(qApp, password, recordSuccess<StringPackage>(outcome), recordFailure(outcome));
    ASSERT_TRUE(waitUntil([&] { return outcome.ended(); }));
    const auto get = server->lastRequest("registerValid");
    EXPECT_EQ(get->params.value("phone"), password);
    EXPECT_EQ(get->rawQueryOrBody, "method=registerValid&phone=a%2Bb%26c%3Dd%20%25%2F%3F%23~%C3%A9%E4%B8%AD&ver=1");
    EXPECT_TRUE(get->contentType.isEmpty());
}

// A 3xx is a transport failure like any other status outside 200 to 299: nothing follows it, so
// neither the form nor the session cookie goes to the address it names, and cookies it sets are
// kept nowhere (there is no cookie jar).
TEST_F(Transport, RedirectsAreTransportFailuresAndNotFollowed)
{
    const QByteArray session = openSession();
    ApiTransport::setSessionCookie(session);
    RawHttpServer redirecting;
    BuiltInSettings::setValue(BuiltInSettings::ServerBaseUrl, redirecting.address());
    server->clearRequests();
    for (const char* status :
        { "301 Moved Permanently", "302 Found", "303 See Other", "307 Temporary Redirect", "308 Permanent Redirect" }) {
        SCOPED_TRACE(status);
        redirecting.setAnswer(QByteArray("HTTP/1.1 ") + status + "\r\nLocation: " + server->baseUrl().toUtf8()
            + "\r\nSet-Cookie: JAR=from-redirect; Path=/\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        const CallOutcome get = getCarList();
        EXPECT_EQ(get.text, L("Abnormal server"));
        EXPECT_EQ(get.code, -1);
        const CallOutcome post = login();
        EXPECT_EQ(post.text, L("Abnormal server"));
        EXPECT_EQ(post.code, -1);
    }
    EXPECT_EQ(redirecting.requests(), 10);
    ASSERT_TRUE(waitForReplies());
    EXPECT_TRUE(server->requests().isEmpty());

    // Back on the tracking server the stored cookie is the only one sent.
    BuiltInSettings::setValue(BuiltInSettings::ServerBaseUrl, server->baseUrl());
    EXPECT_EQ(ApiTransport::sessionCookie(), session);
    EXPECT_TRUE(getCarList().succeeded);
    EXPECT_EQ(server->lastRequest("getCarList")->cookie, session);

    // Nor does a failed reply's Set-Cookie come back through a jar.
    server->forceHttpStatus("getCarList", 500);
    server->forceSetCookie("getCarList", "JAR=from-failure; Path=/");
    EXPECT_EQ(getCarList().code, -1);
    EXPECT_TRUE(getCarList().succeeded);
    EXPECT_EQ(server->lastRequest("getCarList")->cookie, session);
}

// A body over the limit is a transport failure; a body of exactly the limit is read.
TEST_F(Transport, RepliesOverTheLimitAreTransportFailures)
{
    EXPECT_EQ(BuiltInSettings::value(BuiltInSettings::MaxReplyBytes), "16777216");
    ApiTransport::setSessionCookie(openSession());
    const auto padded = [](qsizetype size) {
        const QByteArray head = R"({"code":0,"data":[],"msg":")";
        return head + QByteArray(size - head.size() - 2, 'x') + "\"}";
    };
    EXPECT_TRUE(getCarList().succeeded);

    // The built-in limit: 16 MB.
    server->forceBody("getCarList", padded(16 * 1024 * 1024 + 1));
    CallOutcome over = getCarList();
    EXPECT_EQ(over.text, L("Abnormal server"));
    EXPECT_EQ(over.code, -1);

    // The setting moves it.
    BuiltInSettings::setValue(BuiltInSettings::MaxReplyBytes, "1000");
    server->forceBody("getCarList", padded(1000));
    EXPECT_TRUE(getCarList().succeeded);
    server->forceBody("getCarList", padded(1001));
    over = getCarList();
    EXPECT_EQ(over.text, L("Abnormal server"));
    EXPECT_EQ(over.code, -1);
}

// The vehicle list holds an account's vehicles: 10,000 at most, whatever the record setting allows.
TEST_F(Transport, TheVehicleListHoldsTenThousandVehiclesAtMost)
{
    ApiTransport::setSessionCookie(openSession());
    BuiltInSettings::setValue(BuiltInSettings::MaxReplyRecords, "1000000");
    const auto vehicles = [](int count) {
        QByteArray body = R"({"code":0,"data":[)";
        for (int i = 0; i < count; ++i)
            body += (i ? "," : "") + CostlyReplies::vehicle;
        return body + "]}";
    };
    server->forceBody("getCarList", vehicles(10000));
    std::optional<CarPackage> reply;
    EXPECT_TRUE(getCarList(&reply).succeeded);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->data.size(), 10000);

    server->forceBody("getCarList", vehicles(10001));
    const CallOutcome over = getCarList();
    EXPECT_EQ(over.text, L("Abnormal server"));
    EXPECT_EQ(over.code, -1);
}

// A body without a length is read only up to the limit: the request fails as soon as the limit
// is passed, while the server is still sending, and the connection is dropped.
TEST_F(Transport, AnEndlessBodyFailsAsSoonAsTheLimitIsPassed)
{
    BuiltInSettings::setValue(BuiltInSettings::MaxReplyBytes, "100000");
    RawHttpServer endless;
    endless.setAnswer("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n"
            + QByteArray(R"({"code":0,"msg":")") + QByteArray(100001, 'x'),
        true);
    BuiltInSettings::setValue(BuiltInSettings::ServerBaseUrl, endless.address());
    const CallOutcome outcome = getCarList();
    EXPECT_EQ(outcome.text, L("Abnormal server"));
    EXPECT_EQ(outcome.code, -1);
    EXPECT_TRUE(waitUntil([&] { return endless.clientClosed(); }));
}

using CostlyReplies::peakResidentBytes;
using CostlyReplies::resetPeakResidentBytes;

// A reply under the byte limit whose every few bytes would become a record ("{}" is a vehicle of
// twelve empty members) is refused before it is parsed, as a body over the limit is: the process
// holds the body and little else. The reply passes through this process twice (the server is in
// it too), so its size is allowed for a few times over, far below what parsing it would take.
TEST_F(Transport, AReplyOfCountlessEmptyRecordsFailsWithoutExpanding)
{
    ApiTransport::setSessionCookie(openSession());
    QByteArray body = R"({"code":0,"data":[)";
    while (body.size() < 14 * 1024 * 1024)
        body += "{},";
    body.chop(1);
    body += "]}";
    server->forceBody("getCarList", body);
    if (!resetPeakResidentBytes())
        GTEST_SKIP() << "the peak resident memory cannot be reset here";
    const qint64 before = peakResidentBytes();

    const CallOutcome outcome = getCarList();
    EXPECT_EQ(outcome.text, L("Abnormal server"));
    EXPECT_EQ(outcome.code, -1);
    const qint64 grown = peakResidentBytes() - before;
    EXPECT_LT(grown, 5 * body.size()) << "peak grew by " << grown / (1024 * 1024) << " MB";
}

namespace {

struct CostlyReply
{
    const char* name;
    const char* method;
    QByteArray (*body)();
    bool accepted;
    // Refused on the bytes alone, before the parser builds anything.
    bool refusedUnparsed;
};

void PrintTo(const CostlyReply& reply, std::ostream* out)
{
    *out << reply.name;
}

// Each shape in a process of its own: memory one shape gave back would hide the next one's peak,
// and what earlier tests of a whole run left on the heap would count against it.
class ReplyCost : public Transport, public ::testing::WithParamInterface<CostlyReply>
{
};

constexpr char kPeakChild[] = "AUTOWATCH_PEAK_CHILD";

// Outside the test's own child process: runs the test in one and gives what it gave.
std::optional<ChildRun> runOutsideItsChildProcess()
{
    if (qEnvironmentVariableIsSet(kPeakChild))
        return std::nullopt;
    return runInAChildProcess(currentTestName(), kPeakChild);
}

} // namespace

// Whatever shape a reply under the byte limit has, what it takes beyond carrying its body is
// bounded by the memory setting; one past the bounds is a transport failure, and one that the bytes
// alone show to be past them takes nothing beyond its body. Carrying the body takes it three times
// here (the server's outgoing copy and the client's incoming one, read out), and it is in this
// process already (the server holds it) before the peak is reset.
TEST_P(ReplyCost, AReplyTakesNoMoreThanItsBound)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's red zones and quarantine make the peak no measure of a reply's cost";
#endif
    if (const std::optional<ChildRun> run = runOutsideItsChildProcess()) {
        if (run->skipped)
            GTEST_SKIP() << run->output;
        EXPECT_TRUE(run->passed) << run->output;
        return;
    }
    ApiTransport::setSessionCookie(openSession());
    const QByteArray body = GetParam().body();
    server->forceBody(GetParam().method, body);
    if (!resetPeakResidentBytes())
        GTEST_SKIP() << "the peak resident memory cannot be reset here";
    const qint64 before = peakResidentBytes();

    CallOutcome outcome;
    if (QByteArray(GetParam().method) == "getCarList") {
        ApiRequest::doGetCarList(qApp, userId, recordSuccess<CarPackage>(outcome), recordFailure(outcome));
    } else {
        ApiRequest::doTrackByTime(qApp, "860000000000001", "2024-01-15 00:00:00", "2024-01-15 23:59:59",
            recordSuccess<TrackByTimePackage>(outcome), recordFailure(outcome));
    }
    ASSERT_TRUE(waitUntil([&] { return outcome.ended(); }));
    EXPECT_EQ(outcome.succeeded, GetParam().accepted);
    if (!GetParam().accepted) {
        EXPECT_EQ(outcome.text, L("Abnormal server"));
    }
    const qint64 grown = peakResidentBytes() - before;
    const qint64 beyondCarrying = GetParam().refusedUnparsed ? 8 * 1024 * 1024 : ReplyBounds().memoryBytes;
    EXPECT_LT(grown, 3 * body.size() + beyondCarrying) << "peak grew by " << grown / (1024 * 1024) << " MiB";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReplyCost,
    ::testing::Values(
        // Track points just under the record count, each with its five texts.
        CostlyReply { "Points", "trackByTime",
            [] {
                return CostlyReplies::listOf(
                    R"({"direction":"90","gpsSpeed":"42","gpsTime":"2024-01-15 09:00:00","lat":"22.54",)"
                    R"("lng":"113.9"})");
            },
            false, false },
        // Vehicles past what an account holds, though fewer than the records any reply may hold.
        CostlyReply {
            "Vehicles", "getCarList", [] { return CostlyReplies::listOf(CostlyReplies::vehicle); }, false, true },
        CostlyReply { "Zeros", "trackByTime", [] { return CostlyReplies::listOf("0"); }, false, true },
        CostlyReply { "EmptyLists", "trackByTime", [] { return CostlyReplies::listOf("[]"); }, false, true },
        CostlyReply { "EmptyTexts", "trackByTime", [] { return CostlyReplies::listOf(R"("")"); }, false, true },
        CostlyReply { "OneLongText", "trackByTime", [] { return CostlyReplies::longText(); }, true, false },
        // Parsed just under the bound, with a code written with a fraction, which is read from the
        // reply's text again.
        CostlyReply { "EmptyListsUnderTheBoundCodeWithAFraction", "trackByTime",
            [] { return CostlyReplies::withCode(CostlyReplies::listOf("[]", 7 * 1024 * 1024), "0.0"); }, true, false },
        // Parsed twice: the parser refuses the long numbers until they are quoted.
        CostlyReply { "LongNumbersCodeWithAFraction", "trackByTime",
            [] { return CostlyReplies::withCode(CostlyReplies::listOf("-98765432109876543210"), "0e0"); }, true,
            false }),
    [](const ::testing::TestParamInfo<CostlyReply>& info) { return std::string(info.param.name); });

// Every row of the result-code table as a reply reaches the caller: its text and its code. 405,
// the session expiry, calls no handler and posts the notification instead.
TEST_F(Transport, EveryResultCodeGivesItsText)
{
    const std::pair<int, const char*> table[] = {
        { 200, "Phone number already registered" },
        { 203, "Phone is not registered" },
        { 205, "Verification code sent" },
        { 206, "Fail to send verification code" },
        { 207, "Invalid phone number" },
        { 208, "Invalid verification code" },
        { 213, "Wrong verification code" },
        { 225, "Time out" },
        { 228, "Network connection error and equipment" },
        { 238, "Device cut off" },
        { 2000, "Device doesn't exist" },
        { 2001, "Device bound" },
        { 2002, "IMEI verification failed" },
        { 2003, "Add device failed" },
        { 2004, "Add device failed" },
        { 2005, "No binding record" },
        { 2006, "Fail to acquire vehicle list" },
        { 2007, "Fail to edit vehicle details" },
        { 2008, "Fail to delete vehicle information" },
        { 2009, "Fail to acquire detail vehicle information" },
        { 2010, "Fail to acquire vehicle brand" },
        { 3001, "Alert setting failed" },
        { 3002, "Empty parameters" },
        { 3003, "Fail to aquire alert type" },
        { 3004, "Fail to aquire alert status" },
        { 3005, "Fail to aquire alert list" },
        { 3007, "Fail to aquire alerts" },
        { 3008, "Fail to aquire message list" },
        { 3009, "Fail to aquire unread message numbers" },
        { 3010, "No geo-fence warning setup" },
        { 4000, "No information about the IMEI" },
        { 4001, "IMEI acquire error" },
        { 4002, "Command sending error" },
        { 4003, "Fail to aquire location" },
        { 4004, "Fail to get OBD data of the IMEI" },
        { 4005, "IMEI cannot be empty" },
        { 4006, "Incorrect parameters" },
        { 4007, "Server connection error" },
        { 4008, "Fail to send vehicle brand setting instruction" },
        { 4009, "No executable instruction found" },
        { 4010, "Search command error" },
        { 4011, "Unable to get the latest status, check whether the device is online" },
        { 5001, "Save geo-fence error" },
        { 5002, "Save geo-fence error" },
        { 5003, "Aquire geo-fence data error" },
        { 5004, "Geo-fence query error" },
        { 5005, "Non-existent geo-fence" },
        { 5006, "Empty geo-fence parameters" },
        { 5009, "Geo-fence alert setting failed" },
        { 5010, "Fail to enable/diasble geo-fence alert" },
        { 7000, "Trips query error" },
        { 7001, "Track history query error" },
        { 8001, "Fail to aquire user configuration" },
        { 8002, "Fail to set overall configuration" },
        { 10002, "Sent Wrong" },
        { 12001, "Operation fails" },
        { 12002, "Invalid parameters" },
        { 21001, "Non-existent account" },
        { 21002, "Incorrect password" },
        { 21003, "Incorrect username or password" },
        { -1000, "Not modify the license plate number and the device name" },
    };
    ApiTransport::setSessionCookie(openSession());
    for (const auto& [code, key] : table) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(L(QString::fromLatin1(key)).isEmpty());
        server->forceCode("getCarList", code);
        const CallOutcome outcome = getCarList();
        EXPECT_TRUE(outcome.failed);
        EXPECT_EQ(outcome.text, L(QString::fromLatin1(key)));
        EXPECT_EQ(outcome.code, code);
    }
    EXPECT_EQ(MsgWithCodeBase::StringWithCode(0), L("Success"));

    QObject context;
    int posted = 0;
    NotificationCenter::sharedInstance()->observe("zuvosessionOut", &context, [&](const QVariant&) { ++posted; });
    server->forceCode("getCarList", 405);
    CallOutcome expired;
    ApiRequest::doGetCarList(qApp, userId, recordSuccess<CarPackage>(expired), recordFailure(expired));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(expired.ended());
    EXPECT_EQ(MsgWithCodeBase::StringWithCode(405), L("Session expiration"));
}

TEST(HttpClientForm, EncodesUnreservedOnly)
{
    EXPECT_EQ(HttpClient::formEncode({ { "b", "1" }, { "a", "x y" }, { "A", "-._~!*'()" } }),
        "A=-._~%21%2A%27%28%29&a=x%20y&b=1");
    EXPECT_EQ(HttpClient::formEncode({ { "k", "" } }), "k=");
    EXPECT_EQ(HttpClient::formEncode({}), "");
}

TEST(HttpClientResponse, JoinsRepeatedFieldsWithoutLineBreaks)
{
    const HttpResponse response(
        200, { { "Set-Cookie", "A=1; Path=/\nB=\xFF\r" }, { "set-cookie", "C=3" }, { "X", "y" } });
    EXPECT_EQ(response.header("Set-Cookie"), "A=1; Path=/, B=\xFF, C=3");
    EXPECT_EQ(response.header("x"), "y");
    EXPECT_EQ(response.header("Missing"), "");
}

// Started, the monitor reports a state of the network (the local server answers, so the network
// this machine has is up), and the transport's failure text follows what it reports.
TEST_F(Transport, ReachabilityMonitorReportsAndTheFailureTextFollowsIt)
{
    Reachability* reachability = Reachability::sharedInstance();
    reachability->setState(Reachability::State::Unknown);
    ApiTransport::setSessionCookie(openSession());
    server->forceHttpStatus("getCarList", 500);
    EXPECT_EQ(getCarList().text, L("Abnormal network"));

    reachability->start();
    ASSERT_TRUE(waitUntil([&] { return reachability->state() != Reachability::State::Unknown; }));
    EXPECT_EQ(reachability->state(), Reachability::State::Reachable);
    server->forceHttpStatus("getCarList", 500);
    EXPECT_EQ(getCarList().text, L("Abnormal server"));

    reachability->setState(Reachability::State::Unreachable);
    server->forceHttpStatus("getCarList", 500);
    EXPECT_EQ(getCarList().text, L("Abnormal network"));
}

// With the real secret service behind it, the cookie is read from memory by every request and
// written through without waiting: no event loop turns inside a call or between a reply's cookie
// store and its handler, and the next request carries the new cookie.
TEST_F(Transport, WithTheRealKeychainNoEventLoopTurnsOnTheRequestPath)
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "needs a D-Bus session with an unlocked gnome-keyring (run under dbus-run-session)";
    const QString service = QStringLiteral("autowatch-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    SecureStore::setSharedInstance(std::make_unique<KeychainSecureStore>(service));
    auto* keychain = static_cast<KeychainSecureStore*>(SecureStore::sharedInstance());
    NestingProbe probe;

    ApiTransport::setSessionCookie(QByteArray()); // as the start-up does
    const QByteArray issued = openSession();
    server->forceSetCookie("login", issued);
    CallOutcome listed;
    ApiRequest::doLogin(
        qApp, "13800138000", "123456",
        [&](const LoginPackage&) {
            EXPECT_EQ(ApiTransport::sessionCookie(), issued);
            ApiRequest::doGetCarList(qApp, userId, recordSuccess<CarPackage>(listed), recordFailure(listed));
        },
        [](const ApiFailure&) { ADD_FAILURE() << "login failed"; });
    for (int i = 0; i < 3; ++i)
        poll();
    ASSERT_TRUE(waitUntil([&] { return listed.ended(); }));
    EXPECT_TRUE(listed.succeeded);
    EXPECT_EQ(server->lastRequest("getCarList")->cookie, issued);
    ASSERT_FALSE(keychain->usingMemoryFallback()) << "the secret service did not answer";

    keychain->flush();
    EXPECT_EQ(KeychainSecureStore(service).text("gkecisto"), QString::fromLatin1(issued));
    EXPECT_EQ(probe.deepestLevel(), 0);
    keychain->remove("gkecisto");
}
