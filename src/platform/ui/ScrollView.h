#pragma once
// The one scroller of the kit, for tall screens, forms, pages and lists: content larger than the
// view follows a dragging finger (the mouse), runs on after a flick and slows down, springs back
// from the ends, optionally snaps to whole pages. A drag that starts on a control inside the content
// (a button, a switch) still scrolls, and the control then reports no tap. Time runs on the
// Scheduler, so tests drive flicks and springs with the manual clock.

#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QMouseEvent;
class RepeatingTimer;

class ScrollView : public QWidget
{
    Q_OBJECT
public:
    // Distance a press may move before it becomes a drag.
    static constexpr int kDragThreshold = 6;
    // Below this speed (points per second) a flick has stopped.
    static constexpr double kMinimumSpeed = 20;

    explicit ScrollView(QWidget* parent = nullptr);
    ~ScrollView() override;

    // The scrolled widget; put the content in it. Its size is the content size.
    QWidget* contentView() const { return m_contentView; }
    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF& size);

    // The top-left content point shown at the view's top-left corner.
    QPointF contentOffset() const { return m_offset; }
    void setContentOffset(const QPointF& offset);
    // Eases to offset (at once while animations are off).
    void setContentOffsetAnimated(const QPointF& offset);
    // Extra room above the content that the resting range includes (a refreshing control).
    double topInset() const { return m_topInset; }
    void setTopInset(double inset);
    QPointF minimumOffset() const;
    QPointF maximumOffset() const;

    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);
    // Dragged past an end, the content follows at half speed and springs back; off, it stops there.
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces);
    // Drags end on a whole multiple of the view's size.
    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool enabled);

    // Rests only on whole multiples of interval (vertical), as a picker wheel's rows; 0: anywhere.
    double snapInterval() const { return m_snapInterval; }
    void setSnapInterval(double interval);

    bool isDragging() const { return m_dragging; }
    // Running on after a flick, springing back or easing to an offset.
    bool isDecelerating() const;
    // Makes rect (content coordinates) visible, scrolling as little as possible.
    void scrollRectToVisible(const QRectF& rect);

signals:
    void contentOffsetChanged(const QPointF& offset);
    void didEndDragging();
    // The content came to rest after a drag, a flick or an animated move.
    void didEndScrolling();

protected:
    enum class ScrollReason { Layout, Drag, Deceleration, Animation, Programmatic, Wheel };

    // Called after every move of the content.
    virtual void scrolled(ScrollReason reason) { Q_UNUSED(reason) }
    // A press landed on the scroll view itself (not on a control in the content).
    virtual void touchBegan(const QPoint& pos) { Q_UNUSED(pos) }
    // The press became a drag or went away.
    virtual void touchCancelled() {}
    // A press on the scroll view itself ended without a drag.
    virtual void touchEnded(const QPoint& pos) { Q_UNUSED(pos) }
    // The finger lifted after a drag; true when the subclass took over what follows (no flick).
    virtual bool dragReleased() { return false; }

    // Moves the content without clamping.
    void applyOffset(const QPointF& offset, ScrollReason reason);
    // Clamps the offset into the resting range, without animation, unless a touch or motion runs.
    void clampAtRest();
    bool isPressing() const { return m_pressing; }

    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Sample
    {
        qint64 ms;
        QPointF pos;
    };

    void startPress(const QPoint& pos);
    // Returns true once the press is a drag.
    bool movePress(const QPoint& pos);
    void endPress(const QPoint& pos);
    void beginDrag();
    QPointF velocity() const;
    void stopMotion();
    void startDeceleration(const QPointF& velocity);
    void decelerationStep();
    void animateTo(const QPointF& target);
    void animationStep();
    QPointF clamped(const QPointF& offset) const;
    QPointF pageFor(const QPointF& offset, const QPointF& velocity) const;
    QPointF snapped(const QPointF& offset) const;
    // Where the content comes to rest from offset when nothing pushes it.
    void comeToRest();
    bool ownsDescendant(QWidget* widget) const;
    qint64 nowMs() const;

    QWidget* m_contentView;
    QSizeF m_contentSize;
    QPointF m_offset;
    double m_topInset = 0;
    bool m_scrollEnabled = true;
    bool m_bounces = true;
    bool m_paging = false;
    double m_snapInterval = 0;

    // The press being tracked, on the view itself or on a control in the content.
    bool m_pressing = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    QPointF m_pressOffset;
    QPointer<QWidget> m_pressedControl;
    bool m_cancellingControl = false;
    std::vector<Sample> m_samples;

    // The motion after the finger lifted.
    std::shared_ptr<RepeatingTimer> m_motion;
    QPointF m_velocity;
    qint64 m_lastStepMs = 0;
    QPointF m_animationFrom;
    QPointF m_animationTo;
    qint64 m_animationStartMs = 0;
};
