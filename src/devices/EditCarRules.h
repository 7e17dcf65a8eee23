#pragma once
// The vehicle form's input checks, in the order the form makes them.

#include <QString>

namespace EditCarRules {

enum class Mode { Add, Edit };

struct Entries
{
    QString plate;
    QString name;
    QString carID;
    QString type;
};

// The localisation key of the first check that fails, or empty when the entries may be sent.
// Lengths count UTF-16 units and nothing is trimmed.
QString refusal(Mode mode, const Entries& entries);
bool isCar(const QString& type);

} // namespace EditCarRules
