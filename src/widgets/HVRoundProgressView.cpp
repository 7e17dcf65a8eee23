/*
 * Paints a progress fraction clockwise from the top, as a ring or a pie. Setters store a value and
 * request a repaint; paintEvent then picks the shape by m_annular, and both shapes take their
 * angles from the same two helpers.
 */
#include "widgets/HVRoundProgressView.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Qt angles run counter-clockwise in sixteenths of a degree; the view runs clockwise from the top.
int startAtTop()
{
    // Qt's zero angle points to three o'clock, so the top is 90 degrees on.
    return 90 * 16;
}

int clockwiseSpan(float progress)
{
    // Negative means clockwise: 0.25 gives -1440, a quarter turn, and 1 gives -5760, the full
    // circle.
    return -qRound(progress * 360.0f * 16.0f);
}

} // namespace

HVRoundProgressView::HVRoundProgressView(QWidget* parent)
    : QWidget(parent)
{
    resize(37, 37);
    setAttribute(Qt::WA_TranslucentBackground);
}

void HVRoundProgressView::setProgress(float progress)
{
    m_progress = progress;
    update();
}

void HVRoundProgressView::setAnnular(bool annular)
{
    m_annular = annular;
    update();
}

void HVRoundProgressView::setProgressTintColor(const QColor& color)
{
    m_progressTintColor = color;
    update();
}

void HVRoundProgressView::setBackgroundTintColor(const QColor& color)
{
    m_backgroundTintColor = color;
    update();
}

void HVRoundProgressView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_annular)
        paintRing(painter);
    else
        paintPie(painter);
}

void HVRoundProgressView::paintRing(QPainter& painter)
{
    const qreal lineWidth = 5;
    // The pen straddles the arc. At width 37 the radius is 16, and half the pen brings the outer
    // edge to 18.5, exactly the widget's edge.
    const qreal radius = (width() - lineWidth) / 2;
    const QRectF circle(QPointF(width() / 2.0 - radius, height() / 2.0 - radius), QSizeF(radius * 2, radius * 2));
    QPen pen(m_backgroundTintColor, lineWidth, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    // The full background ring goes first so that the progress arc covers it.
    painter.drawArc(circle, startAtTop(), -360 * 16);
    pen.setColor(m_progressTintColor);
    painter.setPen(pen);
    painter.drawArc(circle, startAtTop(), clockwiseSpan(m_progress));
}

void HVRoundProgressView::paintPie(QPainter& painter)
{
    const QRectF outline = QRectF(rect()).adjusted(2, 2, -2, -2);
    painter.setPen(QPen(m_progressTintColor, 2));
    painter.setBrush(m_backgroundTintColor);
    painter.drawEllipse(outline);
    const qreal radius = (width() - 4) / 2.0;
    const QRectF pie(QPointF(width() / 2.0 - radius, height() / 2.0 - radius), QSizeF(radius * 2, radius * 2));
    // Without a pen the sector gets no edge lines; its fill is white whatever the tint, which
    // colours only the outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPie(pie, startAtTop(), clockwiseSpan(m_progress));
}
