#include "alerts/SOSMessageCell.h"

#include "alerts/AlertRules.h"
#include "platform/DeviceEnv.h"
#include "platform/ui/Images.h"
#include "platform/ui/TextWrap.h"
#include "widgets/StringSize.h"
#include "widgets/Theme.h"

#include <QLabel>

namespace {

constexpr int kIconSize = 50;
// Left of the icon, icon, gap, right of the bubble, text insets left and right.
constexpr int kHorizontalInsets = 20 + kIconSize + 10 + 30 + 28 + 15;

QFont textFont()
{
    return Theme::font(16);
}

// The bubble's text width on this screen: the row's width less the insets.
double textWidth()
{
    return DeviceEnv::sharedInstance()->mainScreenSize().width() - kHorizontalInsets;
}

// The text as the bubble lays it out: a word wider than the bubble breaks anywhere, as the row's
// height assumes, instead of standing out of the label while the bubble keeps room for its lines.
QString bubbleText(const QString& content)
{
    return TextWrap::breakableAnywhere(content, textFont(), textWidth());
}

} // namespace

SOSMessageCell::SOSMessageCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(style, reuseIdentifier, parent)
    , m_timeLabel(new QLabel(contentView()))
    , m_headImageView(new QLabel(contentView()))
    , m_paopaoImageView(new QLabel(contentView()))
    , m_contentLabel(new QLabel(m_paopaoImageView))
{
    setBackgroundColor(Qt::transparent);
    m_timeLabel->setFont(Theme::font(12));
    m_timeLabel->setAlignment(Qt::AlignCenter);
    m_timeLabel->setTextFormat(Qt::PlainText);
    m_timeLabel->setStyleSheet(QStringLiteral("background: rgb(204, 204, 204); color: white; border-radius: 2px;"));

    setIcon(QStringLiteral("告警"));
    m_headImageView->setScaledContents(true);

    // The bubble's corners and tail keep their size; the middle stretches with the text.
    m_paopaoImageView->setAttribute(Qt::WA_StyledBackground);
    m_paopaoImageView->setStyleSheet(QStringLiteral(
        "QLabel { border-image: url(:/images/提示框.svg) 38 25 25 38 stretch stretch;"
        " border-width: 38px 25px 25px 38px; }"));

    m_contentLabel->setFont(textFont());
    m_contentLabel->setTextFormat(Qt::PlainText);
    m_contentLabel->setWordWrap(true);
    m_contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_contentLabel->setStyleSheet(QStringLiteral("QLabel { background: transparent; color: black; border: none;"
                                                 " border-image: none; }"));
}

void SOSMessageCell::setModel(const AlarmItemData& model)
{
    m_model = model;
    m_contentLabel->setText(bubbleText(model.content.value_or(QString())));
    m_timeLabel->setText(model.pushTime.value_or(QString()));
    layoutSubviews();
}

void SOSMessageCell::setMessage(const MessageItemData& message)
{
    m_message = message;
    m_timeLabel->setText(message.time.value_or(QString()));
    setIcon(QStringLiteral("消息_对话框"));
    m_contentLabel->setText(bubbleText(message.content.value_or(QString())));
    layoutSubviews();
}

void SOSMessageCell::setType(const QString& type)
{
    m_type = type;
    setIcon(AlertRules::alertIcon(type));
}

double SOSMessageCell::getHeightWithContent(const QString& content)
{
    return StringSize::boundingWithSize(bubbleText(content), QSizeF(textWidth(), 1e6), textFont()).height() + 100;
}

void SOSMessageCell::setIcon(const QString& name)
{
    m_headImageView->setPixmap(Images::named(name, QSize(kIconSize, kIconSize)));
}

void SOSMessageCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const QRect content = contentView()->rect();
    m_timeLabel->setGeometry((content.width() - 130) / 2, 0, 130, 20);
    m_headImageView->setGeometry(20, 40, kIconSize, kIconSize);
    const int bubbleLeft = 20 + kIconSize + 10;
    const QRect bubble(bubbleLeft, 30, qMax(0, content.width() - 30 - bubbleLeft), qMax(0, content.height() - 60));
    m_paopaoImageView->setGeometry(bubble);
    m_contentLabel->setGeometry(28, 15, qMax(0, bubble.width() - 43), qMax(0, bubble.height() - 30));
}
