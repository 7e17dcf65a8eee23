#pragma once
// The rules of the home screen's quick commands: what a tap on the panel sends for the vehicle's
// kind, when the login password is asked first (and under which title), and when the tap is refused.

#include "net/Models.h"

#include <QString>

#include <optional>

enum class QuickCommand { Lock, Unlock, OpenTrunk, CloseTrunk, Find };

// An order as the server takes it: "sendDictate" with a type and a value for a car, "sendCmd" with
// a device command and a parameter for another vehicle.
struct CommandOrder
{
    enum class Channel { Dictate, Code };

    Channel channel = Channel::Dictate;
    QString command;
    QString value;

    bool operator==(const CommandOrder&) const = default;
};

// The commands a password protects; which one waits decides what the confirmed password sends.
enum class ProtectedCommand { Disarm, OpenTrunk, Relay };

struct QuickCommandSituation
{
    bool car = true;
    // CarListManager's online status; only 0 refuses.
    int onlineStatus = 0;
    std::optional<CarStateData> state;
    // A car's come from the server's safety settings, another vehicle's from the user-defaults
    // copies the screen took when it appeared.
    OptionalText fortified;
    OptionalText trunk;
};

struct QuickCommandDecision
{
    enum class Action { Send, AskPassword, Refuse };

    Action action = Action::Refuse;
    // Send: the order.
    CommandOrder order;
    // AskPassword: the prompt's title; Refuse: the toast.
    QString text;
    // AskPassword: what the right password sends.
    ProtectedCommand waiting = ProtectedCommand::Disarm;
};

class QuickCommandRules
{
public:
    static QuickCommandDecision decide(QuickCommand command, const QuickCommandSituation& situation);
    // The order a confirmed password sends, read from the state of that moment.
    static CommandOrder afterPassword(ProtectedCommand waiting, bool car, const std::optional<CarStateData>& state);
    // "1" cuts oil and power when they are on, "0" restores them.
    static QString relayParameter(const std::optional<CarStateData>& state);
};
