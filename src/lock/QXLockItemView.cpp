#include "lock/QXLockItemView.h"
#include "widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

const QColor QXLockItemView::kBlue(34, 178, 246);

QXLockItemView::QXLockItemView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The grid follows the finger; a circle never takes a touch itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QXLockItemView::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void QXLockItemView::setDirect(int direct)
{
    m_direct = direct;
    m_angle = (direct - 1) * M_PI / 4;
    update();
}

QRectF QXLockItemView::calRect()
{
    measure();
    return m_calRect;
}

QRectF QXLockItemView::selectedRect()
{
    measure();
    return m_selectedRect;
}

// Kept between paints; measured again only if the grid gave the circle another width.
void QXLockItemView::measure()
{
    const double w = width();
    if (w == m_measuredWidth)
        return;
    m_measuredWidth = w;
    m_calRect = QRectF(0.5, 0.5, w - 1, w - 1);
    m_selectedRect = QRectF(0.35 * w, 0.35 * w, 0.3 * w, 0.3 * w);
}

void QXLockItemView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    if (m_direct != 0) {
        painter.translate(w / 2, w / 2);
        painter.rotate(qRadiansToDegrees(m_angle));
        painter.translate(-w / 2, -w / 2);
    }
    const QColor color = m_selected ? kBlue : Theme::lockWhite;
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(calRect());
    if (!m_selected)
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(selectedRect());
    if (m_direct == 0)
        return;
    // The arrow points up before the rotation, its base 4 points above the dot.
    const QPointF apex(w / 2, w / 2 - 9 - selectedRect().height() / 2);
    QPainterPath arrow(apex);
    arrow.lineTo(apex.x() - 4, apex.y() + 5);
    arrow.lineTo(apex.x() + 4, apex.y() + 5);
    arrow.closeSubpath();
    painter.drawPath(arrow);
}
