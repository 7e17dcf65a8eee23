#include "vehicle/TrackListRules.h"

#include "net/TextLimits.h"
#include "platform/Localizer.h"

#include <QTimeZone>

namespace TrackListRules {

RowTexts rowTexts(const SegmentByTimeData& trip)
{
    // Kilometres are computed in single precision, as the row has always shown them.
    const float kilometres = trip.distance / 1000.0f;
    // The times stay whole for the track request; the row shows no more of them than of a time.
    return { trip.startAddr.value_or(QString()), trip.endAddr.value_or(QString()),
        TextLimits::cut(trip.startTime, TextLimits::label) + L(QStringLiteral("Start")),
        TextLimits::cut(trip.endTime, TextLimits::label) + L(QStringLiteral("End")),
        QString::asprintf("%0.2fKm", double(kilometres)) };
}

QString headerNumber(const QString& plateNum, const QString& imei)
{
    return plateNum.isEmpty() ? TextLimits::cut(imei, TextLimits::label) : plateNum;
}

QString dayText(const QDateTime& moment)
{
    return moment.toTimeZone(QTimeZone("Asia/Shanghai")).toString(QStringLiteral("yyyy-MM-dd"));
}

QString pickedDayText(const QDateTime& picked)
{
    return picked.date().toString(QStringLiteral("yyyy-MM-dd"));
}

DaySpan daySpan(bool isDay, const QString& time, const QString& nowTime)
{
    return { time, isDay ? time : nowTime };
}

} // namespace TrackListRules
