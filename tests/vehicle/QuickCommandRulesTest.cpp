// The quick-command rules as a table: command, kind, state and safety settings in; what is sent,
// asked or refused out.

#include "vehicle/QuickCommandRules.h"
#include "platform/Localizer.h"

#include <gtest/gtest.h>

namespace {

using Action = QuickCommandDecision::Action;
using Channel = CommandOrder::Channel;

// The fields from command to trunk go into decide(), and the ones after them say what must come
// back. The builders below fill the fields that a row's action does not use with placeholders,
// which the test never compares.
struct RuleCase
{
    // Becomes the suffix of the generated test's name, so it must be unique in the table and made
    // of letters, digits or underscores, as GoogleTest demands.
    const char* name;
    QuickCommand command;
    bool car;
    int onlineStatus;
    // std::nullopt is no state at all, which is a different input from a CarStateData with its
    // members missing. The arming rows cover both, and both must send.
    std::optional<CarStateData> state;
    // The two protection settings: fortified decides whether the Unlock rows ask for a password,
    // trunk does the same for the trunk and relay rows.
    OptionalText fortified;
    OptionalText trunk;
    Action action;
    CommandOrder order; // Send
    QString text; // AskPassword: title; Refuse: toast
    ProtectedCommand waiting; // AskPassword
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RuleCase. A failure then shows the row's name instead of the struct's raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.name;
}

// Builds a state from pairs of member pointer and text. Members not listed stay missing: state({ {
// &CarStateData::leftrw, "1" } }) fills leftrw and nothing else.
CarStateData state(std::initializer_list<std::pair<OptionalText CarStateData::*, const char*>> members)
{
    CarStateData data;
    for (const auto& [member, value] : members)
        data.*member = QString::fromLatin1(value);
    return data;
}

// The order expected for a vehicle with the car flag set: a type and a value on the Dictate
// channel.
CommandOrder dictate(const char* type, const char* value)
{
    return { Channel::Dictate, QString::fromLatin1(type), QString::fromLatin1(value) };
}

// The counterpart for vehicles without the car flag: a command and its parameter on the Code
// channel. "%S" in a command is compared literally, as it is not filled in here.
CommandOrder code(const char* command, const char* parameter)
{
    return { Channel::Code, QString::fromLatin1(command), QString::fromLatin1(parameter) };
}

// A missing setting, which is not the same as "0": with it a car's Unlock asks for the password,
// while another vehicle's Unlock is sent.
const OptionalText none;
const OptionalText zero = QStringLiteral("0");
const OptionalText one = QStringLiteral("1");

// Online status is fixed at 1. The empty text and Disarm at the end are placeholders, since a Send
// decision is checked by its order alone.
RuleCase sends(const char* name, QuickCommand command, bool car, std::optional<CarStateData> data,
    OptionalText fortified, OptionalText trunk, CommandOrder order)
{
    return { name, command, car, 1, std::move(data), fortified, trunk, Action::Send, order, QString(),
        ProtectedCommand::Disarm };
}

// Takes the key of the title and localizes it while the table is being built, so decide() must
// later run under the same language for the texts to match.
RuleCase asks(const char* name, QuickCommand command, bool car, std::optional<CarStateData> data,
    OptionalText fortified, OptionalText trunk, const char* titleKey, ProtectedCommand waiting)
{
    return { name, command, car, 1, std::move(data), fortified, trunk, Action::AskPassword, CommandOrder(),
        L(QString::fromLatin1(titleKey)), waiting };
}

// Both settings are "0", so no password rule can be behind the outcome. The text comes in ready to
// compare because the offline toast is a literal, while the arming toast goes through L().
RuleCase refuses(const char* name, QuickCommand command, bool car, int onlineStatus, std::optional<CarStateData> data,
    const QString& text)
{
    return { name, command, car, onlineStatus, std::move(data), zero, zero, Action::Refuse, CommandOrder(), text,
        ProtectedCommand::Disarm };
}

class QuickCommandRulesTest : public ::testing::TestWithParam<RuleCase>
{
};

} // namespace

TEST_P(QuickCommandRulesTest, DecidesWhatATapDoes)
{
    const RuleCase& c = GetParam();
    // Filled by position. fortified and trunk have the same type, so swapping them would still
    // compile and would test the wrong setting.
    QuickCommandSituation situation { c.car, c.onlineStatus, c.state, c.fortified, c.trunk };
    const QuickCommandDecision decision = QuickCommandRules::decide(c.command, situation);
    // Fatal on purpose: the checks below pick the fields to compare by the expected action, and
    // these mean nothing if another action came back.
    ASSERT_EQ(decision.action, c.action);
    if (c.action == Action::Send) {
        EXPECT_EQ(decision.order, c.order);
    } else {
        // One field serves two actions: the title of the password prompt and the toast of a
        // refusal.
        EXPECT_EQ(decision.text, c.text);
    }
    if (c.action == Action::AskPassword) {
        EXPECT_EQ(decision.waiting, c.waiting);
    }
}

// Rows come in pairs around a limit. For a car, leftrw "1" blocks arming but "2" does not, and
// rightfd " 1x" still counts as open, so the leading space and trailing letter don't hide the 1.
// Other vehicles arm even with a door open. A fortified setting of "x" reads as unprotected for
// them, while a trunk setting of "2" is enough to ask. The relay parameter is the opposite of
// oilEleStatus: "0" sends "1", "1" sends "0", and a missing state sends "1".
INSTANTIATE_TEST_SUITE_P(Rules, QuickCommandRulesTest,
    ::testing::Values(
        refuses("OfflineCarRefuses", QuickCommand::Find, true, 0, std::nullopt, QStringLiteral("设备不在线")),
        refuses("OfflineOtherRefuses", QuickCommand::Lock, false, 0, std::nullopt, QStringLiteral("设备不在线")),
        sends(
            "OnlineStatusTwoIsNotOffline", QuickCommand::Find, true, std::nullopt, zero, zero, dictate("findcar", "0")),
        refuses("CarArmingWithAnOpenWindow", QuickCommand::Lock, true, 1, state({ { &CarStateData::leftrw, "1" } }),
            L(QStringLiteral("Please close windows and doors before arming"))),
        refuses("CarArmingWithAnOpenDoor", QuickCommand::Lock, true, 1, state({ { &CarStateData::rightfd, " 1x" } }),
            L(QStringLiteral("Please close windows and doors before arming"))),
        sends("CarArmingWithAWindowOfTwo", QuickCommand::Lock, true, state({ { &CarStateData::leftrw, "2" } }), zero,
            zero, dictate("burglarStatus", "1")),
        sends("CarArmingWithMissingMembers", QuickCommand::Lock, true, CarStateData(), zero, zero,
            dictate("burglarStatus", "1")),
        sends(
            "CarArmingWithoutState", QuickCommand::Lock, true, std::nullopt, zero, zero, dictate("burglarStatus", "1")),
        sends(
            "CarDisarmUnprotected", QuickCommand::Unlock, true, std::nullopt, zero, one, dictate("burglarStatus", "0")),
        asks("CarDisarmProtected", QuickCommand::Unlock, true, std::nullopt, one, zero, "Enter password",
            ProtectedCommand::Disarm),
        asks("CarDisarmSettingMissing", QuickCommand::Unlock, true, std::nullopt, none, zero, "Enter password",
            ProtectedCommand::Disarm),
        sends("CarOpenTrunkUnprotected", QuickCommand::OpenTrunk, true, std::nullopt, one, zero,
            dictate("statusTrunk", "1")),
        asks("CarOpenTrunkProtected", QuickCommand::OpenTrunk, true, std::nullopt, zero, one, "Enter password",
            ProtectedCommand::OpenTrunk),
        asks("CarOpenTrunkSettingMissing", QuickCommand::OpenTrunk, true, std::nullopt, zero, none, "Enter password",
            ProtectedCommand::OpenTrunk),
        sends("CarCloseTrunkNeverAsks", QuickCommand::CloseTrunk, true, std::nullopt, one, one,
            dictate("statusTrunk", "0")),
        sends("CarFind", QuickCommand::Find, true, std::nullopt, one, one, dictate("findcar", "0")),
        sends("OtherArmsWithOpenDoors", QuickCommand::Lock, false, state({ { &CarStateData::leftfd, "1" } }), one, one,
            code("111#", "1")),
        sends("OtherDisarmSettingMissing", QuickCommand::Unlock, false, std::nullopt, none, one, code("000#", "0")),
        sends("OtherDisarmSettingNotANumber", QuickCommand::Unlock, false, std::nullopt, QStringLiteral("x"), one,
            code("000#", "0")),
        asks("OtherDisarmProtected", QuickCommand::Unlock, false, std::nullopt, one, zero,
            "Unlock - please input password", ProtectedCommand::Disarm),
        sends("OtherCutsPowerThatIsOn", QuickCommand::OpenTrunk, false, state({ { &CarStateData::oilEleStatus, "0" } }),
            one, zero, code("RELAY,%S#", "1")),
        sends("OtherRestoresPowerThatIsCut", QuickCommand::CloseTrunk, false,
            state({ { &CarStateData::oilEleStatus, "1" } }), one, none, code("RELAY,%S#", "0")),
        sends("OtherRelayWithoutStateCuts", QuickCommand::OpenTrunk, false, std::nullopt, one, zero,
            code("RELAY,%S#", "1")),
        asks("OtherCutProtected", QuickCommand::OpenTrunk, false, state({ { &CarStateData::oilEleStatus, "0" } }), zero,
            one, "Off oil power - please input password", ProtectedCommand::Relay),
        asks("OtherRestoreProtected", QuickCommand::CloseTrunk, false, state({ { &CarStateData::oilEleStatus, "1" } }),
            zero, QStringLiteral("2"), "Open oil power - please input password", ProtectedCommand::Relay),
        sends("OtherFind", QuickCommand::Find, false, std::nullopt, one, one, code("SPKS#", "0"))),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// A command held back by the password prompt and the order it must become. There are no protection
// settings here, because afterPassword() doesn't take them: the question has been answered by
// then.
struct WaitingCase
{
    const char* name;
    ProtectedCommand waiting;
    bool car;
    // Matters to the Relay rows, which derive their parameter from it. The trunk and disarm rows
    // pass std::nullopt and still get a complete order.
    std::optional<CarStateData> state;
    CommandOrder order;
};

void PrintTo(const WaitingCase& c, std::ostream* os)
{
    *os << c.name;
}

// A fixture of its own, since a parameterized suite has one parameter type and these rows are not
// RuleCase.
class QuickCommandAfterPasswordTest : public ::testing::TestWithParam<WaitingCase>
{
};

// The relay's parameter is read when the password is confirmed, not when it was asked.
TEST_P(QuickCommandAfterPasswordTest, SendsTheWaitingCommand)
{
    const WaitingCase& c = GetParam();
    EXPECT_EQ(QuickCommandRules::afterPassword(c.waiting, c.car, c.state), c.order);
}

// The confirmed orders equal those sent without protection, for example statusTrunk "1" for a
// car's trunk. With oilEleStatus "1" the relay gets "0", and with "0" it gets "1".
INSTANTIATE_TEST_SUITE_P(Waiting, QuickCommandAfterPasswordTest,
    ::testing::Values(
        WaitingCase { "CarTrunk", ProtectedCommand::OpenTrunk, true, std::nullopt, dictate("statusTrunk", "1") },
        WaitingCase { "CarDisarm", ProtectedCommand::Disarm, true, std::nullopt, dictate("burglarStatus", "0") },
        WaitingCase { "OtherDisarm", ProtectedCommand::Disarm, false, std::nullopt, code("000#", "0") },
        WaitingCase { "OtherRelayRestores", ProtectedCommand::Relay, false,
            state({ { &CarStateData::oilEleStatus, "1" } }), code("RELAY,%S#", "0") },
        WaitingCase { "OtherRelayCuts", ProtectedCommand::Relay, false, state({ { &CarStateData::oilEleStatus, "0" } }),
            code("RELAY,%S#", "1") }),
    [](const ::testing::TestParamInfo<WaitingCase>& info) { return std::string(info.param.name); });
