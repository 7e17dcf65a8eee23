#pragma once
// The geo-fence alert switch's reading of the server: the position a status reply gives and the
// "enable" value a position sends.

#include "net/Models.h"

namespace FenceAlarmRules {

// 1 (right, alerts on) when the status reads as a non-zero integer, else 0.
int switchPosition(const OptionalText& status);
// "1" for on, "0" for off.
QString enableValue(bool on);

} // namespace FenceAlarmRules
