#pragma once
// Reads a quick command's success: the result text the indicator shows and what changes on the
// screen, from the order sent and, for another vehicle, the device's answer.

#include "vehicle/QuickCommandRules.h"

#include <QString>

#include <optional>

struct CommandEffect
{
    // Shown with the success image.
    QString text;
    // A car's lock badge, another vehicle's armed badge; unset: unchanged.
    std::optional<bool> armed;
    // A car's trunk as it now stands ("0" closed); unset: unchanged.
    OptionalText trunk;
    // Another vehicle's relay: oil and power cut; unset: unchanged. Set, the close button hides.
    std::optional<bool> powerCut;

    bool operator==(const CommandEffect&) const = default;
};

class CommandAnswer
{
public:
    // answer: the device's answer to a "sendCmd" order (the reply's data.cmd); a car's order has none.
    static CommandEffect read(const CommandOrder& order, const QString& answer = QString());
};
