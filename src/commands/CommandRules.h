#pragma once
// What the command list and the command screen decide from a listed command, and the values that a
// send writes into the command history. The history screen reads these values back, so they are a
// contract with it.

#include "net/ApiFailure.h"
#include "net/Models.h"
#include "store/SendCmdData.h"

#include <QString>

#include <optional>

namespace CommandRules {

// The integer a server text starts with: leading blanks, a sign, digits; a text without leading
// digits (or none at all) reads as 0, and one out of range reads as the nearest int.
int intValue(const std::optional<QString>& text);

// A non-zero isUsePwd asks for the login password before the command screen opens.
bool asksPassword(const CommanListData& command);
// A non-zero param lets the user type the parameter.
bool takesParameter(const CommanListData& command);
// Only a param of exactly 1 requires one: 2 and more make the field editable but accept it empty.
bool refusesParameter(const CommanListData& command, const QString& parameter);

// The history names the vehicle by its plate number, or by its IMEI when it has none.
QString historyCarName(const CarData& car);
// The result code as the history keeps it: the codes the history explains keep their own digits,
// every other code (the transport's -1 among them) becomes "-1".
QString getErrorCode(int code);

// The record as a send writes it, before the request leaves.
SendCmdData sendingRecord(const CommanListData& command, const CarData& car, const QString& temp);

// The state a send ends in: "0" with the device's answer, or "2" with the code text.
struct Outcome
{
    QString msg;
    QString why;
    std::optional<QString> results;
};
Outcome successOutcome(const std::optional<QString>& answer);
Outcome failureOutcome(int code);

// The tip over a command list that did not load: a dropped connection says so; any answer of the
// server's that carries no list means the device offers no commands.
QString listFailureTip(const ApiFailure& failure);

// What a failed command's box says: the failure's text; without one, the history's sentence for a
// code it explains, in the interface's language, else a generic text with the code.
QString failureText(const ApiFailure& failure, const QString& commandName);

} // namespace CommandRules
