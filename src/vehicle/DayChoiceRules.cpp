/*
 * Works out row titles and dates from a moment the caller supplies, so nothing here reads the
 * clock.
 */
#include "vehicle/DayChoiceRules.h"

#include "platform/Localizer.h"
#include "vehicle/TrackListRules.h"

#include <QTimeZone>

namespace DayChoiceRules {

QStringList rowTitles()
{
    return { L(QStringLiteral("Today")), L(QStringLiteral("Yesterday")), L(QStringLiteral("The day before yesterday")) };
}

QString dayOfRow(int row, const QDateTime& now)
{
    // Row 2 takes off 172800 s; the cast makes the multiplication 64-bit.
    return TrackListRules::dayText(now.addSecs(-qint64(row) * 86400));
}

QString shortDate(const QDateTime& now)
{
    return now.toTimeZone(QTimeZone("Asia/Shanghai")).toString(QStringLiteral("yy/MM/dd"));
}

} // namespace DayChoiceRules
