#pragma once
// The phone's window: a top-level widget of the main screen's size holding the root screen, the
// presented screens above it, and an overlay layer above everything for toasts, indicators,
// pop-ups and sheets.

#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QWidget>

class OverlayLayer;

class Window : public QWidget
{
    Q_OBJECT
public:
    // Sized from DeviceEnv::mainScreenSize(). The first window created becomes the key window.
    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    // The key window; one is created (and kept for the run) when none exists yet.
    static Window* sharedInstance();
    static Window* keyWindow();

    ViewController* rootViewController() const { return m_root; }
    // Replaces the root: the old root's view leaves the window and, when the window is visible, the
    // old screen gets its disappear calls and the new one its appear calls. Anything the old root
    // presented is dismissed. A root without a QObject parent is owned by the window and deleted
    // once replaced; a root with a parent stays its owner's.
    void setRootViewController(ViewController* vc);
    // Shows the window, makes it the key window and, the first time, sends the appear calls.
    void makeKeyAndVisible();
    bool isKeyWindow() const;

    // Covers the window above every screen. Empty areas let touches through to the screens below;
    // its children receive them.
    QWidget* overlayLayer() const;
    // Closes every toast, indicator, pop-up, sheet and alert on the overlay layer unanswered.
    void closeOverlays();

    // Presented screens' views live here, above the root and below the overlay.
    void addPresentedView(QWidget* view);
    // The screen that currently receives appearance calls: the top of the root's presentation chain.
    ViewController* visibleViewController() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void restack();

    QPointer<ViewController> m_root;
    bool m_ownsRoot = false;
    bool m_visibleOnce = false;
    OverlayLayer* m_overlay = nullptr;
};
