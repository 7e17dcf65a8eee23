/*
 * Shortens a text to a length limit that includes the ellipsis.
 */
#include "net/TextLimits.h"

namespace TextLimits {

QString cut(QString text, qsizetype longest)
{
    if (text.size() <= longest)
        return text;
    qsizetype kept = longest - 1;
    // If the last unit kept is the first half of a surrogate pair, it goes too, leaving the result
    // one unit shorter.
    if (kept > 0 && text.at(kept - 1).isHighSurrogate())
        --kept;
    text.truncate(kept);
    text.append(QChar(0x2026));
    return text;
}

} // namespace TextLimits
