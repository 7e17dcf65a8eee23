#include "commands/CommandHistoryRules.h"

#include <QDateTime>
#include <QTimeZone>

namespace CommandHistoryRules {

std::optional<State> state(const std::optional<QString>& msg)
{
    if (msg == QStringLiteral("0"))
        return State { QStringLiteral("Send success"), QStringLiteral("发送成功") };
    if (msg == QStringLiteral("1"))
        return State { QStringLiteral("Sending"), QStringLiteral("正在发送") };
    if (msg == QStringLiteral("2"))
        return State { QStringLiteral("Sending Failed"), QStringLiteral("发送失败") };
    return std::nullopt;
}

// Read in UTC, which has no gaps: a local time that a clock change skipped still reads back as written.
QString getDateWithMs(const std::optional<QString>& time)
{
    const QString pattern = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    if (!time || time->size() != pattern.size() || time->at(10) != u' ')
        return QString();
    const QDate date = QDate::fromString(time->left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime clock = QTime::fromString(time->mid(11), QStringLiteral("hh:mm:ss"));
    if (!date.isValid() || !clock.isValid())
        return QString();
    return QDateTime(date, clock, QTimeZone::utc()).toString(pattern);
}

} // namespace CommandHistoryRules
