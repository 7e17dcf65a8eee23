/*
 * Filters events for the whole application and swallows key events bound for a widget that the
 * caller's test names, while other events pass. liesBeneath() tells from parentage and stacking
 * order whether a widget is under a cover.
 */
#include "platform/ui/KeyGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

bool isKeyEvent(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

KeyGuard::KeyGuard(QObject* parent, Covers covers)
    : QObject(parent)
    , m_covers(std::move(covers))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeyGuard::liesBeneath(const QWidget* cover, const QWidget* widget)
{
    const QWidget* host = cover->parentWidget();
    if (!host || (widget != host && !host->isAncestorOf(widget)))
        return false;
    if (widget == host)
        return true;
    // Climb to the host's direct child that holds widget, since only siblings share a stacking
    // order. The ancestor check above guarantees that the climb ends.
    const QWidget* sibling = widget;
    while (sibling->parentWidget() != host)
        sibling = sibling->parentWidget();
    // Children are kept in stacking order, the topmost last.
    for (const QObject* child : host->children()) {
        // Tested before the sibling, so a widget inside the cover itself does not count as beneath
        // it.
        if (child == cover)
            return false;
        if (child == sibling)
            return true;
    }
    return false;
}

bool KeyGuard::eventFilter(QObject* watched, QEvent* event)
{
    return isKeyEvent(event) && watched->isWidgetType() && m_covers(static_cast<QWidget*>(watched));
}
