// The silent login of the session service against the tracking server: how it ends when the
// server refuses its own requests, and the limit on silent logins in a row.

#include "support/TestSupport.h"

#include "net/ApiRequest.h"
#include "net/ApiTransport.h"
#include "platform/Localizer.h"
#include "platform/NotificationCenter.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "server/TrackServer.h"
#include "store/SessionService.h"
#include "store/StorageKeys.h"

#include <gtest/gtest.h>

namespace {

struct SilentOutcome
{
    int successes = 0;
    int failures = 0;
    int ended = 0;
    std::optional<ApiFailure> failure;
};

} // namespace

class SessionServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_server = startTrackServer();
        UserDefaults::sharedInstance()->setText(StorageKeys::userName, DemoWorld::demoAccount);
        SecureStore::sharedInstance()->setText(StorageKeys::password, DemoWorld::demoPassword);
        NotificationCenter::sharedInstance()->observe(
            QStringLiteral("zuvosessionOut"), &m_observer, [this](const QVariant&) { ++m_expiries; });
    }

    SilentOutcome silentLogin()
    {
        SilentOutcome outcome;
        SessionService::sharedInstance()->silentLogin([&outcome] { ++outcome.successes; },
            [&outcome](const std::optional<ApiFailure>& failure) {
                ++outcome.failures;
                outcome.failure = failure;
            },
            [&outcome] { ++outcome.ended; });
        EXPECT_TRUE(waitForReplies());
        return outcome;
    }

    int logins() const
    {
        int count = 0;
        for (const TrackServer::RecordedRequest& request : m_server->requests())
            count += request.method == QLatin1String("login") ? 1 : 0;
        return count;
    }

    TrackServer* m_server = nullptr;
    QObject m_observer;
    int m_expiries = 0;
};

// The server refusing the login, or the vehicle list it loads next, as expired runs neither
// handler; the login is over all the same.
TEST_F(SessionServiceTest, ASilentLoginRefusedAsExpiredStillEnds)
{
    for (const char* refused : { "login", "getCarList" }) {
        SCOPED_TRACE(refused);
        const int before = m_expiries;
        m_server->forceCode(QString::fromLatin1(refused), 405);
        const SilentOutcome outcome = silentLogin();
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_EQ(outcome.failures, 0);
        EXPECT_EQ(outcome.ended, 1);
        EXPECT_EQ(m_expiries, before + 1);
    }
    const SilentOutcome outcome = silentLogin();
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.ended, 1);
}

// A server that grants a session and refuses it at once is not asked for ever: after three silent
// logins in a row with no successful request between them the next one fails with the session
// expiry and sends nothing. A successful request breaks the row; a failed one does not.
TEST_F(SessionServiceTest, SilentLoginsGiveUpAfterThreeInARowWithoutASuccessfulRequest)
{
    for (int i = 1; i <= SessionService::MaxSilentLoginsInARow; ++i) {
        const SilentOutcome outcome = silentLogin();
        EXPECT_EQ(outcome.successes, 1) << i;
        EXPECT_EQ(outcome.ended, 1) << i;
    }
    EXPECT_EQ(logins(), 3);

    SilentOutcome refused = silentLogin();
    EXPECT_EQ(refused.successes, 0);
    EXPECT_EQ(refused.failures, 1);
    EXPECT_EQ(refused.ended, 1);
    ASSERT_TRUE(refused.failure.has_value());
    EXPECT_EQ(refused.failure->code, 405);
    EXPECT_EQ(refused.failure->text, L(QStringLiteral("Session expiration")));
    EXPECT_EQ(logins(), 3);

    // A failed request changes nothing.
    m_server->forceCode(QStringLiteral("getCarList"), 2006);
    ApiRequest::doGetCarList(
        qApp, DemoWorld::demoUserId, [](const CarPackage&) {}, [](const ApiFailure&) {});
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(silentLogin().failures, 1);
    EXPECT_EQ(logins(), 3);

    // A successful one starts a new row.
    bool listed = false;
    ApiRequest::doGetCarList(
        qApp, DemoWorld::demoUserId, [&listed](const CarPackage&) { listed = true; }, [](const ApiFailure&) {});
    ASSERT_TRUE(waitForReplies());
    ASSERT_TRUE(listed);
    for (int i = 1; i <= SessionService::MaxSilentLoginsInARow; ++i)
        EXPECT_EQ(silentLogin().successes, 1) << i;
    EXPECT_EQ(logins(), 6);
    EXPECT_EQ(silentLogin().failures, 1);
    EXPECT_EQ(logins(), 6);
}

// Which screen comes first is chosen from the user name and the note that a password is stored,
// without waiting for the secure store; data from before the note asks the store.
TEST(SessionServiceCredentials, StoredCredentialsFollowTheNoteAndFallBackToTheSecureStore)
{
    struct Case
    {
        const char* name;
        bool userName;
        std::optional<bool> noted;
        bool password;
        bool expected;
    };
    const Case cases[] = {
        { "nothing stored", false, std::nullopt, false, false },
        { "name, noted, password", true, true, true, true },
        { "noted but the store lost it: the login finds out", true, true, false, true },
        { "logged out", true, false, true, false },
        { "no name", false, true, true, false },
        { "old data with a password", true, std::nullopt, true, true },
        { "old data without one", true, std::nullopt, false, false },
    };
    for (const Case& c : cases) {
        UserDefaults* defaults = UserDefaults::sharedInstance();
        SecureStore::setSharedInstance(std::make_unique<MemorySecureStore>());
        defaults->remove(StorageKeys::userName);
        defaults->remove(StorageKeys::passwordStored);
        if (c.userName)
            defaults->setText(StorageKeys::userName, QStringLiteral("driver"));
        if (c.noted)
            defaults->setBool(StorageKeys::passwordStored, *c.noted);
        if (c.password)
            SecureStore::sharedInstance()->setText(StorageKeys::password, QStringLiteral("secret"));
        EXPECT_EQ(SessionService::sharedInstance()->hasStoredCredentials(), c.expected) << c.name;
    }
}

TEST_F(SessionServiceTest, LoggingInNotesThePasswordAndLoggingOutClearsTheNote)
{
    bool done = false;
    SessionService::sharedInstance()->login(
        qApp, DemoWorld::demoAccount, DemoWorld::demoPassword, [&done] { done = true; }, [](const ApiFailure&) {});
    ASSERT_TRUE(waitUntil([&done] { return done; }));
    EXPECT_TRUE(UserDefaults::sharedInstance()->boolValue(StorageKeys::passwordStored));
    EXPECT_TRUE(SessionService::sharedInstance()->hasStoredCredentials());
    ASSERT_FALSE(ApiTransport::sessionCookie().isEmpty());

    SessionService::sharedInstance()->logOut();
    EXPECT_TRUE(ApiTransport::sessionCookie().isEmpty());
    EXPECT_FALSE(SecureStore::sharedInstance()->text(QStringLiteral("gkecisto")).has_value()) << "the cookie left the keychain";
    EXPECT_FALSE(UserDefaults::sharedInstance()->boolValue(StorageKeys::passwordStored));
    EXPECT_FALSE(SessionService::sharedInstance()->hasStoredCredentials());
    EXPECT_FALSE(SessionService::sharedInstance()->storedPassword().has_value());
}
