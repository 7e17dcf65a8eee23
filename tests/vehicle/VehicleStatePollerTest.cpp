// The vehicle-state poller on its own: its timer, the method by kind, the state a failure leaves,
// and OBD alerts.

#include "HomeFixture.h"

#include "net/NotificationNames.h"
#include "platform/NotificationCenter.h"
#include "store/SOSMessageService.h"

#include <QSignalSpy>

namespace {

using Change = VehicleStatePoller::Change;

// Runs a poller of its own on top of the home fixture, with both signals recorded from before the
// first poll so that no emission is missed. The spies are declared after the poller and so are
// destroyed before it.
class VehicleStatePollerTest : public HomeFixture
{
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        m_poller = std::make_unique<VehicleStatePoller>();
        m_changes = std::make_unique<QSignalSpy>(m_poller.get(), &VehicleStatePoller::stateChanged);
        m_failures = std::make_unique<QSignalSpy>(m_poller.get(), &VehicleStatePoller::pollFailed);
    }

    // Adds up the requests of both kinds, so a check on the number of polls also catches one sent
    // by the wrong method.
    int polls() const
    {
        return requestCount(QStringLiteral("getCarDeviceState")) + requestCount(QStringLiteral("getHeartbeat"));
    }

    // Delivers an alert through the notification centre, as a shared item inside a QVariant. The
    // tests check its effect straight after the call, without moving the clock, so the poller has
    // to handle it synchronously.
    static void postObd(const QString& imei, const QString& status)
    {
        auto item = std::make_shared<AlarmItemData>();
        item->imei = imei;
        item->status = status;
        NotificationCenter::sharedInstance()->post(NotificationNames::updateCarStatusObd, QVariant::fromValue(item));
    }

    std::unique_ptr<VehicleStatePoller> m_poller;
    std::unique_ptr<QSignalSpy> m_changes;
    std::unique_ptr<QSignalSpy> m_failures;
};

} // namespace

// Tells the two ways to begin apart: start leaves the first poll to the timer, resume sends one
// right away.
TEST_F(VehicleStatePollerTest, StartWaitsOneIntervalResumePollsAtOnceAndPauseStops)
{
    chooseDevice(DemoWorld::carImei);
    CarListManager::sharedInstance()->setIsCar(true);
    m_poller->start();
    // 4.9 s is just short of the interval and must bring no request; the 0.1 s that follows
    // completes 5 s and brings exactly one.
    manualClock()->advance(4.9);
    waitForRepliesHandled();
    EXPECT_EQ(polls(), 0);
    manualClock()->advance(0.1);
    waitForRepliesHandled();
    EXPECT_EQ(requestCount(QStringLiteral("getCarDeviceState")), 1);
    ASSERT_EQ(m_changes->count(), 1);
    EXPECT_EQ(m_changes->at(0).at(0).value<Change>(), Change::Poll);
    EXPECT_TRUE(m_poller->currentState().has_value());

    m_poller->pause();
    // A minute would hold twelve intervals, so an unchanged count shows that the timer is really
    // stopped.
    manualClock()->advance(60);
    waitForRepliesHandled();
    EXPECT_EQ(polls(), 1);

    m_poller->resume();
    // Advancing by zero runs only what is already due, so the second poll cannot come from a timer
    // interval.
    manualClock()->advance(0);
    waitForRepliesHandled();
    EXPECT_EQ(polls(), 2);
}

// The kind set on the car list decides the method: with isCar false the poller calls getHeartbeat,
// and it passes both the device and the user.
TEST_F(VehicleStatePollerTest, AnotherVehicleIsAskedForItsHeartbeatAndSetsTheOnlineStatusAsItsInteger)
{
    chooseDevice(DemoWorld::otherImei);
    CarListManager::sharedInstance()->setIsCar(false);
    // "2" is neither of the usual two values, so a reading as a plain yes or no would turn it into
    // something else and fail the last check.
    vehicle(DemoWorld::otherImei).state.insert("onlineStatus", "2");
    m_poller->resume();
    manualClock()->advance(0);
    waitForRepliesHandled();
    const auto request = m_server->lastRequest(QStringLiteral("getHeartbeat"));
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->params.value(QStringLiteral("imei")), DemoWorld::otherImei);
    EXPECT_EQ(request->params.value(QStringLiteral("userId")), DemoWorld::demoUserId);
    EXPECT_TRUE(waitUntil([] { return CarListManager::sharedInstance()->onlineStatus() == 2; }));
}

// A car whose first poll fails, with no earlier state to fall back on, still gets a state: all
// parts closed and the alarm off.
TEST_F(VehicleStatePollerTest, ACarsFailureWithoutStateLeavesTheClosedDisarmedState)
{
    chooseDevice(DemoWorld::carImei);
    CarListManager::sharedInstance()->setIsCar(true);
    // Starts from online, so the 0 expected at the end can only come from the failure.
    CarListManager::sharedInstance()->setOnlineStatus(1);
    m_server->forceHttpStatus(QStringLiteral("getCarDeviceState"), 500);
    m_poller->resume();
    manualClock()->advance(0);
    waitForRepliesHandled();
    ASSERT_EQ(m_failures->count(), 1);
    EXPECT_EQ(m_failures->at(0).at(0).value<ApiFailure>().kind, ApiFailure::Kind::Transport);
    const std::optional<CarStateData>& state = m_poller->currentState();
    ASSERT_TRUE(state.has_value());
    // All twelve of these members must be filled with "0", the arming one included, which the home
    // screen draws as unlocked.
    for (const OptionalText& member :
        { state->burglar, state->engine, state->findcar, state->leftfd, state->leftfw, state->leftrd, state->leftrw,
            state->rightfd, state->rightfw, state->rightrd, state->rightrw, state->trunk })
        EXPECT_EQ(member, QStringLiteral("0"));
    // The online status is left unset in the state itself, while the shared car list is told 0.
    EXPECT_FALSE(state->onlineStatus.has_value());
    EXPECT_EQ(CarListManager::sharedInstance()->onlineStatus(), 0);
}

// For another vehicle the data sent along with an error is used, rather than the closed state a
// car gets.
TEST_F(VehicleStatePollerTest, AnotherVehiclesFailureKeepsTheStateItCarried)
{
    chooseDevice(DemoWorld::otherImei);
    CarListManager::sharedInstance()->setIsCar(false);
    // The reply arrives as a normal response but carries an error code together with data, so it
    // counts as a failure that still has a state to offer.
    m_server->forceBody(QStringLiteral("getHeartbeat"), R"({"code":12002,"msg":"x","data":{"onlineStatus":"1"}})");
    m_poller->resume();
    manualClock()->advance(0);
    waitForRepliesHandled();
    ASSERT_EQ(m_failures->count(), 1);
    EXPECT_EQ(m_failures->at(0).at(0).value<ApiFailure>().code, 12002);
    ASSERT_TRUE(m_poller->currentState().has_value());
    EXPECT_EQ(m_poller->currentState()->onlineStatus, QStringLiteral("1"));
    // An unset value shows that the car's fallback, which would have put "0" here, was not
    // applied.
    EXPECT_FALSE(m_poller->currentState()->burglar.has_value());
    EXPECT_EQ(CarListManager::sharedInstance()->onlineStatus(), 1);
}

// A poll the server leaves unanswered holds one connection and no more: no new poll starts until it
// has ended, at its deadline 20 s after it was sent, and the vehicle list ("Switch") gets through
// meanwhile.
TEST_F(VehicleStatePollerTest, AnUnansweredPollHoldsOneConnectionUntilItsDeadline)
{
    chooseDevice(DemoWorld::carImei);
    CarListManager::sharedInstance()->setIsCar(true);
    // The server takes the request and never answers, so only the client's own deadline can end
    // the poll.
    m_server->forceHold(QStringLiteral("getCarDeviceState"));
    m_poller->resume();
    manualClock()->advance(0);
    // The request has to reach the server before the clock moves on, otherwise the count below
    // could miss it.
    ASSERT_TRUE(waitForRequest(QStringLiteral("getCarDeviceState")));
    // Three intervals of 5 s bring the poll's age to 15 s. Each of them is a moment when a second
    // poll would start if the first did not hold it back.
    for (int tick = 0; tick < 3; ++tick)
        manualClock()->advance(VehicleStatePoller::kPollSeconds);

    bool listed = false;
    // Another call has to complete while the poll is still hanging, which shows that the held
    // connection does not block the rest.
    ApiRequest::doGetCarList(
        qApp, DemoWorld::demoUserId, [&](const CarPackage&) { listed = true; }, [&](const ApiFailure&) {});
    ASSERT_TRUE(waitUntil([&] { return listed; }));
    EXPECT_EQ(polls(), 1);

    // 15 s plus 4.999 s is one millisecond before the deadline; the next 0.001 s reaches the full
    // 20 s and ends the poll as a transport failure.
    manualClock()->advance(4.999);
    EXPECT_EQ(m_failures->count(), 0);
    manualClock()->advance(0.001);
    ASSERT_TRUE(waitUntil([&] { return m_failures->count() == 1; }));
    EXPECT_EQ(m_failures->at(0).at(0).value<ApiFailure>().kind, ApiFailure::Kind::Transport);
    manualClock()->advance(VehicleStatePoller::kPollSeconds);
    waitForRepliesHandled();
    // Polling has resumed after the failure. The check asks for at least two, as it does not
    // settle at which tick the next poll went out.
    EXPECT_GE(polls(), 2);
}

// Alerts edit the state left by the last poll, so a first poll has to succeed before one is
// posted.
TEST_F(VehicleStatePollerTest, AnObdAlertOfTheCurrentDeviceChangesItsStateAndOthersAreIgnored)
{
    chooseDevice(DemoWorld::carImei);
    CarListManager::sharedInstance()->setIsCar(true);
    m_poller->resume();
    manualClock()->advance(0);
    waitForRepliesHandled();
    ASSERT_EQ(m_changes->count(), 1);

    postObd(DemoWorld::otherImei, QStringLiteral("statusLeftRearWindows_1"));
    // An alert for another device neither changes the state nor announces a change, so both the
    // count and the window's value stay as polled.
    EXPECT_EQ(m_changes->count(), 1);
    EXPECT_EQ(m_poller->currentState()->leftrw, QStringLiteral("0"));

    postObd(DemoWorld::carImei, QStringLiteral("statusLeftRearWindows_1"));
    ASSERT_EQ(m_changes->count(), 2);
    // The change is announced with its own kind, so a listener can tell an alert from a poll.
    EXPECT_EQ(m_changes->at(1).at(0).value<Change>(), Change::ObdAlert);
    EXPECT_EQ(m_poller->currentState()->leftrw, QStringLiteral("1"));

    // Unknown statuses and alerts without a device still bring a redraw.
    postObd(QString(), QStringLiteral("statusSomething_1"));
    EXPECT_EQ(m_changes->count(), 3);
    // An empty QVariant holds no alert item at all, unlike the item with an empty device above, so
    // no redraw follows and the count stays at 3.
    NotificationCenter::sharedInstance()->post(NotificationNames::updateCarStatusObd, QVariant());
    EXPECT_EQ(m_changes->count(), 3);
}

// Counts how many of the state's twenty listed members hold a value. The OBD tests use it to show
// that nothing beyond the expected member was touched; a member added to the state must be listed
// here too, or a stray write to it goes unnoticed.
int membersSet(const CarStateData& state)
{
    int set = 0;
    for (const OptionalText& member :
        { state.burglar, state.engine, state.findcar, state.leftfd, state.leftfw, state.leftrd, state.leftrw,
            state.rightfd, state.rightfw, state.rightrd, state.rightrw, state.trunk, state.onlineStatus, state.relay,
            state.defense, state.time, state.accStatus, state.oilEleStatus, state.fortifyStatus, state.autodefence })
        set += member.has_value() ? 1 : 0;
    return set;
}

// Pairs a status text with the member it must set. The pointer to member lets one test body check
// any door or window.
struct ObdCase
{
    const char* status;
    OptionalText CarStateData::*member;
    const char* value;
};

// Failure messages show the status text instead of the struct's bytes.
void PrintTo(const ObdCase& c, std::ostream* os)
{
    *os << c.status;
}

class VehicleStateObdTest : public ::testing::TestWithParam<ObdCase>
{
};

// Starts from a state with nothing set, so a count of one proves that the named member was set and
// all others were left alone.
TEST_P(VehicleStateObdTest, SetsTheNamedDoorOrWindow)
{
    const ObdCase& c = GetParam();
    CarStateData state;
    VehicleStatePoller::applyObdStatus(state, QString::fromLatin1(c.status));
    EXPECT_EQ(state.*c.member, QString::fromLatin1(c.value)) << c.status;
    EXPECT_EQ(membersSet(state), 1);
}

// Four doors and four windows, each with 0 and 1, make sixteen rows. The status text also becomes
// the test's name, so it must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Statuses, VehicleStateObdTest,
    ::testing::Values(ObdCase { "statusLeftFrontDoors_0", &CarStateData::leftfd, "0" },
        ObdCase { "statusLeftFrontDoors_1", &CarStateData::leftfd, "1" },
        ObdCase { "statusLeftFrontWindows_0", &CarStateData::leftfw, "0" },
        ObdCase { "statusLeftFrontWindows_1", &CarStateData::leftfw, "1" },
        ObdCase { "statusLeftRearDoors_0", &CarStateData::leftrd, "0" },
        ObdCase { "statusLeftRearDoors_1", &CarStateData::leftrd, "1" },
        ObdCase { "statusLeftRearWindows_0", &CarStateData::leftrw, "0" },
        ObdCase { "statusLeftRearWindows_1", &CarStateData::leftrw, "1" },
        ObdCase { "statusRightFrontDoors_0", &CarStateData::rightfd, "0" },
        ObdCase { "statusRightFrontDoors_1", &CarStateData::rightfd, "1" },
        ObdCase { "statusRightFrontWindows_0", &CarStateData::rightfw, "0" },
        ObdCase { "statusRightFrontWindows_1", &CarStateData::rightfw, "1" },
        ObdCase { "statusRightRearDoors_0", &CarStateData::rightrd, "0" },
        ObdCase { "statusRightRearDoors_1", &CarStateData::rightrd, "1" },
        ObdCase { "statusRightRearWindows_0", &CarStateData::rightrw, "0" },
        ObdCase { "statusRightRearWindows_1", &CarStateData::rightrw, "1" }),
    [](const ::testing::TestParamInfo<ObdCase>& info) { return std::string(info.param.status); });

// The status must match as a whole and in its exact case. A value other than 0 or 1, a missing
// value, an unknown part or a leading extra character leaves the state empty instead of setting
// something close to it.
TEST(VehicleStateObdStatusTest, OtherTextsChangeNothing)
{
    for (const char* status : { "statusLeftFrontDoors_2", "statusLeftFrontDoors", "statusleftfrontdoors_1", "",
             "statusTrunk_1", "xstatusLeftFrontDoors_1" }) {
        CarStateData state;
        VehicleStatePoller::applyObdStatus(state, QString::fromLatin1(status));
        EXPECT_EQ(membersSet(state), 0) << status;
    }
}
