/*
 * Places, turns and paints the pictures and texts of a marker's view. The base class applies the
 * turn about the frame's centre and leaves the drawing to the subclass's paintContent(), which
 * works in the unturned frame. Setters that alter the look emit changed() even when the value
 * stays the same.
 */
#include "platform/map/MapItem.h"

#include <QPainter>
#include <QTransform>
#include <QtMath>

namespace {

// The phone's label font: the system font at 17 points.
QFont labelFont()
{
    QFont font;
    // A pixel size counts in the painter's own units, so the text does not follow the screen's DPI
    // setting.
    font.setPixelSize(17);
    return font;
}

} // namespace

MapItem::MapItem(const QRectF& frame, QObject* parent)
    : QObject(parent)
    , m_frame(frame)
{
}

void MapItem::setFrame(const QRectF& frame)
{
    m_frame = frame;
    emit changed();
}

void MapItem::setRotation(double radians)
{
    m_rotation = radians;
    emit changed();
}

QRectF MapItem::drawnFrame() const
{
    if (m_rotation == 0)
        return m_frame;
    const QPointF middle = m_frame.center();
    QTransform turn;
    turn.translate(middle.x(), middle.y());
    turn.rotateRadians(m_rotation);
    // QTransform applies the last call first: the centre moves to the origin, the turn happens
    // there, then it moves back. A 100 by 20 frame turned by a quarter covers about 20 by 100
    // around the same centre.
    turn.translate(-middle.x(), -middle.y());
    return turn.mapRect(m_frame);
}

void MapItem::paint(QPainter& painter) const
{
    if (m_rotation == 0) {
        paintContent(painter);
        return;
    }
    painter.save();
    const QPointF middle = m_frame.center();
    painter.translate(middle);
    painter.rotate(qRadiansToDegrees(m_rotation));
    painter.translate(-middle);
    paintContent(painter);
    painter.restore();
}

MapImageItem::MapImageItem(const QRectF& frame, const QPixmap& image, QObject* parent)
    : MapItem(frame, parent)
    , m_image(image)
{
}

void MapImageItem::setImage(const QPixmap& image)
{
    m_image = image;
    emit changed();
}

void MapImageItem::paintContent(QPainter& painter) const
{
    // The whole picture is stretched to the frame, whatever its own proportions.
    if (!m_image.isNull())
        painter.drawPixmap(frame(), m_image, m_image.rect());
}

MapLabelItem::MapLabelItem(const QRectF& frame, QObject* parent)
    : MapItem(frame, parent)
    , m_font(labelFont())
{
}

void MapLabelItem::setText(const QString& text)
{
    m_text = text;
    emit changed();
}

void MapLabelItem::setTextColor(const QColor& color)
{
    m_color = color;
    emit changed();
}

void MapLabelItem::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    emit changed();
}

void MapLabelItem::setFont(const QFont& font)
{
    m_font = font;
    emit changed();
}

void MapLabelItem::paintContent(QPainter& painter) const
{
    painter.setPen(m_color);
    painter.setFont(m_font);
    // TextSingleLine turns line breaks into spaces, so the text stays on one line.
    painter.drawText(frame(), int(m_alignment) | Qt::TextSingleLine, m_text);
}
