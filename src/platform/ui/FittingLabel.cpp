#include "platform/ui/FittingLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

namespace {

// A one-line label shows a few dozen characters, a wrapping one a few lines: no more than this many
// of its text are measured or laid out, so a long text costs what this prefix costs.
constexpr qsizetype kLaidOutPrefix = 1024;

} // namespace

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
        if (QFontMetricsF(fitted).horizontalAdvance(laidOutText()) <= room)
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
        && QFontMetricsF(fittedFont()).horizontalAdvance(laidOutText()) > contentsRect().width();
}

QString FittingLabel::laidOutText() const
{
    return text().left(kLaidOutPrefix);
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
        return QFontMetricsF(font()).elidedText(laidOutText(), Qt::ElideRight, contentsRect().width());
    return laidOutText();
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
