#include "vehicle/TrackListRules.h"

#include "platform/Localizer.h"

#include <QTimeZone>

namespace TrackListRules {

RowTexts rowTexts(const SegmentByTimeData& trip)
{
    // Kilometres are computed in single precision, as the row has always shown them.
    const float kilometres = trip.distance / 1000.0f;
    return { trip.startAddr.value_or(QString()), trip.endAddr.value_or(QString()),
        trip.startTime + L(QStringLiteral("Start")), trip.endTime + L(QStringLiteral("End")),
        QString::asprintf("%0.2fKm", double(kilometres)) };
}

QString headerNumber(const QString& plateNum, const QString& imei)
{
    return plateNum.isEmpty() ? imei : plateNum;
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
