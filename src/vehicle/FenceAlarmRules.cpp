/*
 * Converts between the server's status text and the two positions of the alert switch.
 */
#include "vehicle/FenceAlarmRules.h"

#include "vehicle/StateValues.h"

namespace FenceAlarmRules {

int switchPosition(const OptionalText& status)
{
    return StateValues::intValue(status) != 0 ? 1 : 0;
}

QString enableValue(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace FenceAlarmRules
