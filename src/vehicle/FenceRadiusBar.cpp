/*
 * Wraps an integer slider so that callers deal in metres while it counts tenths. User input leaves
 * as the signals dragged, minusClicked and plusClicked. The buttons do not move the slider
 * themselves: whoever handles their clicks has to call setValue().
 */
#include "vehicle/FenceRadiusBar.h"

#include "platform/ui/ImageButton.h"
#include "vehicle/FenceRadius.h"

#include <QPainter>
#include <QPainterPath>
#include <QSlider>

#include <cmath>

namespace {

// The slider counts tenths of a metre, so a drag can leave a fractional radius.
constexpr int kTicksPerMetre = 10;
constexpr int kButtonSide = 40;
constexpr int kButtonCentreInset = 22;
constexpr int kSliderInset = 50;
constexpr int kSliderHeight = 40;

} // namespace

FenceRadiusBar::FenceRadiusBar(QWidget* parent)
    : QWidget(parent)
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_minus(new ImageButton(this))
    , m_plus(new ImageButton(this))
{
    // In ticks this is 2000 to 50000.
    m_slider->setRange(int(FenceRadius::kMinimum) * kTicksPerMetre, int(FenceRadius::kMaximum) * kTicksPerMetre);
    m_slider->setTracking(true);
    m_minus->setBackgroundImageNamed(QStringLiteral("设置围栏_缩小"));
    m_plus->setBackgroundImageNamed(QStringLiteral("设置围栏_放大"));
    // Qt emits sliderMoved only while the handle is held down, so setValue() from code does not
    // normally report a drag. SliderMove is left out below because this signal already covers it.
    connect(m_slider, &QSlider::sliderMoved, this, [this] { emit dragged(); });
    connect(m_slider, &QSlider::actionTriggered, this, [this](int action) {
        // Clicks on the groove and keys move the value too; the value lands after the action.
        if (action != QAbstractSlider::SliderMove)
            QMetaObject::invokeMethod(this, &FenceRadiusBar::dragged, Qt::QueuedConnection);
    });
    connect(m_minus, &ImageButton::clicked, this, &FenceRadiusBar::minusClicked);
    connect(m_plus, &ImageButton::clicked, this, &FenceRadiusBar::plusClicked);
}

float FenceRadiusBar::value() const
{
    return float(m_slider->value()) / kTicksPerMetre;
}

void FenceRadiusBar::setValue(float radius)
{
    // Rounded to the nearest tick: 1234.56 becomes 12346 and reads back as 1234.6.
    m_slider->setValue(int(std::lround(FenceRadius::clamp(radius) * kTicksPerMetre)));
}

void FenceRadiusBar::layoutPieces()
{
    const int middle = height() / 2;
    // At a width of 300 the slider spans x 50 to 250, the minus button 2 to 42 and the plus button
    // 258 to 298, so the three do not overlap.
    m_slider->setGeometry(kSliderInset, middle - kSliderHeight / 2, width() - 2 * kSliderInset, kSliderHeight);
    m_minus->setGeometry(kButtonCentreInset - kButtonSide / 2, middle - kButtonSide / 2, kButtonSide, kButtonSide);
    m_plus->setGeometry(
        width() - kButtonCentreInset - kButtonSide / 2, middle - kButtonSide / 2, kButtonSide, kButtonSide);
}

void FenceRadiusBar::resizeEvent(QResizeEvent*)
{
    layoutPieces();
}

// White, corner radius 25, a half-point grey border.
void FenceRadiusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The inset is half the pen width, which keeps the whole border inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 25, 25);
    painter.fillPath(shape, Qt::white);
    painter.setPen(QPen(Qt::gray, 0.5));
    painter.drawPath(shape);
}
