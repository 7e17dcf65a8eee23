/*
 * Keeps a stack of screens and shows the last one below a shared bar. Pushing and popping change
 * the stack first and, once the view is loaded, hand over to transition(), which places the new
 * view, updates the bar and slides the views if asked. Its closing step hides the old view, ends
 * the appearance calls and deletes popped screens. A push or pop first finishes a running
 * transition, so two do not overlap. Before the view is loaded nothing is shown; loadView() later
 * shows the top.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace {

// How far the covered screen moves left while another slides over it, relative to the width.
constexpr double kParallax = 0.3;

} // namespace

NavigationController::NavigationController(ViewController* root, QObject* parent)
    : ViewController(parent)
{
    if (root) {
        adopt(root);
        m_stack.append(root);
    }
}

NavigationController::~NavigationController() = default;

void NavigationController::adopt(ViewController* vc)
{
    // The QObject parent owns the screen, so one still on the stack is deleted with this
    // controller.
    vc->setParent(this);
    vc->setParentViewController(this);
}

QList<ViewController*> NavigationController::viewControllers() const
{
    QList<ViewController*> result;
    // Entries can be null and are skipped, so the result may be shorter than m_stack.
    for (const auto& vc : m_stack) {
        if (vc)
            result.append(vc);
    }
    return result;
}

ViewController* NavigationController::topViewController() const
{
    return m_stack.isEmpty() ? nullptr : m_stack.last().data();
}

QList<ViewController*> NavigationController::appearanceChildren() const
{
    if (ViewController* top = topViewController())
        return {top};
    return {};
}

NavigationBar* NavigationController::navigationBar()
{
    // The bar is made in loadView(), so asking for it early loads the view.
    if (!m_bar)
        view();
    return m_bar;
}

void NavigationController::loadView()
{
    auto* root = new QWidget;
    m_content = new QWidget(root);
    m_bar = new NavigationBar(root);
    connect(m_bar, &NavigationBar::backTapped, this, [this] { popViewControllerAnimated(true); });
    setView(root);
    // Comes last, as it lays out both the bar and the content.
    showTop();
}

QRect NavigationController::contentRect() const
{
    const QWidget* root = m_bar->parentWidget();
    // With the bar hidden, the content takes the status-bar strip too.
    const int top = m_barHidden ? 0 : NavigationBar::fullHeight();
    return QRect(0, top, root->width(), qMax(0, root->height() - top));
}

void NavigationController::viewDidLayoutSubviews()
{
    m_bar->setGeometry(0, 0, m_bar->parentWidget()->width(), NavigationBar::fullHeight());
    m_content->setGeometry(contentRect());
    // A running slide moves the views itself, and its closing step gives the new top its final
    // geometry.
    if (m_transition.isRunning())
        return;
    if (ViewController* top = topViewController(); top && top->isViewLoaded())
        top->view()->setGeometry(m_content->rect());
}

void NavigationController::showTop()
{
    if (ViewController* top = topViewController())
        m_barHidden = top->prefersNavigationBarHidden();
    // Applied even if the flag has not changed, since a newly made bar has not had its visibility
    // set; setNavigationBarHidden() would return early.
    m_bar->setVisible(!m_barHidden);
    viewDidLayoutSubviews();
    ViewController* top = topViewController();
    for (ViewController* vc : viewControllers()) {
        // Testing isViewLoaded() first avoids loading a view just to hide it.
        if (vc != top && vc->isViewLoaded())
            vc->view()->hide();
    }
    if (top) {
        QWidget* topView = top->view();
        if (topView->parentWidget() != m_content)
            topView->setParent(m_content);
        topView->setGeometry(m_content->rect());
        topView->show();
    }
    updateBar();
}

void NavigationController::updateBar()
{
    // Only the top screen's title is followed. Without this, each update would add a connection
    // and covered screens would still drive the bar.
    disconnect(m_titleConnection);
    ViewController* top = topViewController();
    if (!top) {
        m_bar->showItem(nullptr, QString(), false);
        return;
    }
    m_titleConnection = connect(top, &ViewController::titleChanged, this, [this] { updateBar(); });
    m_bar->showItem(top->navigationItem(), top->title(), depth() > 1);
}

void NavigationController::pushViewController(ViewController* vc, bool animated)
{
    // A screen can be on the stack only once, so pushing it again does nothing.
    if (!vc || m_stack.contains(vc))
        return;
    // Ends a slide still under way, so that its closing step cannot later hide or move a view the
    // new one uses.
    m_transition.finish();
    ViewController* from = topViewController();
    adopt(vc);
    m_stack.append(vc);
    if (isViewLoaded())
        transition(from, vc, true, animated, {});
}

ViewController* NavigationController::popViewControllerAnimated(bool animated)
{
    if (m_stack.size() < 2)
        return nullptr;
    const QList<ViewController*> popped = popToViewController(m_stack.at(m_stack.size() - 2), animated);
    return popped.isEmpty() ? nullptr : popped.last();
}

QList<ViewController*> NavigationController::popToRootViewControllerAnimated(bool animated)
{
    if (m_stack.isEmpty())
        return {};
    return popToViewController(m_stack.first(), animated);
}

QList<ViewController*> NavigationController::popToViewController(ViewController* vc, bool animated)
{
    m_transition.finish();
    const int index = m_stack.indexOf(vc);
    // An index of -1 means vc is not on the stack; if it is the top already, there is nothing to
    // pop.
    if (index < 0 || index == m_stack.size() - 1)
        return {};
    QList<ViewController*> popped;
    // Taking from just above the target keeps stack order: with A, B, C, D and target B, popped
    // becomes C, D, and its last entry is the old top.
    while (m_stack.size() > index + 1) {
        if (ViewController* leaving = m_stack.takeAt(index + 1))
            popped.append(leaving);
    }
    if (popped.isEmpty())
        return popped;
    if (isViewLoaded()) {
        // The old top slides out, and all popped screens live until the closing step.
        transition(popped.last(), vc, false, animated, popped);
    } else {
        for (ViewController* leaving : popped)
            leaving->deleteLater();
    }
    // These screens are due for deletion, so a caller must not keep the pointers.
    return popped;
}

void NavigationController::transition(ViewController* from, ViewController* to, bool forward, bool animated,
                                      QList<ViewController*> discarded)
{
    // Read once, so that the begin and end calls stay paired even if this controller's own
    // appearance changes during the slide.
    const bool visible = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    QWidget* toView = to->view();
    if (toView->parentWidget() != m_content)
        toView->setParent(m_content);
    const QRect area = m_content->rect();
    toView->setGeometry(area);
    QWidget* fromView = from && from->isViewLoaded() ? from->view() : nullptr;
    // Screens popped from between the leaving one and the new top are gone at once.
    for (ViewController* gone : discarded) {
        if (gone != from && gone->isViewLoaded())
            gone->view()->hide();
    }

    // The stack already has its new top, so a change of the bar here also lays out the new view in
    // the resized content.
    setNavigationBarHidden(to->prefersNavigationBarHidden(), false);
    if (visible) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }
    updateBar();
    toView->show();
    // A push slides the new view in over the old; a pop slides the old one off the view it
    // uncovers.
    if (forward || !fromView)
        toView->raise();
    else
        fromView->raise();

    QParallelAnimationGroup* group = nullptr;
    if (animated && animationsEnabled()) {
        const int width = area.width();
        // At a width of 400 this is -120: a push moves the old view there, and a pop starts the
        // new one from there.
        const int covered = -int(width * kParallax);
        group = new QParallelAnimationGroup;
        toView->move(forward ? width : covered, 0);
        group->addAnimation(Transition::moveAnimation(toView, QPoint(0, 0)));
        if (fromView)
            group->addAnimation(Transition::moveAnimation(fromView, QPoint(forward ? covered : width, 0)));
    }
    // Guarded pointers, since a screen may be deleted before the closing step runs.
    QPointer<ViewController> leaving = from;
    QPointer<ViewController> arriving = to;
    QList<QPointer<ViewController>> toDelete(discarded.begin(), discarded.end());
    m_transition.start(animated, group, [this, leaving, arriving, visible, toDelete] {
        if (arriving && arriving->isViewLoaded())
            arriving->view()->setGeometry(m_content->rect());
        if (leaving && leaving->isViewLoaded()) {
            leaving->view()->hide();
            // A slide leaves this view shifted, so it goes back to the origin.
            leaving->view()->move(0, 0);
        }
        if (visible) {
            if (leaving)
                leaving->endAppearanceTransition();
            if (arriving)
                arriving->endAppearanceTransition();
        }
        for (const auto& gone : toDelete) {
            // deleteLater() waits for the event loop, so a screen that popped itself can still
            // return from its own code.
            if (gone)
                gone->deleteLater();
        }
    });
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    // The change takes effect at once whatever animated says.
    Q_UNUSED(animated)
    if (m_barHidden == hidden)
        return;
    m_barHidden = hidden;
    if (isViewLoaded()) {
        m_bar->setVisible(!hidden);
        // The content gains or loses the bar's height.
        viewDidLayoutSubviews();
    }
}
