/*
 * Keeps the layer's mask equal to the union of its visible children's rectangles. Child events put
 * the layer's event filter on each child widget, and the filter rebuilds the mask when one is
 * shown, hidden, moved or resized. The layer's own visibility follows from that mask.
 */
#include "platform/ui/OverlayLayer.h"

#include <QChildEvent>
#include <QEvent>

OverlayLayer::OverlayLayer(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void OverlayLayer::closeAll()
{
    // A copy, so the loop stays valid if a child leaves the layer while it is being hidden.
    const QObjectList children = this->children();
    for (QObject* child : children) {
        if (auto* widget = qobject_cast<QWidget*>(child)) {
            widget->hide();
            widget->deleteLater();
        }
    }
}

bool OverlayLayer::event(QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) {
            child->installEventFilter(this);
            updateMask();
        }
    } else if (event->type() == QEvent::ChildRemoved) {
        // A child being destroyed is no longer a widget here; the mask is rebuilt from those left.
        static_cast<QChildEvent*>(event)->child()->removeEventFilter(this);
        updateMask();
    }
    return QWidget::event(event);
}

bool OverlayLayer::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // The ToParent events arrive even while the layer itself is hidden, which is how the first
    // child shown brings the layer up.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
        if (watched->parent() == this)
            updateMask();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void OverlayLayer::updateMask()
{
    QRegion region;
    for (QObject* object : children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // A child never hidden on purpose shows with the layer.
        const bool hidden = child && child->testAttribute(Qt::WA_WState_Hidden)
            && child->testAttribute(Qt::WA_WState_ExplicitShowHide);
        if (child && !hidden)
            region += child->geometry();
    }
    // Qt treats an empty region as no mask at all, which would make the whole layer take touches.
    if (region.isEmpty()) {
        hide();
        return;
    }
    setMask(region);
    show();
    raise();
}
