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
    // Closes every toast, pop-up, sheet and alert on the window unanswered, and the separate windows
    // (dialogs) opened from it. What is kept through it stays.
    void closeOverlays();
    // Keeps widget standing through closeOverlays: a call's busy indicator, which ends with its call
    // whatever covers it meanwhile.
    static void keepThroughClosing(QWidget* widget);

    // While a screen that owns the top (a lock) shows, what it raises itself stands on a layer of its
    // own above it; everything else waits on the overlay layer beneath it until it goes.
    QWidget* overlayLayerFor(const QObject* source);
    // The view of the presented screen owning the top (or presented over it) that source belongs
    // to; null when source is no part of one.
    QWidget* topViewFor(const QObject* source) const;

    // Presented screens' views live here, above the root and below the overlay.
    void addPresentedView(QWidget* view);
    // The screen that currently receives appearance calls: the top of the root's presentation chain.
    ViewController* visibleViewController() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restack();
    // The screen owning the top and those presented over it, lowest first; empty when none shows.
    QList<ViewController*> topScreens() const;
    void raiseTopScreens();
    QList<QWidget*> screenViews() const;

    QPointer<ViewController> m_root;
    bool m_ownsRoot = false;
    bool m_visibleOnce = false;
    OverlayLayer* m_overlay = nullptr;
};
