#pragma once
// How a marker looks: a picture of a size, moved from the marker's point by a centre offset,
// with pictures and texts inside (found again by tag) and an optional call-out. The map view
// paints it; only the call-out's content is a widget. The map owns it from the moment it gets it.

#include "platform/map/CalloutView.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

class MapItem;
class PointAnnotation;
class QPainter;

class AnnotationView : public QObject
{
    Q_OBJECT
public:
    explicit AnnotationView(PointAnnotation* annotation);
    ~AnnotationView() override;

    // The map's own marker for annotations that have no view of their own.
    static AnnotationView* defaultPin(PointAnnotation* annotation);

    PointAnnotation* annotation() const { return m_annotation; }

    QPixmap image() const { return m_image; }
    // Also sizes the view to the picture (in points); set the size afterwards for another one.
    void setImage(const QPixmap& image);
    // A picture of the bundle by name; an unknown name leaves the view without picture.
    void setImageNamed(const QString& name);
    QSizeF size() const { return m_size; }
    void setSize(const QSizeF& size);
    // Moves the view's centre from the marker's point; a negative y lifts it.
    QPointF centerOffset() const { return m_centerOffset; }
    void setCenterOffset(const QPointF& offset);
    // Only an enabled view can be selected (and open its call-out).
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    // Takes the item; items paint in the order added. Deleting an item takes it out.
    void addItem(MapItem* item);
    QList<MapItem*> items() const;
    // The first item with the tag, or null.
    MapItem* itemWithTag(int tag) const;

    CalloutView* calloutView() const { return m_callout; }
    // Takes the call-out, replacing (and deleting) an earlier one.
    void setCalloutView(CalloutView* callout);

    // The view's rectangle when its marker lies at point.
    QRectF frameAt(const QPointF& point) const;
    // Paints the picture and the items with the view's top-left corner at the origin.
    void paint(QPainter& painter) const;

signals:
    void changed();

private:
    PointAnnotation* m_annotation;
    QPixmap m_image;
    QSizeF m_size;
    QPointF m_centerOffset;
    bool m_enabled = true;
    QPointer<CalloutView> m_callout;
};
