/*
 * Records a drawing as a string of circle indices and, when it ends, routes it by type to a
 * new-pattern entry or to the lock screen's check. Touch and mouse events meet in the same three
 * handlers, which share m_drawing, m_itemViewsM and m_pwdM; endDrawing clears these after each
 * drawing. The first pattern of an entry and the flag for an accepted old pattern outlive a
 * drawing, which is what lets one entry span several drawings.
 */
#include "lock/QXLockView.h"

#include "lock/QXLockItemView.h"
#include "platform/UserDefaults.h"
#include "store/StorageKeys.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>

namespace {

constexpr int kColumns = 3;
constexpr int kCircles = 9;

int sign(double value)
{
    return (value > 0) - (value < 0);
}

// "Show Pattern" set: the drawing is recorded but never shown.
bool patternHidden()
{
    return UserDefaults::sharedInstance()->boolValue(StorageKeys::showPattern);
}

template <typename Block, typename... Args> void call(const Block& block, Args&&... args)
{
    if (block)
        block(std::forward<Args>(args)...);
}

} // namespace

QXLockView::QXLockView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    // A circle's position in m_items is its digit in the pattern. The frames stay empty, and so
    // match no touch, until the first layout.
    for (int i = 0; i < kCircles; ++i) {
        m_items.append(new QXLockItemView(this));
        m_frames.append(QRectF());
    }
}

QRectF QXLockView::itemFrame(double gridWidth, int index)
{
    // Four margins and three circles fill the width. For width 324 the side is (324 - 144) / 3 =
    // 60, and index 5 (column 2, row 1) starts at x 228, y 132.
    const double side = (gridWidth - 4 * kMargin) / kColumns;
    const int column = index % kColumns;
    const int row = index / kColumns;
    return QRectF(kMargin * (column + 1) + side * column, kMargin * (row + 1) + side * row, side, side);
}

int QXLockView::calDirect(const QPointF& from, const QPointF& to)
{
    // Clockwise from up; the index is (dx sign + 1) * 3 + (dy sign + 1).
    static const int table[9] = {
        8, 7, 6, // to the left: higher, same height, lower
        1, 0, 5, // same column: higher, (same place), lower
        2, 3, 4, // to the right: higher, same height, lower
    };
    // Only the signs count, not the distance: from (36, 36) to (132, 132) the index is 2 * 3 + 1 +
    // 1 = 8, which gives 4, down to the right.
    return table[(sign(to.x() - from.x()) + 1) * 3 + sign(to.y() - from.y()) + 1];
}

void QXLockView::resizeEvent(QResizeEvent*)
{
    layoutSubviews();
}

void QXLockView::layoutSubviews()
{
    for (int i = 0; i < kCircles; ++i) {
        m_frames[i] = itemFrame(width(), i);
        const QRectF& frame = m_frames[i];
        m_items[i]->setGeometry(qRound(frame.x()), qRound(frame.y()), qRound(frame.width()), qRound(frame.width()));
    }
}

void QXLockView::resetPwd()
{
    m_firstRightPWD.reset();
}

bool QXLockView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate: {
        // The first point alone draws. Accepting the event keeps the later touch events coming and
        // stops Qt from making mouse events out of it.
        const auto* touch = static_cast<QTouchEvent*>(event);
        if (!touch->points().isEmpty()) {
            const QPointF position = touch->points().first().position();
            if (event->type() == QEvent::TouchBegin)
                touchesBegan(position);
            else
                touchesMoved(position);
        }
        event->accept();
        return true;
    }
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        touchesEnded();
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

void QXLockView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_drawing)
        touchesBegan(event->position());
}

void QXLockView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drawing)
        touchesMoved(event->position());
}

void QXLockView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_drawing)
        touchesEnded();
}

void QXLockView::touchesBegan(const QPointF& position)
{
    m_drawing = true;
    track(position);
    switch (m_type) {
    case Modify:
        call(m_blocks.modifyPwdBlock);
        break;
    case Verify:
        call(m_blocks.verifyPWBeginBlock);
        break;
    default:
        call(m_firstRightPWD ? m_blocks.setPWConfirmlock : m_blocks.setPWBeginBlock);
        break;
    }
}

void QXLockView::touchesMoved(const QPointF& position)
{
    track(position);
}

// A circle joins only where a sampled position falls inside its frame: one passed over between
// two samples stays out, and one already in the drawing is passed over.
void QXLockView::track(const QPointF& position)
{
    for (int i = 0; i < kCircles; ++i) {
        if (!m_frames[i].contains(position))
            continue;
        QXLockItemView* item = m_items[i];
        if (m_itemViewsM.contains(item))
            return;
        m_itemViewsM.append(item);
        // Indices run from 0 to 8, so each circle is one character: the top row from left to right
        // gives 012.
        m_pwdM.append(QString::number(i));
        if (m_itemViewsM.size() >= 2) {
            // An arrow can be set only once the next circle is known, so it goes on the previous
            // one and the last circle has none.
            QXLockItemView* previous = m_itemViewsM.at(m_itemViewsM.size() - 2);
            previous->setDirect(calDirect(m_frames[m_items.indexOf(previous)].topLeft(), m_frames[i].topLeft()));
        }
        itemHandel(item);
        update();
        return;
    }
}

void QXLockView::itemHandel(QXLockItemView* item)
{
    if (!patternHidden())
        item->setSelected(true);
}

// The drawing ends before the pattern is reported: a report may close the lock and release this view.
void QXLockView::touchesEnded()
{
    const qsizetype count = m_itemViewsM.size();
    const QString pattern = m_pwdM;
    endDrawing();
    // A touch that met no circle is dropped here and raises no too-short warning.
    if (!pattern.isEmpty())
        setpwdCheck(count, pattern);
}

void QXLockView::endDrawing()
{
    m_drawing = false;
    for (QXLockItemView* item : std::as_const(m_itemViewsM)) {
        item->setSelected(false);
        item->setDirect(0);
    }
    m_itemViewsM.clear();
    m_pwdM.clear();
    update();
}

void QXLockView::setpwdCheck(qsizetype count, const QString& pattern)
{
    // Applies to all three types, so in Verify a drawing of 3 circles gets the warning and never
    // reaches the check, costing no attempt.
    if (count < kMinimumCircles) {
        call(m_blocks.setPWSErrorLengthTooShortBlock, unsigned(count));
        return;
    }
    switch (m_type) {
    case Set:
        setpwd(pattern);
        break;
    case Verify:
        call(m_blocks.verifyPwdBlock, pattern);
        break;
    case Modify:
        // The flag turns true when the check accepts the old pattern; from the next drawing on,
        // patterns go to setpwd. With no check installed it stays false.
        if (m_modify_VeriryOldRight)
            setpwd(pattern);
        else
            m_modify_VeriryOldRight = m_blocks.verifyPwdBlock && m_blocks.verifyPwdBlock(pattern);
        break;
    }
}

// The two-pass entry: a different second pattern keeps the first one held.
void QXLockView::setpwd(const QString& pattern)
{
    // With 0125 held, 0124 reports a mismatch and a later 0125 still completes the entry.
    if (!m_firstRightPWD) {
        m_firstRightPWD = pattern;
        call(m_blocks.setPWFirstRightBlock);
    } else if (*m_firstRightPWD == pattern) {
        call(m_blocks.setPWTwiceSameBlock, *m_firstRightPWD);
    } else {
        call(m_blocks.setPWSErrorTwiceDiffBlock, *m_firstRightPWD, pattern);
    }
}

void QXLockView::paintEvent(QPaintEvent*)
{
    if (m_itemViewsM.isEmpty() || patternHidden())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The line stops at the rings.
    QPainterPath clip;
    // With odd-even filling, a point inside a circle is covered by both the rectangle and the
    // ellipse and so falls out of the clip.
    clip.setFillRule(Qt::OddEvenFill);
    clip.addRect(rect());
    QPainterPath line;
    for (QXLockItemView* item : std::as_const(m_itemViewsM)) {
        const QRectF& frame = m_frames[m_items.indexOf(item)];
        clip.addEllipse(frame);
        if (line.elementCount() == 0)
            line.moveTo(frame.center());
        else
            line.lineTo(frame.center());
    }
    painter.setClipPath(clip);
    QPen pen(QXLockItemView::kBlue, 1);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPath(line);
}
