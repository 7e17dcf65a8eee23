/*
 * Describes how a marker looks on the map and draws it: an image with child items over it, placed
 * relative to the marker's point. Items and the callout become QObject children, so the view owns
 * them. The setters here and changes in an item all end in the one changed signal. frameAt gives
 * the rectangle around a point, while paint works in the view's own coordinates with the origin at
 * its top left.
 */
#include "platform/map/AnnotationView.h"

#include "platform/ui/Images.h"
#include "platform/map/CalloutView.h"
#include "platform/map/MapItem.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr QSizeF pinSize(22, 32);

// A red drop with a white dot; its tip is the marker's point.
QPixmap pinImage()
{
    static const QPixmap image = [] {
        constexpr qreal scale = 2;
        // The pixmap has 44 by 64 pixels, but with the ratio set the painter works in units of 22
        // by 32.
        QPixmap pixmap((pinSize * scale).toSize());
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal w = pinSize.width();
        const qreal h = pinSize.height();
        QPainterPath drop;
        // Starts at the tip (11, 31), curves up to the left side (1, 11), takes a half circle of
        // radius 10 over the top to (21, 11) and curves back.
        drop.moveTo(w / 2, h - 1);
        drop.cubicTo(w / 2 - 3, h - 12, 1, h * 0.55, 1, w / 2);
        drop.arcTo(QRectF(1, 1, w - 2, w - 2), 180, -180);
        drop.cubicTo(w - 1, h * 0.55, w / 2 + 3, h - 12, w / 2, h - 1);
        painter.setPen(QPen(QColor(150, 20, 20), 1));
        painter.setBrush(QColor(226, 52, 45));
        painter.drawPath(drop);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(w / 2, w / 2), w / 5, w / 5);
        return pixmap;
    }();
    return image;
}

} // namespace

AnnotationView::AnnotationView(PointAnnotation* annotation)
    : m_annotation(annotation)
{
}

AnnotationView::~AnnotationView()
{
    // The items go after this body; nobody is to hear of it.
    blockSignals(true);
}

AnnotationView* AnnotationView::defaultPin(PointAnnotation* annotation)
{
    auto* view = new AnnotationView(annotation);
    view->setImage(pinImage());
    // Moves the middle up by 16, half the height, so the bottom edge meets the point: for (100,
    // 100) the frame runs from (89, 68) to (111, 100).
    view->setCenterOffset(QPointF(0, -pinSize.height() / 2));
    view->setEnabled(false);
    return view;
}

void AnnotationView::setImage(const QPixmap& image)
{
    m_image = image;
    // Setting an image resets the size, so a size of one's own has to be set afterwards.
    m_size = image.deviceIndependentSize();
    emit changed();
}

void AnnotationView::setImageNamed(const QString& name)
{
    setImage(Images::named(name));
}

void AnnotationView::setSize(const QSizeF& size)
{
    m_size = size;
    emit changed();
}

void AnnotationView::setCenterOffset(const QPointF& offset)
{
    m_centerOffset = offset;
    emit changed();
}

void AnnotationView::addItem(MapItem* item)
{
    item->setParent(this);
    connect(item, &MapItem::changed, this, &AnnotationView::changed);
    // A deleted item alters the picture too, so its end is announced like a change.
    connect(item, &QObject::destroyed, this, &AnnotationView::changed);
    emit changed();
}

QList<MapItem*> AnnotationView::items() const
{
    // Only direct children count; an item nested inside another one is not listed.
    return findChildren<MapItem*>(Qt::FindDirectChildrenOnly);
}

MapItem* AnnotationView::itemWithTag(int tag) const
{
    for (MapItem* item : items()) {
        if (item->tag() == tag)
            return item;
    }
    return nullptr;
}

void AnnotationView::setCalloutView(CalloutView* callout)
{
    // Without this, setting the current callout again would delete it and then go on using it.
    // Null just removes the current one.
    if (callout == m_callout)
        return;
    delete m_callout.data();
    m_callout = callout;
    if (m_callout)
        m_callout->setParent(this);
    emit changed();
}

QRectF AnnotationView::frameAt(const QPointF& point) const
{
    const QPointF middle = point + m_centerOffset;
    return QRectF(middle.x() - m_size.width() / 2, middle.y() - m_size.height() / 2, m_size.width(), m_size.height());
}

void AnnotationView::paint(QPainter& painter) const
{
    // The whole image is stretched to m_size, whatever its own proportions.
    if (!m_image.isNull())
        painter.drawPixmap(QRectF(QPointF(), m_size), m_image, m_image.rect());
    for (const MapItem* item : items())
        item->paint(painter);
}
