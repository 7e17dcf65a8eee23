#include "platform/ui/Window.h"

#include "platform/DeviceEnv.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/ViewController.h"

namespace {

QPointer<Window> s_keyWindow;

} // namespace

Window::Window(QWidget* parent)
    : QWidget(parent)
    , m_overlay(new OverlayLayer(this))
{
    setFixedSize(DeviceEnv::sharedInstance()->mainScreenSize().toSize());
    m_overlay->setGeometry(rect());
    if (!s_keyWindow)
        s_keyWindow = this;
}

Window::~Window()
{
    if (m_ownsRoot)
        delete m_root;
    else if (m_root && m_root->isViewLoaded() && m_root->view()->parentWidget() == this)
        m_root->view()->setParent(nullptr);  // its owner may show it again elsewhere
}

Window* Window::sharedInstance()
{
    if (!s_keyWindow)
        s_keyWindow = new Window;
    return s_keyWindow;
}

Window* Window::keyWindow()
{
    return s_keyWindow;
}

bool Window::isKeyWindow() const
{
    return s_keyWindow == this;
}

QWidget* Window::overlayLayer() const
{
    return m_overlay;
}

void Window::closeOverlays()
{
    m_overlay->closeAll();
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
    QPointer<ViewController> leaving = visibleViewController();
    if (m_visibleOnce && leaving)
        leaving->beginAppearanceTransition(false, false);

    m_root = vc;
    m_ownsRoot = vc && !vc->parent();
    if (m_ownsRoot)
        vc->setParent(this);
    if (vc) {
        QWidget* view = vc->view();
        view->setParent(this);
        view->setGeometry(rect());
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
    if (m_visibleOnce) {
        if (leaving)
            leaving->endAppearanceTransition();
        if (arriving)
            arriving->endAppearanceTransition();
    }
    if (ownedOld && oldRoot)
        oldRoot->deleteLater();
}

void Window::makeKeyAndVisible()
{
    s_keyWindow = this;
    show();
    raise();
    if (m_visibleOnce)
        return;
    m_visibleOnce = true;
    if (ViewController* top = visibleViewController()) {
        top->beginAppearanceTransition(true, false);
        top->endAppearanceTransition();
    }
}

void Window::addPresentedView(QWidget* view)
{
    if (view->parentWidget() != this)
        view->setParent(this);
    view->setGeometry(rect());
    restack();
}

void Window::restack()
{
    QList<QWidget*> screens;
    if (m_root && m_root->isViewLoaded())
        screens.append(m_root->view());
    for (ViewController* vc = m_root; vc && vc->presentedViewController();) {
        vc = vc->presentedViewController();
        if (vc->isViewLoaded())
            screens.append(vc->view());
    }
    for (QWidget* screen : screens)
        screen->raise();
    // Whatever stands on the window itself (a toast) stays above a screen presented after it.
    const QObjectList children = this->children();
    for (QObject* child : children) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget != m_overlay && !screens.contains(widget))
            widget->raise();
    }
    m_overlay->raise();
}

void Window::resizeEvent(QResizeEvent*)
{
    m_overlay->setGeometry(rect());
    for (ViewController* vc = m_root; vc; vc = vc->presentedViewController()) {
        if (vc->isViewLoaded())
            vc->view()->setGeometry(rect());
    }
}
