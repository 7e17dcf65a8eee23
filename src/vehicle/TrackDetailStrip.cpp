/*
 * Paints a dark veil and holds five labels in two rows, which the owner fills through the
 * accessors. The strip needs its size before layoutLabels(), and the labels need their places and
 * texts before fitTexts() can find the common size.
 */
#include "vehicle/TrackDetailStrip.h"

#include "platform/ui/FittingLabel.h"
#include "widgets/Theme.h"

#include <QPainter>

namespace {

constexpr int kRowHeight = 25;
constexpr int kLeftMargin = 10;
constexpr int kFontPixels = 14;
constexpr int kSmallestFontPixels = 7;
constexpr int kTextGap = 4;

} // namespace

TrackDetailStrip::TrackDetailStrip(QWidget* parent)
    : QWidget(parent)
    , m_timeLabel(makeLabel())
    , m_positionLabel(makeLabel())
    , m_latLabel(makeLabel())
    , m_lngLabel(makeLabel())
    , m_speedLabel(makeLabel())
{
}

// Called once per label from the initialiser list; the strip becomes the label's parent and so
// owns it.
FittingLabel* TrackDetailStrip::makeLabel()
{
    auto* label = new FittingLabel(FittingLabel::Fit::ShrinkThenWrap, this);
    Theme::setBoldPixelSize(label, kFontPixels);
    label->setMinimumPixelSize(kSmallestFontPixels);
    // A narrow screen shrinks the texts to their labels' widths; the gap keeps neighbours apart.
    label->setContentsMargins(0, 0, kTextGap, 0);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(Theme::clearLabelSheet(Qt::white));
    return label;
}

void TrackDetailStrip::layoutLabels(int viewWidth)
{
    // For a view 320 wide, half is 155 and third is 103: the upper labels start at 10 and 165, the
    // lower ones at 10, 113 and 216.
    const int half = (viewWidth - kLeftMargin) / 2;
    const int third = (viewWidth - kLeftMargin) / 3;
    const int lower = height() - kRowHeight;
    m_timeLabel->setGeometry(kLeftMargin, 0, half, kRowHeight);
    m_positionLabel->setGeometry(kLeftMargin + half, 0, half, kRowHeight);
    m_latLabel->setGeometry(kLeftMargin, kRowHeight, third, lower);
    m_lngLabel->setGeometry(kLeftMargin + third, kRowHeight, third, lower);
    // The last label takes what remains of the strip's own width, including the pixels lost in
    // dividing by three: 104 in a strip of 320.
    m_speedLabel->setGeometry(kLeftMargin + 2 * third, kRowHeight, width() - kLeftMargin - 2 * third, lower);
}

void TrackDetailStrip::fitTexts()
{
    FittingLabel::fitToOneSize({ m_timeLabel, m_positionLabel, m_latLabel, m_lngLabel, m_speedLabel }, kFontPixels);
}

void TrackDetailStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::blackVeil);
}
