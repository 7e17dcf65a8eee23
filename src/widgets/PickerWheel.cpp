/*
 * Turns a scroll offset into a selected row and back, with row i resting at offset i * kRowHeight.
 * While the content moves, scrolled keeps m_selectedRow on the row in the band; cameToRest then
 * emits the signal if that row differs from m_reportedRow. Wheel notches and arrow keys skip the
 * scrolling phase: stepBy sets the offset and reports at once. Setting a row from code updates
 * both row fields, so it stays silent.
 */
#include "widgets/PickerWheel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

const QColor kSelectedText(30, 30, 30);
const QColor kOtherText(160, 160, 160);
const QColor kBandLine(200, 199, 204);
// One notch of a common mouse wheel.
constexpr double kNotch = 120.0;

} // namespace

// The rows drawn on the scrolled content; the wheel tells it which row to highlight.
class PickerWheel::Rows : public QWidget
{
public:
    // Parented to the content view, so the rows move with the offset, whereas the band is a child
    // of the wheel and stays put.
    explicit Rows(PickerWheel* wheel)
        : QWidget(wheel->contentView())
        , m_wheel(wheel)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QFont font = painter.font();
        font.setPixelSize(21);
        for (int i = 0; i < m_wheel->m_items.size(); ++i) {
            const QRect row(0, m_wheel->padding() + i * kRowHeight, width(), kRowHeight);
            const bool selected = i == m_wheel->m_selectedRow;
            font.setBold(selected);
            painter.setFont(font);
            painter.setPen(selected ? kSelectedText : kOtherText);
            painter.drawText(row, Qt::AlignCenter, m_wheel->m_items.at(i));
        }
    }

private:
    PickerWheel* m_wheel;
};

// Hairlines above and below the selection band, over the rows that turn beneath them.
class PickerWheel::Band : public QWidget
{
public:
    explicit Band(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(kBandLine);
        painter.drawLine(0, 0, width(), 0);
        painter.drawLine(0, height() - 1, width(), height() - 1);
    }
};

PickerWheel::PickerWheel(QWidget* parent)
    : ScrollView(parent)
    , m_rows(new Rows(this))
    , m_band(new Band(this))
{
    setBounces(true);
    setSnapInterval(kRowHeight);
    setFocusPolicy(Qt::WheelFocus);
    connect(this, &ScrollView::didEndScrolling, this, &PickerWheel::cameToRest);
}

int PickerWheel::padding() const
{
    // Blank space above the first and below the last row lets both reach the middle: a wheel 180
    // high gets (180 - 36) / 2 = 72.
    return qMax(0, (height() - kRowHeight) / 2);
}

QRect PickerWheel::selectionBand() const
{
    return QRect(0, padding(), width(), kRowHeight);
}

int PickerWheel::rowAtOffset(double offset) const
{
    if (m_items.isEmpty())
        return 0;
    // Rounds to the nearest row: offset 50 gives 1 and 54 gives 2. The clamp covers offsets beyond
    // either end, as when bouncing.
    return std::clamp(int(std::lround(offset / kRowHeight)), 0, int(m_items.size()) - 1);
}

void PickerWheel::setItems(const QStringList& items)
{
    m_items = items;
    // Taken before the layout, so the row is restored whatever the new content size does to the
    // offset. An empty list gives 0.
    const int row = std::clamp(m_selectedRow, 0, qMax(0, int(items.size()) - 1));
    layoutRows();
    setSelectedRow(row);
}

void PickerWheel::setSelectedRow(int row)
{
    row = std::clamp(row, 0, qMax(0, int(m_items.size()) - 1));
    m_selectedRow = row;
    m_reportedRow = row;
    setContentOffset(QPointF(0, row * kRowHeight));
    m_rows->update();
}

void PickerWheel::layoutRows()
{
    // Five rows in a wheel 180 high make 5 * 36 + 2 * 72 = 324, so the largest offset is 144,
    // exactly row 4.
    const int contentHeight = int(m_items.size()) * kRowHeight + 2 * padding();
    m_rows->setGeometry(0, 0, width(), contentHeight);
    m_band->setGeometry(selectionBand());
    m_band->raise();
    setContentSize(QSizeF(width(), contentHeight));
}

void PickerWheel::scrolled(ScrollReason)
{
    const int row = rowAtOffset(contentOffset().y());
    if (row != m_selectedRow) {
        m_selectedRow = row;
        m_rows->update();
    }
}

void PickerWheel::cameToRest()
{
    // Turning away and back to the same row reports nothing.
    if (m_selectedRow == m_reportedRow)
        return;
    m_reportedRow = m_selectedRow;
    emit selectedRowChanged(m_selectedRow);
}

// A notch turns one row; a turn downwards brings later rows up, as dragging upwards does.
void PickerWheel::wheelEvent(QWheelEvent* event)
{
    if (m_items.isEmpty() || isDragging()) {
        event->ignore();
        return;
    }
    // Both forms become a number of rows: pixel deltas are divided by the row height, and angle
    // deltas by one notch.
    const double delta = !event->pixelDelta().isNull() ? event->pixelDelta().y() / double(kRowHeight)
                                                       : event->angleDelta().y() / kNotch;
    // Qt gives a negative delta for a downward turn, hence the subtraction. Two deltas of -60 add
    // up to 0.5 and then 1.0, which steps one row; -180 steps one and keeps 0.5. Truncating
    // towards zero treats both directions alike.
    m_wheelRemainder -= delta;
    const int rows = int(std::trunc(m_wheelRemainder));
    m_wheelRemainder -= rows;
    if (rows != 0)
        stepBy(rows);
    event->accept();
}

void PickerWheel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        stepBy(event->key() == Qt::Key_Up ? -1 : 1);
        event->accept();
        return;
    }
    ScrollView::keyPressEvent(event);
}

void PickerWheel::stepBy(int rows)
{
    if (m_items.isEmpty())
        return;
    // At either end the clamp leaves the row unchanged, and cameToRest then stays silent.
    const int row = std::clamp(m_selectedRow + rows, 0, int(m_items.size()) - 1);
    setContentOffset(QPointF(0, row * kRowHeight));
    m_selectedRow = row;
    m_rows->update();
    cameToRest();
}

void PickerWheel::resizeEvent(QResizeEvent* event)
{
    layoutRows();
    ScrollView::resizeEvent(event);
    // Padding changes with the height but a row's offset does not, so the same offset centres the
    // selected row again.
    setContentOffset(QPointF(0, m_selectedRow * kRowHeight));
}
