// Reading a quick command's success: the result text and what changes on the screen, by the order
// sent and the device's answer.

#include "vehicle/CommandAnswer.h"
#include "platform/Localizer.h"

#include <gtest/gtest.h>

namespace {

// One success to read: the order sent, the device's answer, and the text and changes expected. An
// empty optional means that the answer says nothing about that state, which differs from false or
// "0", where the state is switched off.
struct AnswerCase
{
    // Also becomes part of the test's name through the generator at the end, so it has to be
    // unique and made of letters and digits only.
    const char* name;
    CommandOrder order;
    QString answer;
    QString text;
    std::optional<bool> armed;
    OptionalText trunk;
    std::optional<bool> powerCut;
};

// GoogleTest finds this through argument-dependent lookup and prints the case's name in failure
// messages. It must stay in the namespace of AnswerCase, or the lookup misses it.
void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

// Builds an order for the Dictate channel; the rows using it leave the device's answer empty, so
// their effect comes from the order's type and value alone.
CommandOrder dictate(const char* type, const char* value)
{
    return { CommandOrder::Channel::Dictate, QString::fromLatin1(type), QString::fromLatin1(value) };
}

// Builds an order for the Code channel, where the device's answer can turn a sent command into a
// refused or invalid one.
CommandOrder code(const char* command, const char* parameter)
{
    return { CommandOrder::Channel::Code, QString::fromLatin1(command), QString::fromLatin1(parameter) };
}

QString sentText()
{
    return L(QStringLiteral("Command sent successfully"));
}

QString refusedText()
{
    return L(QStringLiteral("Terminal in automatic arming mode, this instruction is not executed!"));
}

// Given to disarming and find, where it yields the refusal text, and to a relay order, where it
// must make no difference.
const QString autoArming = QStringLiteral("终端处于自动设防模式，本指令不执行！");

class CommandAnswerTest : public ::testing::TestWithParam<AnswerCase>
{
};

} // namespace

TEST_P(CommandAnswerTest, ReadsTheSuccess)
{
    const AnswerCase& c = GetParam();
    // All four parts of the effect are compared in every case, so a change reported for the wrong
    // state fails as well as a missing one.
    const CommandEffect effect = CommandAnswer::read(c.order, c.answer);
    EXPECT_EQ(effect.text, c.text);
    EXPECT_EQ(effect.armed, c.armed);
    EXPECT_EQ(effect.trunk, c.trunk);
    EXPECT_EQ(effect.powerCut, c.powerCut);
}

// For arming, disarming and find by code, a refused or invalid answer changes the text and leaves
// every state empty. The relay rows pass the same bad answers and still expect the sent text, with
// the power cut taken from the parameter: "1" gives true and "0" gives false.
INSTANTIATE_TEST_SUITE_P(Answers, CommandAnswerTest,
    ::testing::Values(AnswerCase { "CarArms", dictate("burglarStatus", "1"), {}, sentText(), true, {}, {} },
        AnswerCase { "CarDisarms", dictate("burglarStatus", "0"), {}, sentText(), false, {}, {} },
        AnswerCase { "CarOpensTheTrunk", dictate("statusTrunk", "1"), {}, sentText(), {}, QStringLiteral("1"), {} },
        AnswerCase { "CarClosesTheTrunk", dictate("statusTrunk", "0"), {}, sentText(), {}, QStringLiteral("0"), {} },
        AnswerCase { "CarFindChangesNothing", dictate("findcar", "0"), {}, sentText(), {}, {}, {} },
        AnswerCase { "OtherArms", code("111#", "1"), QStringLiteral("OK"), sentText(), true, {}, {} },
        AnswerCase { "OtherDisarms", code("000#", "0"), QString(), sentText(), false, {}, {} },
        AnswerCase { "OtherFindLeavesTheBadge", code("SPKS#", "0"), QStringLiteral("OK"), sentText(), {}, {}, {} },
        AnswerCase { "AutomaticArmingRefusesDisarming", code("000#", "0"), autoArming, refusedText(), {}, {}, {} },
        AnswerCase { "AutomaticArmingRefusesFind", code("SPKS#", "0"), autoArming, refusedText(), {}, {}, {} },
        AnswerCase { "InvalidArming", code("111#", "1"), QStringLiteral("invalid command!"), QStringLiteral("无效指令"),
            {}, {}, {} },
        AnswerCase { "InvalidFind", code("SPKS#", "0"), QStringLiteral("invalid command!"), QStringLiteral("无效指令"),
            {}, {}, {} },
        AnswerCase { "RelayCutIgnoresTheAnswer", code("RELAY,%S#", "1"), QStringLiteral("invalid command!"), sentText(),
            {}, {}, true },
        AnswerCase { "RelayRestores", code("RELAY,%S#", "0"), autoArming, sentText(), {}, {}, false }),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });
