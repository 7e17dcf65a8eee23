#pragma once
// The two safety switches: which setting each stands for, how a stored value places it and what a
// position saves, and the row titles by the kind of vehicle.

#include <QString>
#include <QStringList>

#include <optional>

namespace SafetyRules {

// Row 0 asks before disarming ("fortified"), row 1 before the trunk or relay command ("trunk").
inline constexpr int kRowCount = 2;
QString key(int row);

// Position 1 (right: the password is asked for) for a value that reads as a non-zero number.
int position(const std::optional<QString>& value);
// "1" for position 1, "0" for position 0.
QString savedValue(int position);

// Localisation keys of the row titles.
QStringList rowTitles(bool isCar);

} // namespace SafetyRules
