/*
 * Turns mouse events on the track and knob into taps and drags, and slides the knob to one end. A
 * user's slide carries a settle step that records the side, changes the pictures and tells the
 * delegate when the slide finishes; it waits in m_pendingSettle and is run early if something else
 * is about to settle or slide the knob. m_slideGeneration marks the current slide, so callbacks of
 * an overtaken one do nothing.
 */
#include "widgets/ToggleView.h"

#include "platform/ui/Images.h"
#include "widgets/Animation.h"
#include "widgets/ToggleBase.h"
#include "widgets/ToggleButton.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QtMath>

#include <utility>

namespace {

constexpr double slideSeconds = 0.1;

enum DragState { DragBegan, DragChanged, DragEnded };

} // namespace

ToggleView::ToggleView(const QRect& frame, int viewType, int baseType, int buttonType, QWidget* parent)
    : QWidget(parent)
    , m_viewType(viewType)
    , m_background(new QLabel(this))
    , m_travel(new QWidget(this))
    , m_base(new ToggleBase(QStringLiteral("toggle_base.png"), baseType, this))
    , m_button(new ToggleButton(QStringLiteral("toggle_button.png"), buttonType, this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    const int w = frame.width();
    const int h = frame.height();
    m_touchArea = QRect(0, 0, w, h);

    const QPixmap background = Images::named(QStringLiteral("background.png"));
    m_background->setPixmap(background);
    m_background->setGeometry(QRect(QPoint(0, 0), background.deviceIndependentSize().toSize()));

    m_base->setGeometry(0, 0, w, h);
    // For a 60 x 28 frame the knob is 30 wide, its centre runs from x = 15 to 45 at y = 16, and
    // the widget grows to a height of 31.
    const int knob = h + static_cast<int>(knobOffset);
    m_button->resize(knob, knob);

    m_travel->setGeometry(m_base->x() + knob / 2, m_base->y(), m_base->width() - knob, m_base->height());
    m_travel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_leftEnd = m_base->x() + knob / 2.0f;
    m_rightEnd = m_base->x() + m_base->width() - knob / 2.0f;
    m_knobCenterY = h / 2.0f + knobOffset;
    // Child widgets are cut off at their parent's edge: reach down to the knob's lower edge so that
    // its overhang below the frame stays visible.
    setGeometry(frame.adjusted(0, 0, 0, qMax(0, qCeil(m_knobCenterY + knob / 2.0f) - h)));
    placeKnob(m_leftEnd);

    m_background->lower();
    m_button->raise();
    // The labels lie over this widget and get the mouse first, so their events are caught here.
    m_base->installEventFilter(this);
    m_button->installEventFilter(this);
}

void ToggleView::placeKnob(float centerX)
{
    // The exact centre is kept beside the rounded widget position, because handleTap compares it
    // with the ends.
    m_knobCenterX = centerX;
    m_button->move(qRound(centerX - m_button->width() / 2.0f), qRound(m_knobCenterY - m_button->height() / 2.0f));
}

void ToggleView::finishPendingSettle()
{
    // A user's change already under way is reported before anything moves the knob again.
    if (auto settle = std::exchange(m_pendingSettle, {})) {
        ++m_slideGeneration;
        settle();
    }
}

void ToggleView::slideKnob(float centerX, std::function<void()> done)
{
    finishPendingSettle();
    m_pendingSettle = std::move(done);
    const int generation = ++m_slideGeneration;
    // Read after the pending step, which may itself have moved the knob. From 15 to 45, progress
    // 0.5 puts the centre at 30.
    const float from = m_knobCenterX;
    Animation::run(
        this, slideSeconds,
        [this, generation, from, centerX](double progress) {
            if (generation == m_slideGeneration)
                placeKnob(from + static_cast<float>((centerX - from) * progress));
        },
        [this, generation] {
            if (generation == m_slideGeneration) {
                if (auto settle = std::exchange(m_pendingSettle, {}))
                    settle();
            }
        });
}

void ToggleView::settleLeft()
{
    // State and pictures change before the delegate is told, so it sees the new side. It is told
    // even if a short drag returned to the side already selected.
    m_selectedButton = 0;
    m_base->selectedLeftToggleBase();
    m_button->selectedLeftToggleButton();
    if (ToggleViewDelegate* delegate = m_toggleDelegate.get())
        delegate->selectLeftButton(this);
}

void ToggleView::settleRight()
{
    m_selectedButton = 1;
    m_base->selectedRightToggleBase();
    m_button->selectedRightToggleButton();
    if (ToggleViewDelegate* delegate = m_toggleDelegate.get())
        delegate->selectRightButton(this);
}

void ToggleView::setTogglePosition(float position, bool ended)
{
    if (!ended) {
        // The ends are set exactly: for an odd knob width of 31, m_travel starts at 15 while
        // m_leftEnd is 15.5.
        if (position == 0.0f)
            placeKnob(m_leftEnd);
        else if (position == 1.0f)
            placeKnob(m_rightEnd);
        else
            placeKnob(m_travel->x() + position * m_travel->width());
        return;
    }
    if (position == 0.0f) {
        finishPendingSettle();
        ++m_slideGeneration;
        placeKnob(m_leftEnd);
        settleLeft();
    } else if (position == 1.0f) {
        finishPendingSettle();
        ++m_slideGeneration;
        placeKnob(m_rightEnd);
        settleRight();
    } else if (position > 0.0f && position < 0.5f) {
        // A release between the ends slides to the nearer one, with the middle going right: 0.4
        // goes left, 0.5 goes right.
        slideKnob(m_leftEnd, [this] { settleLeft(); });
    } else if (position >= 0.5f && position < 1.0f) {
        slideKnob(m_rightEnd, [this] { settleRight(); });
    }
}

void ToggleView::setSelectedButton(int selected)
{
    // Must come before the assignment: a settle step run later, inside slideKnob, would overwrite
    // the new side with the user's.
    finishPendingSettle();
    m_selectedButton = selected;
    if (selected == 1) {
        // The empty step keeps the delegate out of it; the pictures change at once, without
        // waiting for the slide.
        slideKnob(m_rightEnd, {});
        m_base->selectedRightToggleBase();
        m_button->selectedRightToggleButton();
    } else if (selected == 0) {
        slideKnob(m_leftEnd, {});
        m_base->selectedLeftToggleBase();
        m_button->selectedLeftToggleButton();
    }
}

float ToggleView::travelPosition(const QPoint& pos) const
{
    // Below 0 or above 1 outside the travel. The frame must be wider than the knob, or the width
    // is not positive.
    return static_cast<float>(pos.x() - m_travel->x()) / static_cast<float>(m_travel->width());
}

void ToggleView::handleDrag(int state, const QPoint& pos)
{
    float position = travelPosition(pos);
    if (state != DragEnded) {
        // Past an end the knob stays where it was until release, when the position is clamped: 1.2
        // becomes 1 and settles right without a slide.
        if (position > 0.0f && position < 1.0f)
            setTogglePosition(position, false);
        return;
    }
    position = qBound(0.0f, position, 1.0f);
    setTogglePosition(position, true);
}

void ToggleView::handleTap()
{
    // A knob between the ends, as in mid-slide, matches neither and the tap is ignored.
    if (m_knobCenterX == m_rightEnd)
        slideKnob(m_leftEnd, [this] { settleLeft(); });
    else if (m_knobCenterX == m_leftEnd)
        slideKnob(m_rightEnd, [this] { settleRight(); });
}

// The knob takes drags and taps, the track taps only; the gestures are worked out from mouse events.
bool ToggleView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_base && watched != m_button)
        return QWidget::eventFilter(watched, event);
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    // Moves carry NoButton, which is below LeftButton, so this drops the other buttons but lets
    // moves through.
    if (!mouse || mouse->button() > Qt::LeftButton)
        return QWidget::eventFilter(watched, event);
    // Measured in this widget, since the knob's own coordinates shift as it follows the finger.
    const QPoint pos = static_cast<QWidget*>(watched)->mapTo(this, mouse->position().toPoint());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!m_touchArea.contains(pos))
            return false; // the overhang is drawn but, as on the phone, takes no touches
        m_pressed = true;
        m_dragging = false;
        m_moved = false;
        m_pressPos = pos;
        return true;
    case QEvent::MouseMove:
        if (!m_pressed)
            return true;
        // A finger that moves is no tap any more, on the track as on the knob; only the knob drags.
        if ((pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
            m_moved = true;
        if (watched != m_button)
            return true;
        if (!m_dragging && m_moved) {
            m_dragging = true;
            handleDrag(DragBegan, pos);
        } else if (m_dragging) {
            handleDrag(DragChanged, pos);
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (!m_pressed)
            return true;
        m_pressed = false;
        // A press that moved too far on the track is neither drag nor tap, so it changes nothing.
        if (m_dragging)
            handleDrag(DragEnded, pos);
        else if (!m_moved)
            handleTap();
        m_dragging = false;
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
