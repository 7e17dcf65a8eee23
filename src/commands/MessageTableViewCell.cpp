/*
 * Shows one command record in a reusable table row. The constructor builds the labels once and
 * gives them starting frames; after that setCmd stores a record and runs the layout, which
 * rewrites the texts and sizes the badge, the sentence and the answer. The layout depends on the
 * stored record and the starting frames alone, so it can run repeatedly with the same result.
 */
#include "commands/MessageTableViewCell.h"

#include "commands/CommandHistoryRules.h"
#include "commands/MessageCellHeight.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ui/Images.h"
#include "widgets/StringSize.h"
#include "widgets/Theme.h"

#include <QLabel>

#include <cmath>

namespace {

constexpr int textLeft = 44;
constexpr int badgeFontSize = 13;
constexpr int answerGap = 5;

double screenWidth()
{
    return DeviceEnv::sharedInstance()->mainScreenSize().width();
}

} // namespace

MessageTableViewCell::MessageTableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Theme::backgroundGray);
    m_headImg = new QLabel(contentView());
    m_title = makeLabel(15, Theme::textDark);
    m_time = makeLabel(12, Theme::textGray);
    m_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_name = makeLabel(badgeFontSize, Qt::white);
    // This replaces the sheet makeLabel set, so the text colour has to be given again along with
    // the badge's background.
    m_name->setStyleSheet(
        QStringLiteral("color: white; background: %1; border-radius: 5px;").arg(Theme::actionBlue.name()));
    m_comment = makeLabel(MessageCellHeight::kTextFontSize, QColor(0x66, 0x66, 0x66));
    m_comment->setWordWrap(true);
    m_comment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_Results = makeLabel(MessageCellHeight::kTextFontSize, QColor(0x1C, 0x5F, 0xBF));
    m_Results->setWordWrap(true);
    m_Results->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeFrames();
}

QLabel* MessageTableViewCell::makeLabel(int fontSize, const QColor& color)
{
    auto* label = new QLabel(contentView());
    // Vehicle names and device answers are data, so Qt must not detect markup in them and render
    // it as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(Theme::font(fontSize));
    label->setStyleSheet(Theme::clearLabelSheet(color));
    return label;
}

// The frames the views start from; the layout then sizes the badge, the sentence and the answer.
void MessageTableViewCell::placeFrames()
{
    const int width = int(screenWidth());
    m_headImg->setGeometry(12, 9, 22, 22);
    m_title->setGeometry(textLeft, 9, 110, 22);
    m_time->setGeometry(width - 162, 9, 150, 22);
    m_name->setGeometry(12, 33, kBadgeMinWidth, 18);
    m_comment->setGeometry(textLeft, 55, int(MessageCellHeight::textWidth()), 15);
    m_Results->setGeometry(textLeft, 75, int(MessageCellHeight::textWidth()), 15);
}

void MessageTableViewCell::setCmd(const SendCmdData& cmd)
{
    m_cmd = cmd;
    // A reused cell still carries the previous record's texts, so the new record is laid out at
    // once.
    layoutSubviews();
}

// The leading space is measured because the badge shows it too. A text 80.2 wide needs 81 + 15 =
// 96 and gets the minimum of 110; one 120.5 wide gets 121 + 15 = 136.
int MessageTableViewCell::badgeWidth(const QString& car)
{
    const QString text = QStringLiteral(" ") + car;
    const double needed
        = StringSize::boundingWithSize(text, QSizeF(screenWidth() - 86, 1e6), Theme::font(badgeFontSize)).width();
    return qMax(kBadgeMinWidth, int(std::ceil(needed)) + 15);
}

void MessageTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const QString car = m_cmd.car.value_or(QString());
    m_name->setText(QStringLiteral(" ") + car);
    m_name->resize(badgeWidth(car), m_name->height());

    m_time->setText(CommandHistoryRules::getDateWithMs(m_cmd.time));

    const std::optional<CommandHistoryRules::State> state = CommandHistoryRules::state(m_cmd.msg);
    // A record whose msg maps to no state clears both title and icon; otherwise those of the row
    // shown before would stay.
    m_title->setText(state ? L(state->title) : QString());
    m_headImg->setPixmap(state ? Images::named(state->icon, m_headImg->size()) : QPixmap());

    const QString sentence = MessageCellHeight::sentence(m_cmd);
    m_comment->setText(MessageCellHeight::wrappable(sentence));
    // The height is measured from the unwrapped sentence because textHeight applies wrappable
    // itself.
    m_comment->resize(m_comment->width(), int(MessageCellHeight::textHeight(sentence)));
    // The badge starts at x 12 and is aligned here with the sentence, at x 44.
    m_name->move(m_comment->x(), m_name->y());

    const QString answer = m_cmd.results.value_or(QString());
    m_Results->setVisible(!answer.isEmpty());
    if (!answer.isEmpty()) {
        m_Results->setText(MessageCellHeight::wrappable(answer));
        // QRect's bottom() is the last row inside the rectangle, hence the 1. A sentence at y 55
        // and 30 high has its bottom at 84, so the answer starts at 85 + 5 = 90.
        m_Results->setGeometry(m_comment->x(), m_comment->geometry().bottom() + 1 + answerGap, m_comment->width(),
            int(MessageCellHeight::textHeight(answer)));
    }
}
