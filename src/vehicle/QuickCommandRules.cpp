/*
 * Turns a tapped quick command into a decision to send an order, ask for the password or refuse.
 * decide() first turns away a vehicle whose online status is 0, then hands over to the rules for a
 * car or for another vehicle. When the answer is AskPassword, the decision's waiting value is what
 * afterPassword() needs later to build the protected order. No state is kept between the two
 * calls, so the vehicle's state has to be passed in again.
 */
#include "vehicle/QuickCommandRules.h"

#include "platform/Localizer.h"
#include "vehicle/StateValues.h"

using StateValues::intValue;

namespace {

using Member = OptionalText CarStateData::*;

// The doors and windows that block arming, in the order they are checked.
const Member armingBlockers[]
    = { &CarStateData::rightfd, &CarStateData::rightfw, &CarStateData::rightrd, &CarStateData::rightrw,
          &CarStateData::leftfd, &CarStateData::leftfw, &CarStateData::leftrd, &CarStateData::leftrw };

// The %S stays in the command text here; the parameter is not inserted but travels beside it in
// the order's value.
const QString relayCommand = QStringLiteral("RELAY,%S#");

CommandOrder dictate(const char* type, const char* value)
{
    return { CommandOrder::Channel::Dictate, QString::fromLatin1(type), QString::fromLatin1(value) };
}

CommandOrder code(const QString& command, const QString& parameter)
{
    return { CommandOrder::Channel::Code, command, parameter };
}

// A Send carries its meaning in the order alone; the empty text and Disarm only fill the fields
// this action does not use.
QuickCommandDecision send(const CommandOrder& order)
{
    return { QuickCommandDecision::Action::Send, order, QString(), ProtectedCommand::Disarm };
}

QuickCommandDecision refuse(const QString& text)
{
    return { QuickCommandDecision::Action::Refuse, CommandOrder(), text, ProtectedCommand::Disarm };
}

// Takes the localisation key, not the finished title, and translates it here.
QuickCommandDecision ask(const char* titleKey, ProtectedCommand waiting)
{
    return { QuickCommandDecision::Action::AskPassword, CommandOrder(), L(QString::fromLatin1(titleKey)), waiting };
}

// A door or window counts as open for arming only when it reads as the integer 1.
bool openForArming(const std::optional<CarStateData>& state)
{
    // Without a state nothing is known to be open, so arming is not held back.
    if (!state)
        return false;
    for (Member member : armingBlockers) {
        // A missing text reads as 0 and "2" as 2, so neither blocks arming, while "1" or " 1"
        // does.
        if (intValue((*state).*member) == 1)
            return true;
    }
    return false;
}

QuickCommandDecision decideForCar(QuickCommand command, const QuickCommandSituation& situation)
{
    switch (command) {
    case QuickCommand::Lock:
        if (openForArming(situation.state))
            return refuse(L(QStringLiteral("Please close windows and doors before arming")));
        return send(dictate("burglarStatus", "1"));
    case QuickCommand::Unlock:
        // Only the exact text "0" skips the password: a missing value or "00" differs from it and
        // leads to the prompt.
        if (situation.fortified == QStringLiteral("0"))
            return send(dictate("burglarStatus", "0"));
        return ask("Enter password", ProtectedCommand::Disarm);
    case QuickCommand::OpenTrunk:
        if (situation.trunk == QStringLiteral("0"))
            return send(dictate("statusTrunk", "1"));
        return ask("Enter password", ProtectedCommand::OpenTrunk);
    case QuickCommand::CloseTrunk:
        return send(dictate("statusTrunk", "0"));
    case QuickCommand::Find:
        return send(dictate("findcar", "0"));
    }
    // Reached only by a value outside the enum, since every named command returns above.
    return refuse(QString());
}

QuickCommandDecision decideForOther(QuickCommand command, const QuickCommandSituation& situation)
{
    switch (command) {
    case QuickCommand::Lock:
        return send(code(QStringLiteral("111#"), QStringLiteral("1")));
    case QuickCommand::Unlock:
        // The leading integer decides here, so "00" counts as 0 as well, unlike in the car's rule.
        if (intValue(situation.fortified) == 0)
            return send(code(QStringLiteral("000#"), QStringLiteral("0")));
        return ask("Unlock - please input password", ProtectedCommand::Disarm);
    case QuickCommand::OpenTrunk:
    case QuickCommand::CloseTrunk: {
        // Opening and closing share one relay order: the parameter follows oilEleStatus, not which
        // of the two was tapped. A status of "0" gives "1" and, if the password is needed, the
        // "Off oil power" title.
        const QString parameter = QuickCommandRules::relayParameter(situation.state);
        if (intValue(situation.trunk) == 0)
            return send(code(relayCommand, parameter));
        return ask(parameter == QStringLiteral("1") ? "Off oil power - please input password"
                                                    : "Open oil power - please input password",
            ProtectedCommand::Relay);
    }
    case QuickCommand::Find:
        return send(code(QStringLiteral("SPKS#"), QStringLiteral("0")));
    }
    return refuse(QString());
}

} // namespace

QuickCommandDecision QuickCommandRules::decide(QuickCommand command, const QuickCommandSituation& situation)
{
    // Checked before the kind of vehicle, so no command gets past it.
    if (situation.onlineStatus == 0)
        return refuse(QStringLiteral("设备不在线"));
    return situation.car ? decideForCar(command, situation) : decideForOther(command, situation);
}

CommandOrder QuickCommandRules::afterPassword(
    ProtectedCommand waiting, bool car, const std::optional<CarStateData>& state)
{
    // decideForCar never leaves Relay waiting and decideForOther never leaves OpenTrunk, so in
    // both branches the last order is the one for Disarm.
    if (car)
        return waiting == ProtectedCommand::OpenTrunk ? dictate("statusTrunk", "1") : dictate("burglarStatus", "0");
    // The parameter is worked out again from the state passed now, not carried over from the
    // prompt.
    if (waiting == ProtectedCommand::Relay)
        return code(relayCommand, relayParameter(state));
    return code(QStringLiteral("000#"), QStringLiteral("0"));
}

QString QuickCommandRules::relayParameter(const std::optional<CarStateData>& state)
{
    // A missing state or status reads as 0 and gives "1"; a status of "1" gives "0".
    const OptionalText oilEle = state ? state->oilEleStatus : std::nullopt;
    return intValue(oilEle) == 0 ? QStringLiteral("1") : QStringLiteral("0");
}
