#include "platform/ui/TextWrap.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

namespace {

QString spread(const QString& piece)
{
    QString spread;
    for (const QChar c : piece) {
        if (!spread.isEmpty() && !c.isLowSurrogate())
            spread += QChar(0x200B);
        spread += c;
    }
    return spread;
}

} // namespace

// Only a piece between two of the line-breaking rules' opportunities that is wider than the room
// changes, so Chinese text and ordinary words read back as they were.
QString TextWrap::breakableAnywhere(const QString& text, const QFont& font, double width)
{
    const QFontMetricsF metrics(font);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    QString result;
    qsizetype start = 0;
    while (breaks.toNextBoundary() != -1) {
        const QString piece = text.mid(start, breaks.position() - start);
        result += metrics.horizontalAdvance(piece.trimmed()) > width ? spread(piece) : piece;
        start = breaks.position();
    }
    return result;
}
