// A round of calls that a newer round supersedes: cancelling the scope aborts what it sent so far,
// and only that. Against the real tracking server, told to hold back the replies of the calls that
// are to be cancelled.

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

    enum class Reply { Held, Prompt }; // Held: the server keeps it back until the test ends

    void askPosition(QObject* context, CallOutcome& outcome, Reply reply)
    {
        if (reply == Reply::Held)
            server->forceHold("getLocation");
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
    RequestScope scope;
    CallOutcome earlier;
    CallOutcome earlierToo;
    askPosition(scope.context(), earlier, Reply::Held);
    askPosition(scope.context(), earlierToo, Reply::Held);
    ASSERT_EQ(HttpClient::pendingCount(), 2);

    scope.cancel();
    EXPECT_EQ(HttpClient::pendingCount(), 0);
    CallOutcome later;
    askPosition(scope.context(), later, Reply::Prompt);
    ASSERT_TRUE(waitUntil([&] { return later.ended(); }));
    EXPECT_TRUE(later.succeeded);
    EXPECT_FALSE(earlier.ended());
    EXPECT_FALSE(earlierToo.ended());
}

TEST_F(RequestScopeTest, TheHoldersEndAbortsItsCalls)
{
    auto scope = std::make_unique<RequestScope>();
    CallOutcome abandoned;
    askPosition(scope->context(), abandoned, Reply::Held);
    scope.reset();
    EXPECT_EQ(HttpClient::pendingCount(), 0);

    CallOutcome next;
    askPosition(qApp, next, Reply::Prompt);
    ASSERT_TRUE(waitUntil([&] { return next.ended(); }));
    EXPECT_FALSE(abandoned.ended());
}
