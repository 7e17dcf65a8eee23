/*
 * Paints a camera with two opposed arrows, sized wholly from the button's own width and height.
 * The pressed state picks one of two colour pairs, and paintEvent then draws bump, body, arrows
 * and lens in that order, later shapes covering earlier ones.
 */
#include "devices/QRCameraSwitchButton.h"

#include <QPainter>
#include <QPainterPath>

QRCameraSwitchButton::QRCameraSwitchButton(QWidget* parent)
    : QAbstractButton(parent)
{
    // update has several overloads in QWidget; the empty qOverload picks the one without
    // arguments.
    connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
}

namespace {

// An arrow whose tip is at tip, pointing along direction (+1 right, -1 left).
QPainterPath arrow(QPointF tip, double direction, double head, double headHeight, double tail, double tailHeight)
{
    // Works back from the tip: with the tip at x = 42, direction 1, head 9 and tail 21, the neck
    // is at 33 and the end at 12.
    const double neck = tip.x() - direction * head;
    const double end = neck - direction * tail;
    QPainterPath path(tip);
    path.lineTo(neck, tip.y() - headHeight / 2);
    path.lineTo(neck, tip.y() - tailHeight / 2);
    path.lineTo(end, tip.y() - tailHeight / 2);
    path.lineTo(end, tip.y() + tailHeight / 2);
    path.lineTo(neck, tip.y() + tailHeight / 2);
    path.lineTo(neck, tip.y() + headHeight / 2);
    path.closeSubpath();
    return path;
}

} // namespace

void QRCameraSwitchButton::paintEvent(QPaintEvent*)
{
    const bool highlighted = isDown();
    const QColor edge = highlighted ? edgeHighlightedColor : edgeColor;
    const QColor fill = highlighted ? fillHighlightedColor : fillColor;
    const double w = width();
    const double h = height();
    const QPointF centre(w / 2, h / 2);
    // A button 100 wide gets a body 40 wide and 24 high, and the arrow lengths below follow from
    // these.
    const double bw = 0.4 * w;
    const double bh = 0.6 * bw;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(edge, 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(fill);

    const QRectF body(centre.x() - bw / 2, centre.y() - bh / 2, bw, bh);
    const double baseWidth = 0.8 * bw;
    const double inset = 0.14 * baseWidth;
    QPolygonF bump;
    bump << QPointF(centre.x() - baseWidth / 2, body.top()) << QPointF(centre.x() - baseWidth / 2 + inset, body.top() - 0.17 * bh)
         << QPointF(centre.x() + baseWidth / 2 - inset, body.top() - 0.17 * bh) << QPointF(centre.x() + baseWidth / 2, body.top());
    // Drawn before the body, so that the body's outline runs over the bump's base.
    painter.drawPolygon(bump);
    painter.drawRoundedRect(body, bw / 80, bw / 80);

    // The free space beside the body, split 0.3 to head and 0.7 to tail: at width 100 it is 30,
    // giving 9 and 21.
    const double side = (w - bw) / 2;
    painter.drawPath(arrow(QPointF(centre.x() - 0.2 * bw, centre.y() + 0.45 * bh), 1, 0.3 * side, 0.5 * bh, 0.7 * side, 0.3 * bh));
    painter.drawPath(arrow(QPointF(centre.x() + 0.2 * bw, centre.y() + 0.6 * bh), -1, 0.3 * side, 0.5 * bh, 0.7 * side, 0.3 * bh));

    painter.setPen(Qt::NoPen);
    painter.setBrush(edge);
    // A disc in the edge colour under a smaller one in the fill colour leaves a ring, the lens.
    painter.drawEllipse(centre, 0.4 * bh, 0.4 * bh);
    painter.setBrush(fill);
    painter.drawEllipse(centre, 0.28 * bh, 0.28 * bh);
}
