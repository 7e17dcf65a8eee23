#pragma once
// A picture or a text inside a marker's view, placed in the view's own points; it may reach
// outside the view (a label above a marker). It turns about its centre, clockwise on screen.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

class MapItem : public QObject
{
    Q_OBJECT
public:
    explicit MapItem(const QRectF& frame, QObject* parent = nullptr);

    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF& frame);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // The turn from the item's own orientation, in radians; setting it replaces any earlier turn.
    double rotation() const { return m_rotation; }
    void setRotation(double radians);
    // The part of the view's points the item covers as turned.
    QRectF drawnFrame() const;

    // Paints the item, turned, in the coordinates of its view.
    void paint(QPainter& painter) const;

signals:
    void changed();

protected:
    virtual void paintContent(QPainter& painter) const = 0;

private:
    QRectF m_frame;
    int m_tag = 0;
    double m_rotation = 0;
};

class MapImageItem final : public MapItem
{
    Q_OBJECT
public:
    MapImageItem(const QRectF& frame, const QPixmap& image, QObject* parent = nullptr);

    QPixmap image() const { return m_image; }
    void setImage(const QPixmap& image);

protected:
    void paintContent(QPainter& painter) const override;

private:
    QPixmap m_image;
};

class MapLabelItem final : public MapItem
{
    Q_OBJECT
public:
    explicit MapLabelItem(const QRectF& frame, QObject* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QColor textColor() const { return m_color; }
    void setTextColor(const QColor& color);
    void setAlignment(Qt::Alignment alignment);
    void setFont(const QFont& font);

protected:
    void paintContent(QPainter& painter) const override;

private:
    QString m_text;
    QColor m_color = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QFont m_font;
};
