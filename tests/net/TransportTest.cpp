// The common road of every call: session cookie, failure texts and codes, session expiry, form
// encoding. Each case talks to the real tracking server.

#include "net/ApiTransport.h"
#include "net/BuiltInSettings.h"
#include "net/MsgWithCodeBase.h"
#include "platform/HttpClient.h"
#include "platform/Localizer.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"

#include "NetTestSupport.h"

#include <QNetworkInformation>
#include <QTcpServer>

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
        ApiRequest::doLogin(qApp, "13800138000", "123456", recordSuccess<LoginPackage>(outcome), recordFailure(outcome));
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
    QString cookieSeenBySuccess;
    ApiRequest::doLogin(
        qApp, "13800138000", "123456",
        [&](const LoginPackage&) {
            outcome.succeeded = true;
            cookieSeenBySuccess = ApiTransport::sessionCookie();
        },
        recordFailure(outcome));
    ASSERT_TRUE(waitUntil([&] { return outcome.ended(); }));
    ASSERT_TRUE(outcome.succeeded);
    EXPECT_EQ(cookieSeenBySuccess, QString::fromLatin1(issued));

    // Sent back raw, not rebuilt by a cookie jar.
    verifyCode();
    EXPECT_EQ(server->lastRequest("registerValid")->cookie, issued);

    // A real session; a success without Set-Cookie leaves it as it is.
    ApiTransport::setSessionCookie(server->loginSession());
    const QString session = ApiTransport::sessionCookie();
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
    EXPECT_EQ(server->lastRequest("getCarList")->cookie, session.toUtf8());

    // Two Set-Cookie fields are kept as one text.
    server->forceSetCookie("login", "A=1; Path=/api");
    server->forceSetCookie("login", "B=2");
    EXPECT_TRUE(login().succeeded);
    EXPECT_EQ(ApiTransport::sessionCookie(), "A=1; Path=/api, B=2");
}

TEST_F(Transport, FailuresGiveTextAndCode)
{
    ApiTransport::setSessionCookie(server->loginSession());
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

TEST_F(Transport, TimeOutIsATransportFailure)
{
    ApiTransport::setSessionCookie(server->loginSession());
    HttpClient::setTransferTimeoutMs(200);
    server->forceDelay("getCarList", 3000);
    const CallOutcome outcome = getCarList();
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.text, L("Abnormal server"));
    EXPECT_EQ(outcome.code, -1);
}

// The network is asked when the failure comes, not when the request leaves.
TEST_F(Transport, ReachabilityIsAskedWhenTheFailureArrives)
{
    ApiTransport::setSessionCookie(server->loginSession());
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

    ApiTransport::setSessionCookie(server->loginSession());
    const QString session = ApiTransport::sessionCookie();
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

// A silent login whose own request, or the vehicle list that it loads next, is refused with 405
// ends in neither handler, so its done never comes: that must not block the next silent login, and
// the given-up login's late done must not end a newer one.
TEST_F(Transport, SilentLoginRefusedWith405DoesNotBlockTheNext)
{
    MsgWithCodeBase::sessionOut(); // whatever an earlier case left running
    QObject context;
    int posted = 0;
    NotificationCenter::sharedInstance()->observe("zuvosessionOut", &context, [&](const QVariant&) { ++posted; });
    std::vector<std::function<void()>> dones;
    MsgWithCodeBase::setSessionExpiredHook([&](std::function<void()> done) {
        dones.push_back(done);
        const auto finish = [done](const auto&...) { done(); };
        ApiRequest::doLogin(
            qApp, "13800138000", "123456",
            [this, finish](const LoginPackage&) { ApiRequest::doGetCarList(qApp, userId, finish, finish); }, finish);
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

    MsgWithCodeBase::StringWithCode(405);
    ASSERT_EQ(dones.size(), 3u);
    EXPECT_TRUE(MsgWithCodeBase::silentLoginRunning());
    dones.front()();
    EXPECT_TRUE(MsgWithCodeBase::silentLoginRunning());
    EXPECT_TRUE(waitUntil([] { return !MsgWithCodeBase::silentLoginRunning(); }));
    EXPECT_EQ(server->requests().count(), 5); // the third login and its vehicle list went through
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

    const QString session = server->loginSession();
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
    QString cookieSeenBySuccess;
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
}

TEST_F(Transport, LoginWithoutUsableUserIsAParsingFailure)
{
    const QString before = ApiTransport::sessionCookie();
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

TEST(HttpClientForm, EncodesUnreservedOnly)
{
    EXPECT_EQ(HttpClient::formEncode({ { "b", "1" }, { "a", "x y" }, { "A", "-._~!*'()" } }),
        "A=-._~%21%2A%27%28%29&a=x%20y&b=1");
    EXPECT_EQ(HttpClient::formEncode({ { "k", "" } }), "k=");
    EXPECT_EQ(HttpClient::formEncode({}), "");
}

TEST(HttpClientResponse, JoinsRepeatedFieldsWithoutLineBreaks)
{
    const HttpResponse response(200, { { "Set-Cookie", "A=1; Path=/\nB=2\r" }, { "set-cookie", "C=3" }, { "X", "y" } });
    EXPECT_EQ(response.header("Set-Cookie"), "A=1; Path=/, B=2, C=3");
    EXPECT_EQ(response.header("x"), "y");
    EXPECT_EQ(response.header("Missing"), "");
}

TEST(ReachabilityMonitor, NotReachableUntilTheFirstReport)
{
    Reachability* reachability = Reachability::sharedInstance();
    EXPECT_EQ(reachability->state(), Reachability::State::Unknown);
    EXPECT_FALSE(reachability->isReachable());
    reachability->start();
    // Whatever backend loads here, a started monitor has an answer or waits for one.
    EXPECT_TRUE(reachability->state() != Reachability::State::Unknown || QNetworkInformation::instance());
}
