/*
 * Formats durations, not dates, as clock digits or as text with translated units.
 */
#include "widgets/DateExtras.h"

#include "platform/Localizer.h"

QString DateExtras::getDateStringWithMillisecond(qint64 milliseconds)
{
    const qint64 seconds = milliseconds / 1000;
    // 3725000 ms gives "01:02:05"; hours are not wrapped at 24.
    return QString::asprintf("%.2lld:%.2lld:%.2lld", static_cast<long long>(milliseconds / 3600000),
        static_cast<long long>((seconds % 3600) / 60), static_cast<long long>(seconds % 60));
}

QString DateExtras::getChStringWithSecond(qint64 seconds)
{
    const QString minutesAndSeconds = QString::number((seconds % 3600) / 60) + L(QStringLiteral("Minute"))
        + QString::number(seconds % 60) + L(QStringLiteral("Second"));
    // Under an hour either way the hour part is left out: 3599 gives 59 minutes 59 seconds, 3600
    // gives 1 hour 0 minutes 0 seconds.
    if (seconds >= -3599 && seconds <= 3599)
        return minutesAndSeconds;
    return QString::number(seconds / 3600) + L(QStringLiteral("Hour")) + minutesAndSeconds;
}
