// The store's work belongs to the store, its answer to the caller: a caller gone before the reply
// hears nothing, while the list, the settings and the session are still taken from the reply.

#include "LoggedInSession.h"

#include "store/SessionService.h"

#include <functional>
#include <memory>

using CallerContextTest = LoggedInSession;

// Each case runs twice. First the context is destroyed while the request is under way, then it
// stays alive. The pair shows that the silence of the first run comes from the lost context and
// not from a handler that never runs.
TEST_F(CallerContextTest, AGoneCallerHearsNothingWhileTheStoreStillTakesTheReply)
{
    struct Case
    {
        const char* name;
        std::function<void(QObject* context, std::function<void()> heard)> ask;
        // Reads the shared store instead of the handler, because a gone caller leaves no other
        // sign that the reply was processed.
        std::function<bool()> taken;
    };
    const std::vector<Case> cases = {
        { "vehicle list",
            [](QObject* context, std::function<void()> heard) {
                CarListManager::sharedInstance()->refreshCarListSuccess(context, heard, heard);
            },
            [] { return !CarListManager::sharedInstance()->carArray().isEmpty(); } },
        { "settings",
            [](QObject* context, std::function<void()> heard) {
                SettingService::sharedInstance()->refreshSettingSuccess(context, heard, heard);
            },
            [] { return SettingService::sharedInstance()->id().has_value(); } },
        { "login",
            [](QObject* context, std::function<void()> heard) {
                // Both outcomes count as heard, so a failed login would break the silence just as
                // a successful one would.
                SessionService::sharedInstance()->login(context, DemoWorld::demoAccount, DemoWorld::demoPassword, heard,
                    [heard](const ApiFailure&) { heard(); });
            },
            [] {
                return SessionService::sharedInstance()->storedUserName() == DemoWorld::demoAccount
                    && !CarListManager::sharedInstance()->carArray().isEmpty();
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int gone = 0;
        int living = 0;
        auto caller = std::make_unique<QObject>();
        c.ask(caller.get(), [&gone] { ++gone; });
        // The context dies after the request is started and before the test waits for anything.
        caller.reset();
        ASSERT_TRUE(waitUntil(c.taken));
        // The second wait gives a late handler the chance to run before the zero is checked.
        ASSERT_TRUE(waitForReplies());
        EXPECT_EQ(gone, 0);

        QObject stays;
        c.ask(&stays, [&living] { ++living; });
        ASSERT_TRUE(waitUntil([&living] { return living > 0; }));
        ASSERT_TRUE(waitForReplies());
        // Exactly one: a reply must not run both handlers, nor one of them twice.
        EXPECT_EQ(living, 1);
    }
}
