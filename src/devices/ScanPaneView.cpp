/*
 * Works out the square scan window for a view size and paints the camera frame with everything
 * around that window dimmed. A resize recomputes the window and emits it, so the owner can place
 * its marks and hint with the static helpers; setFrame only stores the picture and asks for a
 * repaint.
 */
#include "devices/ScanPaneView.h"
#include "widgets/Theme.h"

#include <QPainter>

namespace {
constexpr int kInset = 50;
}

ScanPaneView::ScanPaneView(QWidget* parent)
    : QWidget(parent)
{
}

QRect ScanPaneView::scanWindow(const QSize& bounds)
{
    // In a 375 by 667 view the inset leaves 275 by 567, so the side is 275. The height branch
    // moves the top from 50 down by 196 - 111.17, the last step adds 15, and rounding gives a
    // window at (50, 150).
    QRectF window = QRectF(QPointF(0, 0), QSizeF(bounds)).adjusted(kInset, kInset, -kInset, -kInset);
    const double side = qMin(window.width(), window.height());
    if (window.width() != side) {
        window.translate(kInset, 0);
        window.setWidth(side);
    } else if (window.height() != side) {
        window.translate(0, (bounds.height() - side) * 0.5 - bounds.height() / 6.0);
        window.setHeight(side);
    }
    window.translate(0, 15);
    return window.toRect();
}

// The marks reach a point past the window's left, top and right edges and three past its bottom,
// as the artwork was drawn for; the hint sits 13 points under the window, clear of the edges.
QList<QRect> ScanPaneView::cornerMarks(const QRect& window)
{
    const QSize mark(16, 16);
    const int left = window.x() - 1;
    // For a window at x = 50 and 275 wide the mark starts at 310 and ends at 326, one past the
    // edge at 325.
    const int right = window.x() + window.width() - 15;
    const int top = window.y() - 1;
    const int bottom = window.y() + window.height() - 13;
    return { QRect(QPoint(left, top), mark), QRect(QPoint(right, top), mark), QRect(QPoint(left, bottom), mark),
        QRect(QPoint(right, bottom), mark) };
}

QRect ScanPaneView::tipFrame(const QRect& window, int viewWidth)
{
    constexpr int margin = 8;
    return QRect(margin, window.y() + window.height() + 13, viewWidth - 2 * margin, 15);
}

void ScanPaneView::setFrame(const QImage& frame)
{
    m_frame = frame;
    update();
}

void ScanPaneView::resizeEvent(QResizeEvent*)
{
    m_innerViewRect = scanWindow(size());
    emit loadView(m_innerViewRect);
}

void ScanPaneView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_frame.isNull()) {
        // Expanding fills the view and crops the overflow evenly: a 640 by 480 frame in a 375 by
        // 667 view becomes 889 wide and starts at x = -257.
        const QSize filled = m_frame.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRect(QPoint((width() - filled.width()) / 2, (height() - filled.height()) / 2), filled),
            m_frame);
    }
    const QRect& w = m_innerViewRect;
    const QColor& dim = Theme::dimmed;
    painter.fillRect(QRect(0, 0, width(), w.y()), dim);
    painter.fillRect(QRect(0, w.y(), kInset, height() - w.y()), dim);
    painter.fillRect(QRect(width() - kInset, w.y(), kInset, height() - w.y()), dim);
    // QRect's bottom is the last row inside the window, hence the + 1. This band runs between the
    // side bands, so their dimming does not add up.
    painter.fillRect(QRect(kInset, w.bottom() + 1, width() - 2 * kInset, height() - w.bottom() - 1), dim);
    painter.setOpacity(0.5);
    painter.setPen(QPen(QColor(211, 211, 211), 1));
    painter.drawRect(w);
}
