/*
 * Paints one picture over the whole widget and works out at each paint which part of the picture
 * to stretch onto it, so a resize needs no new pixmap.
 */
#include "platform/ui/ImageView.h"

#include <QPainter>

ImageView::ImageView(ContentMode mode, QWidget* parent)
    : QWidget(parent)
    , m_mode(mode)
{
}

void ImageView::setPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    update();
}

void ImageView::clear()
{
    setPixmap(QPixmap());
}

void ImageView::paintEvent(QPaintEvent*)
{
    // This also keeps sourceRect() from dividing by a zero picture size or scale.
    if (m_pixmap.isNull() || width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(rect()), m_pixmap, sourceRect());
}

// In the picture's own pixels.
QRectF ImageView::sourceRect() const
{
    const QRectF whole(QPointF(0, 0), QSizeF(m_pixmap.size()));
    if (m_mode == ContentMode::ScaleToFill)
        return whole;
    // The larger ratio covers both sides: a 200x100 picture in a 100x100 frame gives scale 1, so
    // the middle 100x100 is cut from x 50.
    const qreal scale = qMax(width() / whole.width(), height() / whole.height());
    const QSizeF shown(width() / scale, height() / scale);
    return QRectF(QPointF((whole.width() - shown.width()) / 2, (whole.height() - shown.height()) / 2), shown);
}
