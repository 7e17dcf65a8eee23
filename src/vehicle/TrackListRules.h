#pragma once
// What the trip list shows and asks: the texts of a row and of the header, the day texts and the
// span of a day query.

#include "net/Models.h"

#include <QDateTime>
#include <QString>

namespace TrackListRules {

struct RowTexts
{
    QString starAddr;
    QString endAddr;
    QString starTime;
    QString endTime;
    QString countKm;
};

RowTexts rowTexts(const SegmentByTimeData& trip);
// The plate, or the IMEI when the plate is empty or absent.
QString headerNumber(const QString& plateNum, const QString& imei);
// "yyyy-MM-dd" of the moment in Asia/Shanghai.
QString dayText(const QDateTime& moment);
// "yyyy-MM-dd" of the day a date picker's wheel showed: the picked value's own date, which is the
// phone's day, not Shanghai's (they differ for hours of the day in other zones).
QString pickedDayText(const QDateTime& picked);

struct DaySpan
{
    QString startTime;
    QString endTime;
};
// One day (start and end are the day) or the span from the day to nowTime.
DaySpan daySpan(bool isDay, const QString& time, const QString& nowTime);

} // namespace TrackListRules
