/*
 * Checks the form's entries one after another and returns the message key of the first failure,
 * asking for a brand only when a car is added and for a name only when editing.
 */
#include "devices/EditCarRules.h"

namespace EditCarRules {

namespace {
// Inclusive: 15 units pass, 16 are refused.
constexpr int kLongestText = 15;
}

bool isCar(const QString& type)
{
    // An empty type counts as a car.
    return type != QStringLiteral("mtc");
}

QString refusal(Mode mode, const Entries& entries)
{
    if (entries.plate.size() > kLongestText || entries.name.size() > kLongestText)
        return QStringLiteral("The license plate number or the device name should be less than 15");
    if (entries.plate.isEmpty())
        return QStringLiteral("Please enter plate No");
    // Adding ends here, so an empty name is accepted in that mode.
    if (mode == Mode::Add)
        return isCar(entries.type) && entries.carID.isEmpty() ? QStringLiteral("Please enter brand") : QString();
    if (entries.name.isEmpty())
        return QStringLiteral("DeviceName cannot be empty");
    return QString();
}

} // namespace EditCarRules
