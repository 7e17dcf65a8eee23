/*
 * Draws one trip as a white card with a start and an end block on the left and the figures on the
 * right. The constructor creates the card, then the dots and labels inside it; layoutSubviews()
 * places them again from the current width.
 */
#include "vehicle/TrackListCell.h"

#include "platform/ui/FittingLabel.h"
#include "widgets/Theme.h"

namespace {

const QColor kEndColour(229, 72, 77);

QLabel* dot(QWidget* parent, const QColor& colour)
{
    auto* label = new QLabel(parent);
    // The radius of 5 in the sheet is half this size, which makes the square a circle.
    label->setFixedSize(10, 10);
    label->setStyleSheet(QStringLiteral("background:%1;border-radius:5px;").arg(colour.name()));
    return label;
}

} // namespace

TrackListCell::TrackListCell(const QString& reuseIdentifier)
    : TableViewCell(Style::Default, reuseIdentifier)
{
    setBackgroundColor(Theme::backgroundGray);
    setSeparatorVisible(false);
    setSelectionStyle(SelectionStyle::None);
    m_card = new QWidget(contentView());
    m_card->setObjectName(QStringLiteral("card"));
    // The #card selector limits the sheet to the card itself; a bare rule would also reach the
    // labels inside it.
    m_card->setStyleSheet(QStringLiteral("#card{background:white;border-radius:6px;}"));
    m_startDot = dot(m_card, Theme::systemBlue);
    m_endDot = dot(m_card, kEndColour);
    // makeLabel() parents to m_card, so the card has to exist by now.
    m_starAddr = makeLabel(14, Theme::textDark);
    m_endAddr = makeLabel(14, Theme::textDark);
    m_starTime = makeLabel(12, Theme::textGray);
    m_endTime = makeLabel(12, Theme::textGray);
    m_countKm = makeLabel(16, Theme::systemBlue);
    m_countKm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Changing a copy of the font keeps the size makeLabel() gave it.
    QFont bold = m_countKm->font();
    bold.setBold(true);
    m_countKm->setFont(bold);
    m_stopTime = makeLabel(12, Theme::textGray);
}

QLabel* TrackListCell::makeLabel(int pointSize, const QColor& colour)
{
    // A long address ends in "…" before the distance.
    auto* label = new FittingLabel(FittingLabel::Fit::Elide, m_card);
    // Addresses come from the server.
    label->setTextFormat(Qt::PlainText);
    Theme::setPixelSize(label, pointSize);
    Theme::setTextColor(label, colour);
    return label;
}

void TrackListCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const int width = contentView()->width();
    // The card leaves 8 free at the top of the row, which forms the gap between cards.
    m_card->setGeometry(10, 8, width - 20, int(kRowHeight) - 8);
    const int cardWidth = m_card->width();
    const int kmWidth = 84;
    // With a content width of 320 the card is 300 and this is 176, so the texts end at 206, just
    // where the right column begins.
    const int textWidth = cardWidth - 32 - kmWidth - 8;
    m_startDot->move(12, 17);
    m_starAddr->setGeometry(30, 8, textWidth, 28);
    m_starTime->setGeometry(30, 30, textWidth, 16);
    m_endDot->move(12, 60);
    m_endAddr->setGeometry(30, 51, textWidth, 28);
    m_endTime->setGeometry(30, 73, textWidth, 16);
    m_countKm->setGeometry(cardWidth - kmWidth - 10, 8, kmWidth, 28);
    m_stopTime->setGeometry(cardWidth - kmWidth - 10, 51, kmWidth, 28);
}
