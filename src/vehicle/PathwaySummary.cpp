/*
 * Turns one trip into finished, localised texts: the event values are passed on as the trip holds
 * them, and the measured values get a caption and a unit.
 */
#include "vehicle/PathwaySummary.h"

#include "platform/Localizer.h"

namespace {

QString captioned(const char* caption, const QString& value)
{
    // The caption is the localisation key and must be Latin-1; the value is appended untranslated.
    return L(QString::fromLatin1(caption)) + QStringLiteral(":  ") + value;
}

// Seconds as the text reads in single precision; text that is not a number reads as 0.
float secondsOf(const QString& text)
{
    bool ok = false;
    const float seconds = text.trimmed().toFloat(&ok);
    return ok ? seconds : 0.0f;
}

} // namespace

PathwaySummary PathwaySummary::fromSegment(const SegmentByTimeData& trip)
{
    PathwaySummary summary;
    summary.f_speedUp = L(QStringLiteral("Sudden Speed up"));
    summary.speedUp = trip.rapida;
    summary.f_speedDown = L(QStringLiteral("Sudden Speed down"));
    summary.speedDown = trip.rapidd;
    summary.f_speedOver = L(QStringLiteral("Overspeed"));
    summary.speedOver = trip.speeding;
    summary.f_noCutoff = L(QStringLiteral("Idle"));
    summary.noCutoff = trip.stopacc;
    summary.oilUsed = captioned("Fuel Consumption", trip.fuel + QStringLiteral("L"));
    // A distance of 12345 gives "12.3Km".
    summary.driveLength = captioned("Mileage", QString::asprintf("%.1fKm", double(trip.distance / 1000.0f)));
    summary.perOilUsed = captioned("Avg.fuel consumption", trip.avgFuel + QStringLiteral("L/100Km"));
    summary.perSpeed = captioned("Avg.speed", trip.avgSpeed + QStringLiteral("Km/h"));
    // Hours are a decimal fraction, not hours and minutes: 5400 seconds read "1.50h", and a text
    // that is no number reads "0.00h".
    summary.driveHours
        = captioned("Time consumed", QString::asprintf("%.2fh", double(secondsOf(trip.runTimeSecond) / 3600.0f)));
    return summary;
}
