#pragma once
// Texts of a duration: the trip list's header and the playback's clock.

#include <QString>

class DateExtras
{
public:
    // "HH:MM:SS" of a length in milliseconds.
    static QString getDateStringWithMillisecond(qint64 milliseconds);
    // Minutes and seconds, or hours, minutes and seconds from an hour on, with localised units.
    static QString getChStringWithSecond(qint64 seconds);
};
