// A round of calls that a newer round supersedes: cancelling the scope aborts what it sent so far,
// and only that. Against the real tracking server, which holds the position replies back.

#include "net/RequestScope.h"
#include "net/ApiTransport.h"
#include "platform/HttpClient.h"

#include "NetTestSupport.h"

#include <memory>

namespace {

const QString imei = DemoWorld::carImei;

class RequestScopeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = startTrackServer();
        ApiTransport::setSessionCookie(server->loginSession().toLatin1());
    }

    void askPosition(QObject* context, CallOutcome& outcome)
    {
        const qsizetype before = server->requests().size();
        ApiRequest::doGetLocationUserId(
            context, DemoWorld::demoUserId, imei, recordSuccess<CarLocationPackage>(outcome), recordFailure(outcome));
        nextRequest(server, before);
    }

    TrackServer* server = nullptr;
};

} // namespace

TEST_F(RequestScopeTest, CancellingAbortsTheEarlierRoundAndLeavesTheNextOne)
{
    server->forceDelay("getLocation", 300);
    RequestScope scope;
    CallOutcome earlier;
    CallOutcome earlierToo;
    askPosition(scope.context(), earlier);
    askPosition(scope.context(), earlierToo);
    ASSERT_EQ(HttpClient::pendingCount(), 2);

    scope.cancel();
    EXPECT_EQ(HttpClient::pendingCount(), 0);
    CallOutcome later;
    askPosition(scope.context(), later);
    ASSERT_TRUE(waitUntil([&] { return later.ended(); }));
    EXPECT_TRUE(later.succeeded);
    EXPECT_FALSE(earlier.ended());
    EXPECT_FALSE(earlierToo.ended());
}

TEST_F(RequestScopeTest, TheHoldersEndAbortsItsCalls)
{
    server->forceDelay("getLocation", 300);
    auto scope = std::make_unique<RequestScope>();
    CallOutcome abandoned;
    askPosition(scope->context(), abandoned);
    scope.reset();
    EXPECT_EQ(HttpClient::pendingCount(), 0);

    server->forceDelay("getLocation", 0);
    CallOutcome next;
    askPosition(qApp, next);
    ASSERT_TRUE(waitUntil([&] { return next.ended(); }));
    EXPECT_FALSE(abandoned.ended());
}
