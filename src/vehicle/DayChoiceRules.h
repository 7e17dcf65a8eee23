#pragma once
// The days of the day chooser: its three rows and the picker button's short date.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace DayChoiceRules {

// Localised "Today", "Yesterday", "The day before yesterday".
QStringList rowTitles();
// "yyyy-MM-dd" (Asia/Shanghai) of now less row days of 86400 s.
QString dayOfRow(int row, const QDateTime& now);
// "yy/MM/dd" (Asia/Shanghai), the picker button's first title.
QString shortDate(const QDateTime& now);

} // namespace DayChoiceRules
