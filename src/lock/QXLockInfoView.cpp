/*
 * Paints nine ring outlines whose size follows the widget's width.
 */
#include "lock/QXLockInfoView.h"
#include "widgets/Theme.h"

#include <QPainter>

QXLockInfoView::QXLockInfoView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

QRectF QXLockInfoView::circleRect(double width, int index)
{
    // The 8 is a margin of 1 on both sides plus two gaps of 3. At width 32 each circle is 8 wide,
    // and index 5 (column 2, row 1) starts at 23, 12.
    const double d = (width - 8) / 3;
    return QRectF(1 + (d + 3) * (index % 3), 1 + (d + 3) * (index / 3), d, d);
}

void QXLockInfoView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::lockWhite, 1));
    for (int i = 0; i < 9; ++i)
        painter.drawEllipse(circleRect(width(), i));
}
