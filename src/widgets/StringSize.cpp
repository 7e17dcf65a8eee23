#include "widgets/StringSize.h"

#include <QTextLayout>
#include <QTextOption>

#include <cmath>

// Lines break between words, and inside a word that is longer than the width (as the phone does),
// so the width never exceeds the one given.
QSizeF StringSize::boundingWithSize(const QString& text, const QSizeF& size, const QFont& font)
{
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    double width = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(size.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();
    return QSizeF(std::ceil(width), std::ceil(height));
}
