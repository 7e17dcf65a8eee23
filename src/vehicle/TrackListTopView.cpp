/*
 * Builds a header from an icon and a bold number, which setCarNo() fills and layoutSubviews()
 * centres vertically.
 */
#include "vehicle/TrackListTopView.h"

#include "platform/ui/Images.h"
#include "vehicle/TrackListRules.h"
#include "widgets/Theme.h"

TrackListTopView::TrackListTopView(int width)
    : TableViewCell(Style::Default)
{
    resize(width, kHeight);
    setBackgroundColor(Qt::white);
    setSeparatorVisible(false);
    setSelectionStyle(SelectionStyle::None);
    m_icon = new QLabel(contentView());
    m_icon->setPixmap(Images::named(QStringLiteral("在线汽车"), QSize(24, 24)));
    m_number = new QLabel(contentView());
    m_number->setTextFormat(Qt::PlainText);
    Theme::setBoldPixelSize(m_number, 16);
}

void TrackListTopView::setCarNo(const QString& plateNum, const QString& imei)
{
    m_number->setText(TrackListRules::headerNumber(plateNum, imei));
}

void TrackListTopView::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // At a height of 44 the icon sits at y 10.
    m_icon->setGeometry(15, (height() - 24) / 2, 24, 24);
    // The text starts 9 after the icon's right edge at 39 and stops 12 short of the content's
    // right edge.
    m_number->setGeometry(48, 0, contentView()->width() - 60, height());
}
