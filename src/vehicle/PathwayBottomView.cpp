/*
 * Lays out a trip's summary in two bands: four columns with a value over its caption, and below
 * them a two-column grid of measured texts. The constructor creates and styles the labels without
 * text; resizeEvent places them and paintEvent draws the dividing lines. Both derive the columns
 * from a quarter of the width, so a change in one must be made in the other.
 */
#include "vehicle/PathwayBottomView.h"

#include "platform/ui/FittingLabel.h"
#include "widgets/Theme.h"

#include <QPainter>

namespace {

const QColor kGrey(120, 120, 120);
constexpr int kEventsHeight = 72;

} // namespace

PathwayBottomView::PathwayBottomView(QWidget* parent)
    : QWidget(parent)
{
    Theme::fillBackground(this, Qt::white);
    for (QPointer<QLabel>* value : { &m_speedUp, &m_speedDown, &m_speedOver, &m_noCutoff })
        *value = makeLabel(20, Theme::systemBlue, true, Qt::AlignCenter);
    for (QPointer<QLabel>* caption : { &m_f_speedUp, &m_f_speedDown, &m_f_speedOver, &m_f_noCutoff })
        *caption = makeLabel(12, kGrey, false, Qt::AlignHCenter | Qt::AlignTop);
    for (QPointer<QLabel>* measured : { &m_oilUsed, &m_driveLength, &m_perOilUsed, &m_perSpeed, &m_driveHours }) {
        // Long captions shrink rather than lose their value.
        auto* label = new FittingLabel(FittingLabel::Fit::ShrinkThenWrap, this);
        label->setMinimumPixelSize(10);
        styleLabel(label, 13, Theme::textDark, false, Qt::AlignLeft | Qt::AlignVCenter);
        *measured = label;
    }
    // resizeEvent uses all the labels, so they must exist before a new size reaches it.
    resize(375, kHeight);
}

QLabel* PathwayBottomView::makeLabel(int pixelSize, const QColor& colour, bool bold, Qt::Alignment alignment)
{
    auto* label = new QLabel(this);
    styleLabel(label, pixelSize, colour, bold, alignment);
    return label;
}

void PathwayBottomView::styleLabel(QLabel* label, int pixelSize, const QColor& colour, bool bold, Qt::Alignment alignment)
{
    // The values are the server's texts.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    Theme::setTextColor(label, colour);
    label->setAlignment(alignment);
}

void PathwayBottomView::resizeEvent(QResizeEvent*)
{
    // Integer division: a width of 375 gives columns of 93, and the 3 points left over stay at the
    // right edge.
    const int column = width() / 4;
    const QList<QLabel*> values { m_speedUp, m_speedDown, m_speedOver, m_noCutoff };
    const QList<QLabel*> captions { m_f_speedUp, m_f_speedDown, m_f_speedOver, m_f_noCutoff };
    for (int i = 0; i < 4; ++i) {
        values[i]->setGeometry(i * column, 8, column, 30);
        // Captions run to two lines in some languages.
        captions[i]->setWordWrap(true);
        captions[i]->setGeometry(i * column + 2, 38, column - 4, kEventsHeight - 38);
    }
    // At 375 wide each half is 172, with margins of 15. The three rows share 180 - 72 - 8 = 100,
    // so each is 33 high and they start at 76, 109 and 142.
    const int half = (width() - 30) / 2;
    const int rowHeight = (kHeight - kEventsHeight - 8) / 3;
    // Two columns; the longest caption has the last row to itself.
    const QList<QLabel*> measured { m_driveLength, m_driveHours, m_oilUsed, m_perSpeed, m_perOilUsed };
    for (int i = 0; i < measured.size(); ++i) {
        // Even indexes go left and odd ones right; index 4 is the last, so it lands in row 2 at
        // the left and takes both halves, 344 points.
        const int row = i / 2;
        const int left = i % 2 == 0 ? 15 : 15 + half;
        const int width = i + 1 == measured.size() ? 2 * half : half;
        measured[i]->setGeometry(left, kEventsHeight + 4 + row * rowHeight, width, rowHeight);
    }
}

void PathwayBottomView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Theme::lightGray);
    painter.drawLine(0, 0, width(), 0);
    painter.drawLine(15, kEventsHeight, width() - 15, kEventsHeight);
    const int column = width() / 4;
    for (int i = 1; i < 4; ++i)
        painter.drawLine(i * column, 14, i * column, kEventsHeight - 14);
}
