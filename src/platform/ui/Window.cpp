/*
 * Stacks one window's screens, loose widgets and overlay layer, and sends the screens their
 * appearance calls. Root, presented screens and overlay are sibling widgets, which restack()
 * orders from the root up to the overlay, with any screen that owns the top above even that. That
 * top group is worked out afresh from the root's presentation chain each time, so no second list
 * has to be kept in step. The event filter restores it when another child is raised. Appearance
 * calls are held back until makeKeyAndVisible() has run once; a root set earlier only has its view
 * placed.
 */
#include "platform/ui/Window.h"

#include "platform/DeviceEnv.h"
#include "platform/ProcessWide.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QChildEvent>

#include <algorithm>

namespace {

// The key window, and the one sharedInstance() made when there was none (it goes with this state).
struct KeyWindow
{
    // QPointers, so a window deleted elsewhere reads as null and the delete below does nothing.
    QPointer<Window> window;
    QPointer<Window> made;
    ~KeyWindow() { delete made; }
};

KeyWindow& keyWindowState()
{
    static ProcessWide<KeyWindow> state;
    return *state;
}

constexpr char keptThroughClosing[] = "keptThroughClosing";

// Climbs the QObject parents, so the screen, its view and anything below either of them count.
// isViewLoaded() comes first because view() would build a missing view.
bool belongsTo(const QObject* source, ViewController* screen)
{
    for (const QObject* object = source; object; object = object->parent()) {
        if (object == screen || (screen->isViewLoaded() && object == screen->view()))
            return true;
    }
    return false;
}

// A dialog opened from a widget of the window is a window of its own, outside the window's stacking.
bool isOpenedFrom(const QWidget* dialog, const QWidget* window)
{
    // parentWidget() crosses window borders, so a dialog opened from another dialog of this window
    // counts too.
    for (const QWidget* parent = dialog->parentWidget(); parent; parent = parent->parentWidget()) {
        if (parent == window)
            return true;
    }
    return false;
}

} // namespace

Window::Window(QWidget* parent)
    : QWidget(parent)
    , m_overlay(new OverlayLayer(this))
{
    setFixedSize(DeviceEnv::sharedInstance()->mainScreenSize().toSize());
    // A hidden widget gets its resize event only once shown, so the overlay is sized here as well.
    m_overlay->setGeometry(rect());
    if (!keyWindowState().window)
        keyWindowState().window = this;
}

Window::~Window()
{
    // A root that is not owned must have its view detached, because QWidget deletes the children
    // still under it.
    if (m_ownsRoot)
        delete m_root;
    else if (m_root && m_root->isViewLoaded() && m_root->view()->parentWidget() == this)
        m_root->view()->setParent(nullptr);  // its owner may show it again elsewhere
}

Window* Window::sharedInstance()
{
    KeyWindow& state = keyWindowState();
    // The constructor stores the new window in state.window, as there is no key window; state.made
    // only marks it for deletion.
    if (!state.window)
        state.made = new Window;  // the key window now
    return state.window;
}

Window* Window::keyWindow()
{
    return keyWindowState().window;
}

bool Window::isKeyWindow() const
{
    return keyWindowState().window == this;
}

QWidget* Window::overlayLayer() const
{
    return m_overlay;
}

void Window::closeOverlays()
{
    m_overlay->closeAll();
    const QList<QWidget*> screens = screenViews();
    const QObjectList children = this->children();
    for (QObject* child : children) {
        auto* widget = qobject_cast<QWidget*>(child);
        // A dialog parented to the window is among its children too; isWindow() leaves it to the
        // second pass, which calls close() on it.
        if (widget && widget != m_overlay && !screens.contains(widget) && !widget->isWindow() && !widget->isHidden()
            && !widget->property(keptThroughClosing).toBool()) {
            // deleteLater() acts only when control returns to the event loop, so the widget is
            // hidden at once.
            widget->hide();
            widget->deleteLater();
        }
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* dialog : windows) {
        if (dialog->isVisible() && isOpenedFrom(dialog, this))
            dialog->close();
    }
}

void Window::keepThroughClosing(QWidget* widget)
{
    widget->setProperty(keptThroughClosing, true);
}

QList<ViewController*> Window::topScreens() const
{
    QList<ViewController*> top;
    // The walk starts at what the root presents, so the root itself is never part of the result.
    // If the root presents A, A presents a lock and the lock presents B, the result is the lock,
    // then B.
    for (ViewController* vc = m_root ? m_root->presentedViewController() : nullptr; vc;
         vc = vc->presentedViewController()) {
        if ((!top.isEmpty() || vc->ownsWindowTop()) && vc->isViewLoaded())
            top.append(vc);
    }
    return top;
}

QWidget* Window::topViewFor(const QObject* source) const
{
    const QList<ViewController*> top = topScreens();
    // From the highest screen down: when the source's parents lead through two of them, the upper
    // one wins.
    for (auto it = top.crbegin(); it != top.crend(); ++it) {
        if (belongsTo(source, *it))
            return (*it)->view();
    }
    return nullptr;
}

QWidget* Window::overlayLayerFor(const QObject* source)
{
    QWidget* top = topViewFor(source);
    if (!top)
        return m_overlay;
    // The layer is made on first need and goes with the screen's view. Only direct children are
    // searched, so one nested deeper is not taken for it.
    auto* layer = top->findChild<OverlayLayer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!layer) {
        layer = new OverlayLayer(top);
        layer->setGeometry(top->rect());
    }
    return layer;
}

void Window::raiseTopScreens()
{
    // Lowest first, so each raise lands above the one before and the chain's order is kept.
    for (ViewController* vc : topScreens())
        vc->view()->raise();
}

void Window::childEvent(QChildEvent* event)
{
    // Qt may send this while the child is still being constructed, so only its being a widget is
    // relied on. The filter is what lets the window see its children being raised.
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    QWidget::childEvent(event);
}

// Whatever raises itself on the window (a toast, the overlay layer showing) stays beneath the lock.
bool Window::eventFilter(QObject* watched, QEvent* event)
{
    // A child moved to another parent keeps the filter, hence the parent check.
    if (event->type() == QEvent::ZOrderChange && watched->parent() == this) {
        const QList<ViewController*> top = topScreens();
        // Raising the top screens causes this same event for them; leaving them out keeps the
        // filter from setting itself off again.
        const bool isTop
            = std::any_of(top.cbegin(), top.cend(), [watched](ViewController* vc) { return vc->view() == watched; });
        if (!top.isEmpty() && !isTop)
            raiseTopScreens();
    }
    return QWidget::eventFilter(watched, event);
}

ViewController* Window::visibleViewController() const
{
    ViewController* vc = m_root;
    while (vc && vc->presentedViewController())
        vc = vc->presentedViewController();
    return vc;
}

void Window::setRootViewController(ViewController* vc)
{
    if (vc == m_root)
        return;
    QPointer<ViewController> oldRoot = m_root;
    const bool ownedOld = m_ownsRoot;
    // Taken while m_root is still the old root; with a presentation up, its topmost screen is the
    // one leaving.
    QPointer<ViewController> leaving = visibleViewController();
    if (m_visibleOnce && leaving)
        leaving->beginAppearanceTransition(false, false);

    m_root = vc;
    // Decided before setParent(), after which the root would always have a parent.
    m_ownsRoot = vc && !vc->parent();
    if (m_ownsRoot)
        vc->setParent(this);
    if (vc) {
        QWidget* view = vc->view();
        view->setParent(this);
        view->setGeometry(rect());
        // setParent() hides a widget, so the view has to be shown again.
        view->show();
    }
    restack();
    QPointer<ViewController> arriving = visibleViewController();
    if (m_visibleOnce && arriving)
        arriving->beginAppearanceTransition(true, false);

    // A presentation over the old root would otherwise stay above the new one.
    if (oldRoot) {
        oldRoot->removePresentedNow();
        if (oldRoot->isViewLoaded() && oldRoot->view()->parentWidget() == this) {
            oldRoot->view()->hide();
            oldRoot->view()->setParent(nullptr);
        }
    }
    // The end calls wait until the old view is out of the window: begin old, begin new, end old,
    // end new. The pointers are tested again because a screen may have been deleted in between.
    if (m_visibleOnce) {
        if (leaving)
            leaving->endAppearanceTransition();
        if (arriving)
            arriving->endAppearanceTransition();
    }
    // Deferred, so a root replaced from its own code outlives that call.
    if (ownedOld && oldRoot)
        oldRoot->deleteLater();
}

void Window::makeKeyAndVisible()
{
    keyWindowState().window = this;
    show();
    raise();
    if (m_visibleOnce)
        return;
    // Set before the calls go out, so a screen that replaces the root from its viewWillAppear()
    // still gets the new root its appear calls.
    m_visibleOnce = true;
    if (ViewController* top = visibleViewController()) {
        top->beginAppearanceTransition(true, false);
        top->endAppearanceTransition();
    }
}

void Window::addPresentedView(QWidget* view)
{
    // Reparenting would hide a view that already stands here.
    if (view->parentWidget() != this)
        view->setParent(this);
    view->setGeometry(rect());
    restack();
}

QList<QWidget*> Window::screenViews() const
{
    QList<QWidget*> screens;
    if (m_root && m_root->isViewLoaded())
        screens.append(m_root->view());
    for (ViewController* vc = m_root; vc && vc->presentedViewController();) {
        vc = vc->presentedViewController();
        if (vc->isViewLoaded())
            screens.append(vc->view());
    }
    return screens;
}

void Window::restack()
{
    const QList<QWidget*> screens = screenViews();
    for (QWidget* screen : screens)
        screen->raise();
    // Whatever stands on the window itself (a toast) stays above a screen presented after it.
    const QObjectList children = this->children();
    // raise() moves a widget to the end of the parent's child list, so the loop runs over a copy.
    // Going in that order keeps the loose widgets stacked among themselves as before.
    for (QObject* child : children) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget != m_overlay && !screens.contains(widget))
            widget->raise();
    }
    m_overlay->raise();
    // Must come last: with a toast and a lock up, the order ends as root, toast, overlay, lock.
    raiseTopScreens();
}

void Window::resizeEvent(QResizeEvent*)
{
    m_overlay->setGeometry(rect());
    // Covered screens are resized too, so they fit when uncovered.
    for (ViewController* vc = m_root; vc; vc = vc->presentedViewController()) {
        if (vc->isViewLoaded())
            vc->view()->setGeometry(rect());
    }
}
