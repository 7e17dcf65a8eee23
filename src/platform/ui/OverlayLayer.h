#pragma once
// The window's top layer: covers the window but takes touches only where a visible child lies, so
// toasts, pop-ups and sheets get theirs and the rest reaches the screens below.

#include <QWidget>

class OverlayLayer : public QWidget
{
    Q_OBJECT
public:
    explicit OverlayLayer(QWidget* parent = nullptr);

    // Takes down everything on the layer without answering it: no choice, confirm or cancel
    // handler runs. For a screen that must not be got around, such as a lock.
    void closeAll();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The mask follows the visible children; with none the layer hides itself.
    void updateMask();
};
