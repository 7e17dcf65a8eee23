#include "widgets/StringSize.h"

#include <QFontMetricsF>

QSizeF StringSize::boundingWithSize(const QString& text, const QSizeF& size, const QFont& font)
{
    const QFontMetricsF metrics(font);
    return metrics.boundingRect(QRectF(QPointF(0, 0), size), Qt::TextWordWrap, text).size();
}
