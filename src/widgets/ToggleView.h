#pragma once
// The system's own on/off switch: a track with a knob that the user taps or drags from one end to the
// other (left off, right on). User changes go to the delegate; setSelectedButton tells no one.

#include "platform/ui/DelegatePointer.h"

#include <QPoint>

#include <QWidget>
#include <functional>

class QLabel;
class ToggleBase;
class ToggleButton;
class ToggleView;

class ToggleViewDelegate
{
public:
    virtual ~ToggleViewDelegate() = default;
    virtual void selectLeftButton(ToggleView* toggleView) = 0;
    virtual void selectRightButton(ToggleView* toggleView) = 0;
};

class ToggleView : public QWidget
{
    Q_OBJECT
public:
    // Every screen passes the frame (0, 0, 60, 28), view type 1, base type 1 and knob type 0. The
    // widget reaches below the frame by the knob's overhang; touches count within the frame only.
    ToggleView(const QRect& frame, int viewType, int baseType, int buttonType, QWidget* parent = nullptr);

    ToggleViewDelegate* toggleDelegate() const { return m_toggleDelegate.get(); }
    void setToggleDelegate(ToggleViewDelegate* delegate) { m_toggleDelegate = delegate; }

    int selectedButton() const { return m_selectedButton; }
    // Sets the position from the program; the delegate is not told.
    void setSelectedButton(int selected);
    // Moves the knob to a position from 0 (left end) to 1 (right end); ended settles the switch.
    void setTogglePosition(float position, bool ended);

    int viewType() const { return m_viewType; }
    float knobCenterX() const { return m_knobCenterX; }
    float leftEnd() const { return m_leftEnd; }
    float rightEnd() const { return m_rightEnd; }
    ToggleBase* toggleBase() const { return m_base; }
    ToggleButton* toggleButton() const { return m_button; }
    QWidget* travelView() const { return m_travel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handleDrag(int state, const QPoint& pos);
    void handleTap();
    void placeKnob(float centerX);
    void slideKnob(float centerX, std::function<void()> done);
    void finishPendingSettle();
    void settleLeft();
    void settleRight();
    float travelPosition(const QPoint& pos) const;

    static constexpr float knobOffset = 2.0f;

    int m_viewType;
    QLabel* m_background;
    QWidget* m_travel;
    ToggleBase* m_base;
    ToggleButton* m_button;
    float m_leftEnd;
    float m_rightEnd;
    float m_knobCenterX;
    float m_knobCenterY;
    QRect m_touchArea;
    int m_selectedButton = 0;
    int m_slideGeneration = 0;
    DelegatePointer<ToggleViewDelegate> m_toggleDelegate;

    bool m_pressed = false;
    bool m_dragging = false;
    bool m_moved = false;
    QPoint m_pressPos;
    // The settling of a user's tap or drag whose slide still runs.
    std::function<void()> m_pendingSettle;
};
