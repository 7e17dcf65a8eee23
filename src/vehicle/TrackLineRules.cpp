/*
 * Holds plain functions without state that compare reply times and turn a location record into the
 * strip's labelled lines. The record's texts are optional, and a missing one still gives a line.
 */
#include "vehicle/TrackLineRules.h"

#include "platform/Localizer.h"
#include "vehicle/StateValues.h"

#include <QDateTime>

namespace TrackLineRules {

namespace {

qint64 secondsOf(const QString& text)
{
    // Cuts off a fraction of a second, which the format below would not accept.
    const QString whole = text.section(QLatin1Char('.'), 0, 0);
    const QDateTime moment = QDateTime::fromString(whole, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return moment.isValid() ? moment.toSecsSinceEpoch() : 0;
}

QString labelled(const char* key, const QString& value)
{
    // Both texts go into one arg() call, so a "%1" inside the value is not taken for a
    // placeholder.
    return QStringLiteral("%1: %2").arg(L(QString::fromLatin1(key)), value);
}

struct CourseSector
{
    qint64 from;
    qint64 to;
    const char* name;
};

// Both ends belong to a sector and whole degrees leave no gap between neighbours: 80 is Northeast,
// 81 is East.
const CourseSector sectors[] = {
    { 11, 80, "Northeast" },
    { 81, 100, "East" },
    { 101, 170, "Southeast" },
    { 171, 190, "South" },
    { 191, 260, "Southwest" },
    { 261, 280, "West" },
    { 281, 350, "Northwest" },
};

} // namespace

qint64 intervalFromLastDate(const QString& a, const QString& b)
{
    return secondsOf(b) - secondsOf(a);
}

bool isCollected(const QString& replyTime, const QString& lastTime)
{
    // A reply five seconds after the last time gives -5 and joins; an equal time gives 0 and joins
    // too.
    return intervalFromLastDate(replyTime, lastTime) <= 0;
}

QString getDirectionWithJiaodu(qint64 degrees)
{
    for (const CourseSector& sector : sectors) {
        if (degrees >= sector.from && degrees <= sector.to)
            return QString::fromLatin1(sector.name);
    }
    // North has no entry because it wraps around zero: 0 to 10, 351 and above, and negative values
    // end here.
    return QStringLiteral("North");
}

QString courseText(const CarLocationData& record)
{
    // "95.7" reads as 95 and gives East; a missing direction reads as 0 and gives North.
    return labelled("Course", L(getDirectionWithJiaodu(StateValues::intValue(record.direction))));
}

QString latitudeText(const CarLocationData& record)
{
    return labelled("Latitude", record.lat.value_or(QString()));
}

QString longitudeText(const CarLocationData& record)
{
    return labelled("Longitude", record.lng.value_or(QString()));
}

QString speedText(const CarLocationData& record)
{
    return labelled("Speed", record.gpsSpeed.value_or(QString())) + QStringLiteral("km/h");
}

} // namespace TrackLineRules
