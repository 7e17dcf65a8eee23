/*
 * Holds a content screen and a menu in one root widget and slides a picture of the content, not
 * the live view, to uncover the menu. moveContent takes the picture, flips m_open and starts the
 * transition; placeViews then derives what is visible and where from m_open and whether the
 * transition runs, so it can be called at any layout pass. Swapping the content goes through
 * replaceChild, which pairs the appearance calls and renews the picture if the menu is open.
 * Setters used before the view is loaded store values that loadView applies.
 */
#include "platform/ui/DrawerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPropertyAnimation>

namespace {

bool isShowing(ViewController::Appearance appearance)
{
    return appearance == ViewController::Appearance::Appeared
        || appearance == ViewController::Appearance::Appearing;
}

} // namespace

DrawerController::DrawerController(ViewController* content, ViewController* left, QObject* parent)
    : ViewController(parent)
{
    if (content) {
        m_content = content;
        adopt(content, m_ownsContent);
    }
    if (left) {
        m_left = left;
        adopt(left, m_ownsLeft);
    }
}

DrawerController::~DrawerController()
{
    // Screens owned elsewhere keep their views for their next container.
    if (!m_ownsContent)
        detachView(m_content);
    if (!m_ownsLeft)
        detachView(m_left);
}

void DrawerController::adopt(ViewController* vc, bool& owned)
{
    // Ownership has to be read before setParent, since afterwards the parent is no longer null. An
    // owned screen becomes a QObject child and is deleted with the drawer.
    owned = vc->parent() == nullptr;
    if (owned)
        vc->setParent(this);
    vc->setParentViewController(this);
}

void DrawerController::release(ViewController* vc, bool owned)
{
    if (!vc)
        return;
    detachView(vc);
    vc->setParentViewController(nullptr);
    // Deletion waits for the event loop, so a call of the old screen that is still on the stack
    // can return first.
    if (owned)
        vc->deleteLater();
}

void DrawerController::detachView(ViewController* vc)
{
    // A view that has already moved to another container has a different parent and is left alone.
    if (vc && vc->isViewLoaded() && isViewLoaded() && vc->view()->parentWidget() == view()) {
        vc->view()->hide();
        vc->view()->setParent(nullptr);
    }
}

QList<ViewController*> DrawerController::appearanceChildren() const
{
    QList<ViewController*> children;
    if (m_content)
        children.append(m_content);
    if (m_open && m_left)
        children.append(m_left);
    return children;
}

void DrawerController::loadView()
{
    auto* root = new QWidget;
    m_background = new ImageView(ImageView::ContentMode::ScaleToFill, root);
    m_background->setPixmap(m_backgroundImage);
    m_snapshot = new ImageView(ImageView::ContentMode::ScaleToFill, root);
    m_snapshot->hide();
    m_snapshot->installEventFilter(this);
    setView(root);
    applyShadow();
    placeViews();
}

QRect DrawerController::openContentRect() const
{
    // In a container of 400 by 800 the content sits at x 270, y 80 and measures 320 by 640, so its
    // right part runs past the edge. Before the view is loaded the rect comes out empty.
    const QSize size = m_background ? m_background->parentWidget()->size() : QSize();
    const int height = int(size.height() * kOpenScale);
    return QRect(kOpenContentLeft, (size.height() - height) / 2, int(size.width() * kOpenScale), height);
}

void DrawerController::viewDidLayoutSubviews()
{
    placeViews();
}

void DrawerController::placeViews()
{
    QWidget* root = m_background->parentWidget();
    const QRect full = root->rect();
    m_background->setGeometry(full);
    m_background->lower();
    if (m_left) {
        QWidget* leftView = m_left->view();
        if (leftView->parentWidget() != root)
            leftView->setParent(root);
        leftView->setGeometry(full);
        // The menu also shows while closing, when m_open is already false, because the sliding
        // picture still uncovers it. The live content is hidden for the same time, as the picture
        // stands in for it.
        leftView->setVisible(m_open || m_transition.isRunning());
        leftView->stackUnder(m_snapshot);
    }
    if (m_content) {
        QWidget* contentView = m_content->view();
        if (contentView->parentWidget() != root)
            contentView->setParent(root);
        contentView->setGeometry(full);
        contentView->setVisible(!m_open && !m_transition.isRunning());
        contentView->raise();
    }
    m_snapshot->raise();
    // During a slide the animation owns the picture's geometry; a layout pass that set it here
    // would make the picture jump to its end.
    if (!m_transition.isRunning()) {
        m_snapshot->setGeometry(m_open ? openContentRect() : full);
        m_snapshot->setVisible(m_open);
    }
}

void DrawerController::refreshSnapshot()
{
    if (!m_snapshot || !m_content)
        return;
    QWidget* contentView = m_content->view();
    // The live view may be hidden or not yet laid out, so it gets the container's size before it
    // is grabbed; otherwise the picture could have stale proportions.
    contentView->setGeometry(m_background->parentWidget()->rect());
    m_snapshot->setPixmap(contentView->grab());
}

void DrawerController::setContentViewController(ViewController* vc, bool animated)
{
    if (vc == m_content)
        return;
    // Ends a running slide first, so the swap starts from a settled open or closed state.
    m_transition.finish();
    replaceChild(m_content, m_ownsContent, vc, isShowing(appearance()), animated);
}

// While the child is on screen (visible), the old one's will-disappear comes before the new one's
// will-appear, and the ends follow in the same order.
void DrawerController::replaceChild(
    QPointer<ViewController>& slot, bool& owns, ViewController* vc, bool visible, bool animated)
{
    // slot and owns refer to the members that are overwritten below, so the old values are copied
    // for the calls at the end. The QPointer turns null if an appearance call deletes the old
    // screen.
    QPointer<ViewController> old = slot;
    const bool ownedOld = owns;
    if (visible && old)
        old->beginAppearanceTransition(false, animated);
    slot = vc;
    if (vc)
        adopt(vc, owns);
    if (isViewLoaded()) {
        detachView(old);
        placeViews();
        // Comparing addresses tells whether the slot being replaced is the content, the one child
        // that has a picture.
        if (m_open && &slot == &m_content)
            refreshSnapshot(); // the moved picture shows the new content
    }
    if (visible && vc)
        vc->beginAppearanceTransition(true, animated);
    if (visible && old)
        old->endAppearanceTransition();
    if (visible && vc)
        vc->endAppearanceTransition();
    // Comes last because the old screen must still be alive for its end call above.
    if (old)
        release(old, ownedOld);
}

void DrawerController::openLeftView(bool animated, std::function<void()> completion)
{
    moveContent(true, animated, std::move(completion));
}

void DrawerController::closeLeftView(bool animated, std::function<void()> completion)
{
    moveContent(false, animated, std::move(completion));
}

// The content's picture slides between the full rect and the open one; the menu gets its
// appearance calls around the slide.
void DrawerController::moveContent(bool open, bool animated, std::function<void()> completion)
{
    m_transition.finish();
    // Asking for the state the drawer is already in still runs the completion, so a caller can
    // rely on it for its next step.
    if (m_open == open) {
        if (completion)
            completion();
        return;
    }
    // Called for its effect: the lines below use m_background and m_snapshot, which loadView
    // creates.
    view();
    // Kept for the whole slide, so the menu gets an end call exactly when it got a begin call,
    // even if the drawer's own appearance changes meanwhile.
    const bool visible = isShowing(appearance());
    QPointer<ViewController> left = m_left;
    if (visible && left)
        left->beginAppearanceTransition(open, animated);
    refreshSnapshot();
    const QRect full = m_background->parentWidget()->rect();
    // Loaded at the size of the container on the first opening; later ones find the image already
    // set.
    if (open && m_backgroundImage.isNull() && !m_backgroundName.isEmpty())
        setBackgroundImage(Images::named(m_backgroundName, full.size()));
    if (open) {
        // Opening starts from the full rect, where the live content was. Closing needs no start
        // rect, as the picture already lies at the open one.
        m_snapshot->setGeometry(full);
        m_snapshot->show();
    }
    m_open = open;
    const QRect target = open ? openContentRect() : full;
    m_transition.start(animated, Transition::geometryAnimation(m_snapshot, target), [this, left, visible, completion] {
        placeViews();
        // The live content is back on screen; its picture would only hold a screen's worth of memory.
        if (!m_open)
            m_snapshot->clear();
        if (visible && left)
            left->endAppearanceTransition();
        if (completion)
            completion();
    });
    // Runs after the start so that placeViews sees a running transition: it shows the menu, hides
    // the live content and leaves the picture to the animation.
    placeViews();
}

bool DrawerController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_snapshot) {
        // The press is consumed too, so it does not travel on to the widget behind the picture.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            closeLeftView(true);
            return true;
        }
    }
    return ViewController::eventFilter(watched, event);
}

void DrawerController::setBackgroundImage(const QPixmap& image)
{
    m_backgroundImage = image;
    if (m_background)
        m_background->setPixmap(image);
}

void DrawerController::setBackgroundImageNamed(const QString& name)
{
    // Read when the menu opens, and then just if no image is set; one given through
    // setBackgroundImage wins.
    m_backgroundName = name;
}

void DrawerController::setShadowColor(const QColor& color)
{
    m_shadowColor = color;
    applyShadow();
}

void DrawerController::setShadowOffset(const QPointF& offset)
{
    m_shadowOffset = offset;
    applyShadow();
}

void DrawerController::setShadowOpacity(double opacity)
{
    m_shadowOpacity = opacity;
    applyShadow();
}

void DrawerController::setShadowRadius(double radius)
{
    m_shadowRadius = radius;
    applyShadow();
}

void DrawerController::setShowsShadow(bool shows)
{
    m_showsShadow = shows;
    applyShadow();
}

void DrawerController::applyShadow()
{
    if (!m_snapshot)
        return;
    if (!m_showsShadow) {
        // Qt deletes the effect here, which is why turning the shadow on again has to build a new
        // one.
        m_snapshot->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(m_snapshot->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsDropShadowEffect;
        m_snapshot->setGraphicsEffect(effect);
    }
    QColor color = m_shadowColor;
    // The opacity replaces any alpha in the shadow colour, clamped because setAlphaF takes 0 to 1.
    color.setAlphaF(float(qBound(0.0, m_shadowOpacity, 1.0)));
    effect->setColor(color);
    effect->setOffset(m_shadowOffset);
    effect->setBlurRadius(m_shadowRadius);
}
