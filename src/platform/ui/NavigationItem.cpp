/*
 * Owns the widgets a screen gives its navigation bar. The three widget setters share replace(),
 * which disposes of the old widget, hides the new one and emits changed().
 */
#include "platform/ui/NavigationItem.h"

NavigationItem::NavigationItem(QObject* parent)
    : QObject(parent)
{
}

NavigationItem::~NavigationItem()
{
    // A widget already destroyed elsewhere reads null through its QPointer, and deleting null does
    // nothing.
    delete m_titleView;
    delete m_leftItem;
    delete m_rightItem;
}

void NavigationItem::replace(QPointer<QWidget>& slot, QWidget* widget)
{
    if (slot == widget)
        return;
    // Deferred, so a widget can be replaced from inside its own signal handler.
    if (slot)
        slot->deleteLater();
    slot = widget;
    if (widget)
        widget->hide();  // the bar shows it while its screen is on top
    emit changed();
}

void NavigationItem::setTitleView(QWidget* view)
{
    replace(m_titleView, view);
}

void NavigationItem::setLeftItem(QWidget* item)
{
    replace(m_leftItem, item);
}

void NavigationItem::setRightItem(QWidget* item)
{
    replace(m_rightItem, item);
}

void NavigationItem::setHidesBackButton(bool hides)
{
    if (m_hidesBackButton == hides)
        return;
    m_hidesBackButton = hides;
    emit changed();
}
