#pragma once
// The vehicle detail's seven rows: titles, values and the address rule.

#include "net/Models.h"

#include <QStringList>

namespace CarDetailRows {

// Localised titles, "ACC" as it stands.
QStringList titles();
// A geocoded address fills the position's address only when that is missing or empty.
void applyAddressRule(CarLocationData& position, const std::optional<QString>& geoAddress);
QStringList values(const CarDetailData& detail, const CarLocationData& position, const QString& currentImei);

} // namespace CarDetailRows
