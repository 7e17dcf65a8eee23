#pragma once
// One screen: a QObject that owns a lazily built view and receives the phone's appearance calls.
// Containers (NavigationController, DrawerController, Window, presentation) drive those calls.

#include "platform/ui/Transition.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class DrawerController;
class NavigationController;
class NavigationItem;
class Window;

class ViewController : public QObject
{
    Q_OBJECT
public:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    explicit ViewController(QObject* parent = nullptr);
    ~ViewController() override;

    // Builds the view on first access: loadView(), then viewDidLoad(). Openers call their setters
    // before anything touches the view, so viewDidLoad sees them.
    QWidget* view();
    bool isViewLoaded() const { return !m_view.isNull(); }

    QString title() const { return m_title; }
    virtual void setTitle(const QString& title);

    // Title view and bar items shown by the navigation bar while this screen is on top of its stack.
    NavigationItem* navigationItem();
    // Whether the stack's bar hides while this screen is on top; the stack applies it as the screen
    // appears, so a screen pushed on a bar-less stack shows its bar (and its back item) again.
    bool prefersNavigationBarHidden() const { return m_prefersNavigationBarHidden; }
    void setPrefersNavigationBarHidden(bool hidden);

    // The stack this screen (or its container) sits in; null outside a stack.
    NavigationController* navigationController() const;
    DrawerController* drawerController() const;
    // The container holding this screen (stack, side-menu container), null for a window root or a
    // presented screen.
    ViewController* parentViewController() const { return m_parentViewController; }

    // Shows vc (usually a NavigationController) over the whole window, above the root and below the
    // overlay. The outermost container of this screen presents it; a presentation that is already up
    // refuses a second one. A presented screen without a QObject parent is owned by the presentation
    // and deleted after its dismissal.
    void presentViewController(ViewController* vc, bool animated, std::function<void()> completion = {});
    // Called on a presenter: dismisses what it presents (and everything presented above that).
    // Called on a presented screen (or a screen inside it): dismisses that presentation.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    ViewController* presentedViewController() const;
    ViewController* presentingViewController() const;

    // Embeds child's view in container (a widget inside this screen's view; the view itself when
    // null), filling it. The child appears and disappears with this screen and is owned by it.
    void addChildViewController(ViewController* child, QWidget* container = nullptr);
    // Takes the child out (it gets its disappear calls if it showed); the caller owns it again.
    void removeFromParentViewController();
    QList<ViewController*> childViewControllers() const;

    Appearance appearance() const { return m_appearance; }

    // A screen that owns the top of the window (a lock): presented, it stands above the overlay layer
    // and everything else on the window until it goes; only what it raises itself and the screens
    // presented over it stand higher.
    virtual bool ownsWindowTop() const { return false; }

    // For containers: the phone's begin/end pair. Begin sends viewWill(Dis)Appear, end the matching
    // viewDid(Dis)Appear; both forward to appearanceChildren(). Repeated calls are ignored.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // Tags live in the dynamic property "tag" of a widget.
    static void setTag(QWidget* view, int tag);
    static int tag(const QWidget* view);
    // root itself or the first descendant (depth first) with the tag.
    static QWidget* viewWithTag(QWidget* root, int tag);

    // Global switch: off makes every animated call behave as the non-animated one (synchronous).
    static void setAnimationsEnabled(bool enabled);
    static bool animationsEnabled();
    // The duration of the standard transitions, in milliseconds.
    static constexpr int kTransitionMs = 300;

signals:
    void titleChanged(const QString& title);

protected:
    // Default: a plain widget. Overrides call setView().
    virtual void loadView();
    void setView(QWidget* view);
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated) }
    // After the view changed size.
    virtual void viewDidLayoutSubviews() {}

    // The children that appear and disappear with this container.
    // Default: the embedded children.
    virtual QList<ViewController*> appearanceChildren() const { return childViewControllers(); }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Containment, used by the containers.
    void setParentViewController(ViewController* parent) { m_parentViewController = parent; }
    ViewController* outermostController();

private:
    friend class NavigationController;
    friend class DrawerController;
    friend class Window;

    void removePresentedNow();
    void fitChildren(QWidget* container);

    struct Embedded
    {
        QPointer<ViewController> child;
        QPointer<QWidget> container;
    };

    QPointer<QWidget> m_view;
    bool m_loadingView = false;
    QString m_title;
    bool m_prefersNavigationBarHidden = false;
    std::unique_ptr<NavigationItem> m_navigationItem;
    QPointer<ViewController> m_parentViewController;
    QList<Embedded> m_children;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    bool m_ownsPresented = false;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_transitionAnimated = false;
    Transition m_presentation;
};
