/*
 * Maps each switch row to its storage key and title, and converts between stored texts and switch
 * positions.
 */
#include "commands/SafetyRules.h"

#include "commands/CommandRules.h"
#include "store/StorageKeys.h"

namespace SafetyRules {

QString key(int row)
{
    return row == 0 ? StorageKeys::fortified : StorageKeys::trunk;
}

int position(const std::optional<QString>& value)
{
    // Any non-zero number counts as on: "1" and "2" both give position 1.
    return CommandRules::intValue(value) != 0 ? 1 : 0;
}

QString savedValue(int position)
{
    return position == 1 ? QStringLiteral("1") : QStringLiteral("0");
}

QStringList rowTitles(bool isCar)
{
    return { QStringLiteral("Disarm command"), isCar ? QStringLiteral("Trunk") : QStringLiteral("Off oil power") };
}

} // namespace SafetyRules
