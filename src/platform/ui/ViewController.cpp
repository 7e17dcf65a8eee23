/*
 * Builds a controller's view on first use, embeds child controllers, presents others over the
 * whole window and tracks whether each is on screen. Containment runs through
 * m_parentViewController and m_children, whereas a presentation is recorded on the outermost
 * controller, so any controller in a tree can start or dismiss it. Appearance changes come in
 * pairs, beginAppearanceTransition() then endAppearanceTransition(), and travel from parent to
 * children; for a presentation the two calls enclose the slide run by m_presentation.
 */
#include "platform/ui/ViewController.h"

#include "platform/ProcessWide.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"

#include <QEvent>
#include <QPropertyAnimation>

namespace {

bool& animationsOn()
{
    static ProcessWide<bool> enabled([] { return new bool(true); });
    return *enabled;
}

const char* const kTagProperty = "tag";

bool isShowing(ViewController::Appearance appearance)
{
    return appearance == ViewController::Appearance::Appeared
        || appearance == ViewController::Appearance::Appearing;
}

Window* windowFor(ViewController* vc)
{
    // An unloaded view is not loaded just to ask for its window, and a view without a Window
    // around it falls back to the shared one.
    if (vc->isViewLoaded()) {
        if (auto* window = qobject_cast<Window*>(vc->view()->window()))
            return window;
    }
    return Window::sharedInstance();
}

} // namespace

ViewController::ViewController(QObject* parent)
    : QObject(parent)
{
}

ViewController::~ViewController()
{
    delete m_view;
}

QWidget* ViewController::view()
{
    // While loadView() runs, m_loadingView makes a nested view() call return what is there,
    // possibly null, instead of loading again. It is cleared before viewDidLoad(), which sees the
    // finished view.
    if (!m_view && !m_loadingView) {
        m_loadingView = true;
        loadView();
        if (!m_view)
            setView(new QWidget);
        m_loadingView = false;
        viewDidLoad();
    }
    return m_view;
}

void ViewController::loadView()
{
    setView(new QWidget);
}

void ViewController::setView(QWidget* view)
{
    if (m_view == view)
        return;
    if (m_view)
        m_view->removeEventFilter(this);
    m_view = view;
    if (view)
        view->installEventFilter(this);
}

bool ViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Children are fitted first, so viewDidLayoutSubviews() finds them at the new size.
    if (event->type() == QEvent::Resize && watched->isWidgetType())
        fitChildren(static_cast<QWidget*>(watched));
    if (watched == m_view && event->type() == QEvent::Resize)
        viewDidLayoutSubviews();
    return QObject::eventFilter(watched, event);
}

void ViewController::addChildViewController(ViewController* child, QWidget* container)
{
    if (!child || child == this || child->m_parentViewController)
        return;
    if (!container)
        container = view();
    // Linked before its view is loaded, so viewDidLoad() in the child can already look up the
    // controllers around it.
    child->setParent(this);
    child->setParentViewController(this);
    m_children.append({child, container});
    // setView() already filters the controller's own view; other containers need the filter for
    // fitChildren() to hear of their resizes.
    if (container != m_view)
        container->installEventFilter(this);
    QWidget* childView = child->view();
    childView->setParent(container);
    childView->setGeometry(container->rect());
    childView->show();
    // A child added to a screen on show joins it on screen at once.
    if (isShowing(m_appearance)) {
        // While this controller is still Appearing only the first half runs here; the second is
        // left to its own endAppearanceTransition().
        child->beginAppearanceTransition(true, false);
        if (m_appearance == Appearance::Appeared)
            child->endAppearanceTransition();
    }
}

void ViewController::removeFromParentViewController()
{
    ViewController* parent = m_parentViewController;
    if (!parent)
        return;
    // Runs while the controller is still in the tree, so the disappearance hooks can reach its
    // parent.
    if (isShowing(m_appearance)) {
        beginAppearanceTransition(false, false);
        endAppearanceTransition();
    }
    parent->m_children.removeIf([this](const Embedded& embedded) { return embedded.child == this; });
    if (m_view) {
        m_view->hide();
        m_view->setParent(nullptr);
    }
    setParentViewController(nullptr);
    // The former parent no longer deletes it; from here on the caller owns it.
    setParent(nullptr);
}

QList<ViewController*> ViewController::childViewControllers() const
{
    QList<ViewController*> children;
    for (const Embedded& embedded : m_children) {
        if (embedded.child)
            children.append(embedded.child);
    }
    return children;
}

void ViewController::fitChildren(QWidget* container)
{
    for (const Embedded& embedded : m_children) {
        if (embedded.container == container && embedded.child && embedded.child->isViewLoaded())
            embedded.child->view()->setGeometry(container->rect());
    }
}

void ViewController::setPrefersNavigationBarHidden(bool hidden)
{
    m_prefersNavigationBarHidden = hidden;
    NavigationController* stack = navigationController();
    if (stack && stack->topViewController() == this)
        stack->setNavigationBarHidden(hidden, false);
}

void ViewController::setTitle(const QString& title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged(title);
}

NavigationItem* ViewController::navigationItem()
{
    if (!m_navigationItem)
        m_navigationItem = std::make_unique<NavigationItem>();
    return m_navigationItem.get();
}

NavigationController* ViewController::navigationController() const
{
    // Starts at the parent, so a navigation controller asking for its own gets an outer one, not
    // itself.
    for (ViewController* p = m_parentViewController; p; p = p->m_parentViewController) {
        if (auto* nav = qobject_cast<NavigationController*>(p))
            return nav;
    }
    return nullptr;
}

DrawerController* ViewController::drawerController() const
{
    for (ViewController* p = m_parentViewController; p; p = p->m_parentViewController) {
        if (auto* drawer = qobject_cast<DrawerController*>(p))
            return drawer;
    }
    return nullptr;
}

ViewController* ViewController::outermostController()
{
    ViewController* vc = this;
    while (vc->m_parentViewController)
        vc = vc->m_parentViewController;
    return vc;
}

void ViewController::presentViewController(ViewController* vc, bool animated, std::function<void()> completion)
{
    ViewController* host = outermostController();
    // Ends a running slide first. Presenting right after dismissing then finds m_presented already
    // cleared; otherwise the new presentation would be ignored.
    host->m_presentation.finish();
    if (!vc || vc == host)
        return;
    if (host->m_presented) {
        qWarning("present: a presentation is already up; ignored");
        return;
    }
    host->m_presented = vc;
    // A controller without a QObject parent is adopted and deleted after its dismissal; one that
    // has a parent stays with it. Adoption does not set m_parentViewController, so vc remains the
    // outermost of its own tree and can present in turn.
    host->m_ownsPresented = vc->parent() == nullptr;
    if (host->m_ownsPresented)
        vc->setParent(host);
    vc->m_presenting = host;

    Window* window = windowFor(host);
    QWidget* view = vc->view();
    window->addPresentedView(view);
    const QRect full = window->rect();
    view->setGeometry(full);
    const bool visible = isShowing(host->m_appearance);
    if (visible) {
        host->beginAppearanceTransition(false, animated);
        vc->beginAppearanceTransition(true, animated);
    }
    view->show();
    QPropertyAnimation* slide = nullptr;
    if (animated && animationsOn()) {
        // The slide starts from the current position, so the view goes just below the window
        // first.
        view->move(0, full.height());
        slide = Transition::moveAnimation(view, QPoint(0, 0));
    }
    QPointer<ViewController> presented = vc;
    host->m_presentation.start(animated, slide, [host, presented, visible, completion] {
        // A slide cut short leaves the view part of the way up.
        if (presented && presented->m_view)
            presented->m_view->move(0, 0);
        if (visible) {
            host->endAppearanceTransition();
            if (presented)
                presented->endAppearanceTransition();
        }
        if (completion)
            completion();
    });
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    ViewController* host = outermostController();
    host->m_presentation.finish();
    if (!host->m_presented) {
        // Nothing is presented from this tree, so if it was itself presented, its presenter takes
        // over. With neither, only the completion runs.
        if (host->m_presenting) {
            host->m_presenting->dismissViewControllerAnimated(animated, std::move(completion));
        } else if (completion) {
            completion();
        }
        return;
    }
    // Only the screen on top is seen leaving; anything between it and the host goes with it.
    ViewController* top = host->m_presented;
    // With A presenting B and B presenting C, a dismissal from A slides C away and shows A; B
    // disappeared when C came up, so it gets no appearance calls.
    while (top->m_presented)
        top = top->m_presented;
    const bool visible = isShowing(top->m_appearance);
    if (visible) {
        top->beginAppearanceTransition(false, animated);
        host->beginAppearanceTransition(true, animated);
    }
    QPropertyAnimation* slide = nullptr;
    if (animated && animationsOn() && top->m_view)
        slide = Transition::moveAnimation(top->m_view, QPoint(0, top->m_view->height()));
    QPointer<ViewController> leaving = top;
    host->m_presentation.start(animated, slide, [host, leaving, visible, completion] {
        if (visible) {
            if (leaving)
                leaving->endAppearanceTransition();
            host->endAppearanceTransition();
        }
        // Comes before completion, which may then present another controller.
        host->removePresentedNow();
        if (completion)
            completion();
    });
}

void ViewController::removePresentedNow()
{
    QPointer<ViewController> presented = m_presented;
    if (!presented)
        return;
    // Works from the top down: C is removed from B before B is removed from A.
    presented->removePresentedNow();
    m_presented = nullptr;
    presented->m_presenting = nullptr;
    if (presented->m_view)
        presented->m_view->hide();
    if (m_ownsPresented) {
        m_ownsPresented = false;
        // Deferred, as the dismissal may have been started by code of the presented controller
        // that is still running.
        presented->deleteLater();
    } else if (presented->m_view) {
        presented->m_view->setParent(nullptr);
    }
}

ViewController* ViewController::presentedViewController() const
{
    // Looks at the outermost controller because that is where presentViewController() records it.
    const ViewController* vc = this;
    while (vc->m_parentViewController)
        vc = vc->m_parentViewController;
    return vc->m_presented;
}

ViewController* ViewController::presentingViewController() const
{
    const ViewController* vc = this;
    while (vc->m_parentViewController)
        vc = vc->m_parentViewController;
    return vc->m_presenting;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    // Repeated calls in the same direction do nothing. A turn halfway is allowed: from Appearing
    // to Disappearing, after which viewDidDisappear() follows without a viewDidAppear().
    if (appearing == isShowing(m_appearance))
        return;
    m_transitionAnimated = animated;
    if (appearing) {
        // Loads the view, so viewDidLoad() comes before the first viewWillAppear().
        view();
        m_appearance = Appearance::Appearing;
        viewWillAppear(animated);
    } else {
        m_appearance = Appearance::Disappearing;
        viewWillDisappear(animated);
    }
    for (ViewController* child : appearanceChildren()) {
        if (child)
            child->beginAppearanceTransition(appearing, animated);
    }
}

void ViewController::endAppearanceTransition()
{
    // Without a matching begin nothing happens, and the children are not reached either.
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_transitionAnimated);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_transitionAnimated);
    } else {
        return;
    }
    for (ViewController* child : appearanceChildren()) {
        if (child)
            child->endAppearanceTransition();
    }
}

void ViewController::setTag(QWidget* view, int tag)
{
    if (view)
        view->setProperty(kTagProperty, tag);
}

int ViewController::tag(const QWidget* view)
{
    return view ? view->property(kTagProperty).toInt() : 0;
}

QWidget* ViewController::viewWithTag(QWidget* root, int tag)
{
    if (!root)
        return nullptr;
    const QVariant value = root->property(kTagProperty);
    // An unset property also reads as 0, so the validity check keeps a search for tag 0 from
    // matching untagged widgets.
    if (value.isValid() && value.toInt() == tag)
        return root;
    for (QObject* child : root->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child)) {
            if (QWidget* found = viewWithTag(widget, tag))
                return found;
        }
    }
    return nullptr;
}

void ViewController::setAnimationsEnabled(bool enabled)
{
    animationsOn() = enabled;
}

bool ViewController::animationsEnabled()
{
    return animationsOn();
}
