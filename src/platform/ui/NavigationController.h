#pragma once
// A navigation stack: the screens pushed on a root, a navigation bar for the top one, and the
// phone's slide transitions. The stack owns its screens; a popped screen is deleted (deleteLater)
// once its transition ends. Appearance calls reach the screens only while the stack itself is
// on screen (inside a visible Window).

#include "platform/ui/Transition.h"
#include "platform/ui/ViewController.h"

#include <QList>

class NavigationBar;

class NavigationController : public ViewController
{
    Q_OBJECT
public:
    explicit NavigationController(ViewController* root, QObject* parent = nullptr);
    ~NavigationController() override;

    void pushViewController(ViewController* vc, bool animated);
    // Returns the popped screen (already scheduled for deletion), or null on the root.
    ViewController* popViewControllerAnimated(bool animated);
    QList<ViewController*> popToRootViewControllerAnimated(bool animated);
    // Pops everything above vc; returns the popped screens. Nothing happens when vc is not on the stack.
    QList<ViewController*> popToViewController(ViewController* vc, bool animated);

    QList<ViewController*> viewControllers() const;
    ViewController* topViewController() const;
    int depth() const { return int(m_stack.size()); }

    // Built with the stack's view.
    NavigationBar* navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated);

    // True while a push or pop transition runs.
    bool isTransitioning() const { return m_transition.isRunning(); }

protected:
    void loadView() override;
    void viewDidLayoutSubviews() override;
    QList<ViewController*> appearanceChildren() const override;

private:
    QRect contentRect() const;
    void adopt(ViewController* vc);
    void showTop();
    void updateBar();
    void transition(ViewController* from, ViewController* to, bool forward, bool animated,
                    QList<ViewController*> discarded);

    QList<QPointer<ViewController>> m_stack;
    NavigationBar* m_bar = nullptr;
    QWidget* m_content = nullptr;
    bool m_barHidden = false;
    Transition m_transition;
    QMetaObject::Connection m_titleConnection;
};
