#include "platform/ui/FittingLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

FittingLabel::FittingLabel(Fit fit, QWidget* parent)
    : QLabel(parent)
    , m_fit(fit)
{
    setTextFormat(Qt::PlainText);
}

QFont FittingLabel::fittedFont() const
{
    QFont fitted = font();
    if (m_fit != Fit::ShrinkThenWrap || fitted.pixelSize() <= 0)
        return fitted;
    const double room = contentsRect().width();
    for (int pixels = font().pixelSize(); pixels > m_minimumPixelSize; --pixels) {
        fitted.setPixelSize(pixels);
        if (QFontMetricsF(fitted).horizontalAdvance(text()) <= room)
            return fitted;
    }
    fitted.setPixelSize(qMin(font().pixelSize(), m_minimumPixelSize));
    return fitted;
}

bool FittingLabel::wrapsText() const
{
    if (wordWrap())
        return true;
    return m_fit == Fit::ShrinkThenWrap
        && QFontMetricsF(fittedFont()).horizontalAdvance(text()) > contentsRect().width();
}

void FittingLabel::fitToOneSize(const QList<FittingLabel*>& labels, int pixels)
{
    const auto setPixels = [&labels](int size) {
        for (FittingLabel* label : labels) {
            QFont font = label->font();
            font.setPixelSize(size);
            label->setFont(font);
        }
    };
    setPixels(pixels);
    for (const FittingLabel* label : labels)
        pixels = qMin(pixels, label->fittedFont().pixelSize());
    setPixels(pixels);
}

QString FittingLabel::shownText() const
{
    if (m_fit == Fit::Elide && !wordWrap())
        return QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, contentsRect().width());
    return text();
}

void FittingLabel::paintEvent(QPaintEvent* event)
{
    if (wordWrap() || !pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(fittedFont());
    painter.setPen(palette().color(foregroundRole()));
    // Lines break between words; only a word wider than the label breaks inside.
    QTextOption option(alignment());
    option.setWrapMode(wrapsText() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    painter.drawText(QRectF(contentsRect()), shownText(), option);
}
