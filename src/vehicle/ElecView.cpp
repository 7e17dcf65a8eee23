/*
 * Places a vehicle picture and a badge in proportion to the widget's width, and loads both again
 * at each resize.
 */
#include "vehicle/ElecView.h"

#include "platform/ui/Images.h"

namespace {

// The artwork's proportions: the vehicle 220 x 200, the badge 52 x 52.
constexpr double vehicleAspect = 200.0 / 220.0;
constexpr double badgeShare = 52.0 / 220.0;

} // namespace

ElecView::ElecView(QWidget* parent)
    : QWidget(parent)
    , m_contentView(new QWidget(this))
    , m_vehicle(new QLabel(m_contentView))
    , m_icon(new QLabel(m_contentView))
{
    // Mouse events pass through both labels to the content view beneath.
    m_vehicle->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ElecView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_contentView->setGeometry(rect());
    const int width = this->width();
    const int height = qRound(width * vehicleAspect);
    // Centred vertically from the width alone: a width of 110 gives a 110 x 100 picture and a
    // badge of 26 at x = 84. In a widget lower than the picture, y turns negative and the picture
    // is cut off.
    m_vehicle->setGeometry(0, (this->height() - height) / 2, width, height);
    const int badge = qRound(width * badgeShare);
    m_icon->setGeometry(width - badge, m_vehicle->y(), badge, badge);
    // Drawn at the size shown.
    m_vehicle->setPixmap(Images::named(QStringLiteral("电动车"), m_vehicle->size(), devicePixelRatioF()));
    m_icon->setPixmap(Images::named(QStringLiteral("电动车_设防"), m_icon->size(), devicePixelRatioF()));
}
