/*
 * Scrolls a content widget by moving it inside the view, driven by drags, flicks, the wheel and
 * code. Offset changes go through applyOffset(), which places the content and then notifies.
 * Presses arrive through the view's own mouse handlers or, when a child control takes them,
 * through an application-wide event filter; both lead to startPress(), movePress() and endPress().
 * A released drag ends in a page, a return into range, a flick or rest. One timed motion at most
 * runs at a time, held in m_motion, and a press or a new motion stops it first.
 */
#include "platform/ui/ScrollView.h"

#include "platform/Scheduler.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kAnimationMs = 250;
// Samples older than this at release say the finger had stopped: no flick.
constexpr qint64 kVelocityWindowMs = 100;
// Speed kept per millisecond of a flick (the phone's normal deceleration).
constexpr double kDecelerationPerMs = 0.998;
// Points scrolled by one notch of a mouse wheel.
constexpr double kWheelStep = 60;
// A flick faster than this turns a page even when it moved less than half of one.
constexpr double kPageFlickSpeed = 300;

// Halves whatever part of the target lies outside the range: with low at 0, a target of -40
// becomes -20.
double rubberBand(double target, double low, double high)
{
    if (target < low)
        return low + (target - low) / 2;
    if (target > high)
        return high + (target - high) / 2;
    return target;
}

} // namespace

ScrollView::ScrollView(QWidget* parent)
    : QWidget(parent)
    , m_contentView(new QWidget(this))
{
    // Controls inside the content receive their mouse events directly, so the view watches the
    // whole application to notice drags that start on them.
    qApp->installEventFilter(this);
}

// A view owned by an object that the application releases goes after the application's instance.
ScrollView::~ScrollView()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void ScrollView::setContentSize(const QSizeF& size)
{
    m_contentSize = size;
    clampAtRest();
}

QPointF ScrollView::minimumOffset() const
{
    // An inset of 60 lets the view rest at y = -60, leaving 60 points free above the content.
    return QPointF(0, -m_topInset);
}

QPointF ScrollView::maximumOffset() const
{
    return QPointF(qMax(0.0, m_contentSize.width() - width()), qMax(0.0, m_contentSize.height() - height()));
}

QPointF ScrollView::clamped(const QPointF& offset) const
{
    const QPointF low = minimumOffset();
    const QPointF high = maximumOffset();
    // std::clamp needs its low bound no greater than its high one. A negative inset can put the
    // minimum above the maximum, and the minimum then wins.
    return QPointF(std::clamp(offset.x(), low.x(), qMax(low.x(), high.x())),
                   std::clamp(offset.y(), low.y(), qMax(low.y(), high.y())));
}

void ScrollView::applyOffset(const QPointF& offset, ScrollReason reason)
{
    m_offset = offset;
    // The content moves opposite to the offset. It is at least as wide as the view, and its size
    // is rounded up so that a fractional last point is not cut off.
    m_contentView->setGeometry(-int(std::lround(offset.x())), -int(std::lround(offset.y())),
                               int(std::ceil(qMax(m_contentSize.width(), double(width())))),
                               int(std::ceil(m_contentSize.height())));
    // Notified last, so the hook and the signal's listeners find the offset and the content's
    // geometry already updated.
    scrolled(reason);
    emit contentOffsetChanged(offset);
}

void ScrollView::clampAtRest()
{
    QPointF offset = m_offset;
    // A press or a motion may hold the offset out of range for a while, so only a view at rest is
    // pulled back. The offset is applied even when unchanged, because the content or view size may
    // have changed.
    if (!m_pressing && !m_motion)
        offset = clamped(offset);
    applyOffset(offset, ScrollReason::Layout);
}

void ScrollView::setContentOffset(const QPointF& offset)
{
    stopMotion();
    applyOffset(offset, ScrollReason::Programmatic);
}

void ScrollView::setContentOffsetAnimated(const QPointF& offset)
{
    animateTo(offset);
}

void ScrollView::setTopInset(double inset)
{
    m_topInset = inset;
    // A finger on the view keeps its content in place. Otherwise the view moves to the nearest
    // offset now allowed: removing an inset of 60 takes a view resting at -60 to 0.
    if (!m_pressing)
        animateTo(clamped(m_offset));
}

void ScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
}

void ScrollView::setBounces(bool bounces)
{
    m_bounces = bounces;
}

void ScrollView::setPagingEnabled(bool enabled)
{
    m_paging = enabled;
}

void ScrollView::setSnapInterval(double interval)
{
    m_snapInterval = qMax(0.0, interval);
}

QPointF ScrollView::snapped(const QPointF& offset) const
{
    const QPointF inside = clamped(offset);
    if (m_snapInterval <= 0)
        return inside;
    const double top = minimumOffset().y();
    // Steps are counted from the minimum offset. With an interval of 50 and no inset, 130 rounds
    // to 150; if the content ends at 140, the outer clamp makes it 140.
    return clamped(QPointF(inside.x(), top + std::round((inside.y() - top) / m_snapInterval) * m_snapInterval));
}

void ScrollView::comeToRest()
{
    // The comparison is needed because animateTo() emits nothing when it is already at its target,
    // and didEndScrolling would be lost.
    const QPointF target = snapped(m_offset);
    if (target != m_offset)
        animateTo(target);
    else
        emit didEndScrolling();
}

bool ScrollView::isDecelerating() const
{
    // Also true during an animated scroll, since flicks and animations share m_motion.
    return bool(m_motion);
}

void ScrollView::scrollRectToVisible(const QRectF& rect)
{
    QPointF target = m_offset;
    // Moves just far enough to show the rectangle. In a view 300 high at offset 0, a rectangle
    // from 500 to 540 gives 240. The top and left edges are checked first, so they win when the
    // rectangle sticks out on both sides.
    if (rect.top() < target.y())
        target.setY(rect.top());
    else if (rect.bottom() > target.y() + height())
        target.setY(rect.bottom() - height());
    if (rect.left() < target.x())
        target.setX(rect.left());
    else if (rect.right() > target.x() + width())
        target.setX(rect.right() - width());
    setContentOffset(clamped(target));
}

qint64 ScrollView::nowMs() const
{
    return Scheduler::sharedInstance()->now().toMSecsSinceEpoch();
}

void ScrollView::stopMotion()
{
    if (!m_motion)
        return;
    m_motion->invalidate();
    m_motion.reset();
}

void ScrollView::animateTo(const QPointF& target)
{
    stopMotion();
    if (target == m_offset)
        return;
    if (!ViewController::animationsEnabled()) {
        applyOffset(target, ScrollReason::Animation);
        emit didEndScrolling();
        return;
    }
    m_animationFrom = m_offset;
    m_animationTo = target;
    m_animationStartMs = nowMs();
    m_motion = Scheduler::sharedInstance()->every(kFrameSeconds, this, [this] { animationStep(); });
}

void ScrollView::animationStep()
{
    const double t = std::min(1.0, double(nowMs() - m_animationStartMs) / kAnimationMs);
    // Cubic ease-out, fast at first and slow at the end: halfway through the time, 1 - 0.125 =
    // 0.875 of the distance is covered.
    const double eased = 1 - std::pow(1 - t, 3);
    applyOffset(m_animationFrom + (m_animationTo - m_animationFrom) * eased, ScrollReason::Animation);
    if (t >= 1) {
        // Cleared before the signal, so a listener can start a new motion without it being stopped
        // here.
        stopMotion();
        emit didEndScrolling();
    }
}

void ScrollView::startDeceleration(const QPointF& velocity)
{
    stopMotion();
    m_velocity = velocity;
    m_lastStepMs = nowMs();
    m_motion = Scheduler::sharedInstance()->every(kFrameSeconds, this, [this] { decelerationStep(); });
}

void ScrollView::decelerationStep()
{
    const qint64 now = nowMs();
    // The elapsed time is measured rather than assumed to be one frame, so late ticks do not
    // shorten a flick.
    const double dt = double(now - m_lastStepMs);
    m_lastStepMs = now;
    // Velocity is in points per second and dt in milliseconds: at 1000, a step of 16 ms moves 16
    // points, after which the decay leaves a speed of about 968.
    QPointF next = m_offset + m_velocity * dt / 1000;
    m_velocity *= std::pow(kDecelerationPerMs, dt);
    const QPointF inside = clamped(next);
    // The end of the content stops a flick there.
    if (inside.x() != next.x())
        m_velocity.setX(0);
    if (inside.y() != next.y())
        m_velocity.setY(0);
    applyOffset(inside, ScrollReason::Deceleration);
    if (std::hypot(m_velocity.x(), m_velocity.y()) < kMinimumSpeed) {
        stopMotion();
        comeToRest();
    }
}

// Average speed in points per second over the last samples within the window: 30 points in 60 ms
// gives 500. It is zero with fewer than two samples, after a pause, or when the samples span no
// time.
QPointF ScrollView::velocity() const
{
    if (m_samples.size() < 2)
        return {};
    const Sample& last = m_samples.back();
    if (nowMs() - last.ms > kVelocityWindowMs)
        return {};
    // The search cannot come up empty, because the last sample matches itself; dt is then 0 and is
    // caught below.
    auto first = std::find_if(m_samples.begin(), m_samples.end(),
                              [&](const Sample& s) { return last.ms - s.ms <= kVelocityWindowMs; });
    const double dt = double(last.ms - first->ms);
    if (dt <= 0)
        return {};
    return (last.pos - first->pos) * (1000 / dt);
}

// Picks the page to settle on, for each axis separately. With pages 300 wide, a slow release at
// 100 goes back to 0, while one at 400 points per second goes on to 300.
QPointF ScrollView::pageFor(const QPointF& offset, const QPointF& velocity) const
{
    const auto page = [](double position, double speed, double pageSize) {
        if (pageSize <= 0)
            return position;
        double index = std::round(position / pageSize);
        if (speed > kPageFlickSpeed)
            index = std::ceil(position / pageSize);
        else if (speed < -kPageFlickSpeed)
            index = std::floor(position / pageSize);
        return index * pageSize;
    };
    return clamped(QPointF(page(offset.x(), velocity.x(), width()), page(offset.y(), velocity.y(), height())));
}

void ScrollView::startPress(const QPoint& pos)
{
    stopMotion();
    m_pressing = true;
    m_dragging = false;
    m_pressPos = pos;
    // Moves are computed from this fixed starting offset rather than from the previous move, so
    // rounding and rubber-banding do not add up.
    m_pressOffset = m_offset;
    m_samples.clear();
}

bool ScrollView::movePress(const QPoint& pos)
{
    const QPoint delta = pos - m_pressPos;
    if (!m_dragging) {
        const bool horizontal = m_contentSize.width() > width();
        // Content that fits in both directions counts as vertical, so a short list can still be
        // pulled.
        const bool vertical = m_contentSize.height() > height() || !horizontal;
        // Along is the movement in directions the content can scroll, across is the rest; across
        // is 0 when it scrolls both ways.
        const int along = (vertical ? std::abs(delta.y()) : 0) + (horizontal ? std::abs(delta.x()) : 0);
        const int across = (vertical ? 0 : std::abs(delta.y())) + (horizontal ? 0 : std::abs(delta.x()));
        // A control keeps the moves across the scrolling direction (a switch's slide).
        const bool moved = m_pressedControl ? along > kDragThreshold && along > across
                                            : std::abs(delta.x()) > kDragThreshold || std::abs(delta.y()) > kDragThreshold;
        if (!moved)
            return false;
        beginDrag();
    }
    // The drag has begun even with scrolling off, so the press no longer counts as a tap; the
    // content just stays put.
    if (!m_scrollEnabled)
        return true;
    const bool horizontal = m_contentSize.width() > width();
    const bool vertical = m_contentSize.height() > height() || !horizontal;
    QPointF target = m_pressOffset - QPointF(horizontal ? delta.x() : 0, vertical ? delta.y() : 0);
    const QPointF low = minimumOffset();
    const QPointF high = maximumOffset();
    if (m_bounces)
        target = QPointF(rubberBand(target.x(), low.x(), high.x()), rubberBand(target.y(), low.y(), high.y()));
    else
        target = clamped(target);
    // Samples hold offsets, not finger positions, so the velocity already points the way the
    // content scrolls.
    m_samples.push_back({nowMs(), target});
    if (m_samples.size() > 32)
        m_samples.erase(m_samples.begin());
    applyOffset(target, ScrollReason::Drag);
    return true;
}

void ScrollView::beginDrag()
{
    m_dragging = true;
    // A press that turns into a drag is cancelled as a touch here, and endPress() then skips
    // touchEnded().
    touchCancelled();
    if (m_pressedControl) {
        // The control lets go as a finger leaving it would, so it reports no tap.
        QMouseEvent cancel(QEvent::MouseButtonRelease, QPointF(-1e5, -1e5), QPointF(-1e5, -1e5), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
        // The release sent below passes through this view's own application filter, which would
        // otherwise take it for the end of the drag.
        m_cancellingControl = true;
        QCoreApplication::sendEvent(m_pressedControl, &cancel);
        m_cancellingControl = false;
    }
    // The offset before the first move, so that even a drag of a single move has two samples to
    // measure.
    m_samples.push_back({nowMs(), m_offset});
}

void ScrollView::endPress(const QPoint& pos)
{
    // The press state is cleared before any hook or signal runs, so a setTopInset() call from one
    // of them animates at once.
    const bool dragged = m_dragging;
    m_pressing = false;
    m_dragging = false;
    m_pressedControl = nullptr;
    if (!dragged) {
        touchEnded(pos);
        return;
    }
    emit didEndDragging();
    // With scrolling off, dragReleased() is not asked and the view only returns into range. When
    // it answers true, the endings below are skipped, so they do not replace a motion it may have
    // started.
    if (!m_scrollEnabled || dragReleased()) {
        if (!m_motion && !m_scrollEnabled)
            animateTo(clamped(m_offset));
        return;
    }
    // The order matters: paging comes first, and a view pulled out of range goes back instead of
    // flicking, however fast the release was.
    const QPointF speed = velocity();
    if (m_paging) {
        animateTo(pageFor(m_offset, speed));
    } else if (clamped(m_offset) != m_offset) {
        animateTo(snapped(m_offset));
    } else if (std::hypot(speed.x(), speed.y()) >= kMinimumSpeed) {
        startDeceleration(speed);
    } else {
        comeToRest();
    }
}

void ScrollView::resizeEvent(QResizeEvent*)
{
    clampAtRest();
}

void ScrollView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressedControl = nullptr;
    startPress(event->position().toPoint());
    touchBegan(m_pressPos);
    event->accept();
}

void ScrollView::mouseMoveEvent(QMouseEvent* event)
{
    // While a control holds the press, its moves come through eventFilter().
    if (m_pressing && !m_pressedControl)
        movePress(event->position().toPoint());
}

void ScrollView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressing || m_pressedControl || event->button() != Qt::LeftButton)
        return;
    endPress(event->position().toPoint());
}

void ScrollView::wheelEvent(QWheelEvent* event)
{
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    // Pixel deltas are used as they are. A wheel reports 120 units per notch, which makes 60
    // points.
    const QPointF delta = !event->pixelDelta().isNull() ? QPointF(event->pixelDelta())
                                                        : QPointF(event->angleDelta()) / 120.0 * kWheelStep;
    const bool horizontal = m_contentSize.width() > width() && m_contentSize.height() <= height();
    // Where the content scrolls only sideways, an ordinary vertical wheel moves it sideways.
    const QPointF step = horizontal ? QPointF(delta.x() != 0 ? delta.x() : delta.y(), 0) : QPointF(0, delta.y());
    stopMotion();
    applyOffset(clamped(m_offset - step), ScrollReason::Wheel);
    event->accept();
}

bool ScrollView::ownsDescendant(QWidget* widget) const
{
    if (!widget || widget == this)
        return false;
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (w == this)
            return true;
        if (qobject_cast<ScrollView*>(w))
            return false;  // the nearer scroller handles it
    }
    return false;
}

bool ScrollView::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The filter sees the events of the whole application, so other types leave at once.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    if (m_cancellingControl || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        // Remembered in case the control takes the press; reaching the scroll view clears it.
        if (mouse->button() == Qt::LeftButton && ownsDescendant(widget) && !(m_pressing && !m_pressedControl)) {
            // The event's own position is relative to the control, so the global one is mapped
            // into this view.
            startPress(mapFromGlobal(mouse->globalPosition().toPoint()));
            // An unaccepted press climbs from child to parent and passes here at each level, so
            // the last widget noted is the one that kept it.
            m_pressedControl = widget;
        }
        return false;
    case QEvent::MouseMove:
        if (m_pressing && widget == m_pressedControl)
            return movePress(mapFromGlobal(mouse->globalPosition().toPoint()));
        return false;
    default:
        if (m_pressing && widget == m_pressedControl && mouse->button() == Qt::LeftButton) {
            const bool dragged = m_dragging;
            if (dragged) {
                endPress(mapFromGlobal(mouse->globalPosition().toPoint()));
            } else {
                m_pressing = false;
                m_pressedControl = nullptr;
            }
            // After a drag the control already had its release from beginDrag(), so the real one
            // is swallowed; after a plain tap it goes through.
            return dragged;
        }
        return false;
    }
}
