/*
 * Supplies the titles and values of the detail table as two lists of seven in the same order, and
 * settles which address is shown; a row added to one list needs its partner in the other.
 */
#include "devices/CarDetailRows.h"

#include "net/TextLimits.h"
#include "platform/Localizer.h"

namespace CarDetailRows {

namespace {
// Missing, empty or non-numeric text converts to 0 and reads as off; any other number, such as
// "2", reads as on.
bool readsOn(const OptionalText& text)
{
    return text.value_or(QString()).toInt() != 0;
}
} // namespace

QStringList titles()
{
    return { L(QStringLiteral("Target name")), L(QStringLiteral("Plate No")), L(QStringLiteral("status")),
        QStringLiteral("ACC"), L(QStringLiteral("Time")), L(QStringLiteral("Address")), L(QStringLiteral("IMEI")) };
}

void applyAddressRule(CarLocationData& position, const std::optional<QString>& geoAddress)
{
    if (geoAddress && position.addres.value_or(QString()).isEmpty())
        position.addres = geoAddress;
}

QStringList values(const CarDetailData& detail, const CarLocationData& position, const QString& currentImei)
{
    return { detail.deviceName.value_or(QString()), detail.plateNum.value_or(QString()),
        L(readsOn(position.status) ? QStringLiteral("Online") : QStringLiteral("Offline")),
        L(readsOn(position.acc) ? QStringLiteral("ON") : QStringLiteral("OFF")), position.time.value_or(QString()),
        position.addres.value_or(QString()), TextLimits::cut(currentImei, TextLimits::label) };
}

} // namespace CarDetailRows
