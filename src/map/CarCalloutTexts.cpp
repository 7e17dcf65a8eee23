/*
 * Builds the lines of a car's callout, translating captions and states and keeping two leading
 * spaces on each.
 */
#include "map/CarCalloutTexts.h"

#include "platform/Localizer.h"
#include "vehicle/StateValues.h"

namespace CarCalloutTexts {

namespace {

QString captioned(const QString& captionKey, const QString& value)
{
    // Both strings go in with one arg call, so a percent sequence within the caption or value is
    // not taken for a placeholder.
    return QStringLiteral("  %1:  %2").arg(L(captionKey), value);
}

} // namespace

CarCalloutLines lines(const CarLocationData& data, const QString& nameFallback, const QString& stateCaptionKey)
{
    // A missing plate and an empty one both lead to nameFallback.
    const QString plate = data.plateNum.value_or(QString());
    const bool online = StateValues::intValue(data.status) != 0;
    const bool accOn = StateValues::intValue(data.acc) != 0;
    return CarCalloutLines {
        QStringLiteral("  ") + (plate.isEmpty() ? nameFallback : plate),
        captioned(stateCaptionKey, L(online ? QStringLiteral("Online") : QStringLiteral("Offline"))),
        QStringLiteral("  ACC:  ") + L(accOn ? QStringLiteral("ON") : QStringLiteral("OFF")),
        captioned(QStringLiteral("Time"), data.time.value_or(QString())),
        addressLine(data.addres.value_or(QString())),
    };
}

QString addressLine(const QString& address)
{
    return captioned(QStringLiteral("Address"), address);
}

} // namespace CarCalloutTexts
