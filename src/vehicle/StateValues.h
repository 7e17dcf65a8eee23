#pragma once
// How the home screen reads the texts of a device's state: the drawing takes only "0" as closed,
// the command rules read the leading integer.

#include "net/Models.h"

namespace StateValues {

inline bool isZero(const OptionalText& value)
{
    return value == QStringLiteral("0");
}

inline bool isOne(const OptionalText& value)
{
    return value == QStringLiteral("1");
}

// The leading integer of a text (an optional sign, then digits); 0 when there is none.
inline int intValue(const OptionalText& value)
{
    if (!value)
        return 0;
    const QString text = value->trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    return text.left(end).toInt();
}

} // namespace StateValues
