#pragma once
// The server's time-zone index, sent at login.

#include <QString>

class WQTimezoon
{
public:
    // "GMT+8" gives "77"; an abbreviation the server does not know gives "1".
    static QString getTimeindex(const QString& abbreviation);
};
