/*
 * Draws one category row and keeps its red dot in step with the unseen alerts of one kind. setType
 * looks the kind up in a table, subscribes to that kind's add and remove notices and takes the
 * dot's first state from SOSMessageService. From then on the notices alone show or hide the dot,
 * until setType is called again.
 */
#include "alerts/SOSMessageTypeCell.h"

#include "platform/NotificationCenter.h"
#include "platform/ui/Images.h"
#include "store/SOSMessageService.h"
#include "widgets/Theme.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int kIconSize = 50;
constexpr int kDotSize = 8;

// Ties a kind to the two notice names that switch its dot and to the query for its current state.
struct KindNotices
{
    const char* kind;
    const char* add;
    const char* remove;
    bool (*unseen)();
};

// The names are matched as plain text, so they must equal the posted ones exactly; a differing
// name would leave the dot unchanged without an error.
const KindNotices kKinds[] = {
    { "obd", "AddSOSMessageNotice_OBDType", "RemoveSOSMessageNotice_OBDType", &SOSMessageService::isHaveNewOBDAlarm },
    { "geozone", "AddSOSMessageNotice_FenceType", "RemoveSOSMessageNotice_FenceType",
        &SOSMessageService::isHaveNewFenceAlarm },
    { "other", "AddSOSMessageNotice_OtherType", "RemoveSOSMessageNotice_OtherType",
        &SOSMessageService::isHaveNewOtherAlarm },
};

} // namespace

SOSMessageTypeCell::SOSMessageTypeCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(style, reuseIdentifier, parent)
    , m_imageView(new QLabel(contentView()))
    , m_titleLabel(new QLabel(contentView()))
    , m_newMessage(new QWidget(contentView()))
{
    m_imageView->setScaledContents(true);
    m_titleLabel->setFont(Theme::boldFont(18));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setStyleSheet(Theme::clearLabelSheet(Theme::gray));
    m_newMessage->setAttribute(Qt::WA_StyledBackground);
    m_newMessage->setStyleSheet(Theme::redDotSheet(kDotSize));
    // Stays hidden until setType has asked whether the kind has unseen alerts.
    m_newMessage->hide();
    setAccessoryType(Accessory::DisclosureIndicator);
}

void SOSMessageTypeCell::setTitle(const QString& title, const QString& imageName)
{
    m_imageView->setPixmap(Images::named(imageName, QSize(kIconSize, kIconSize)));
    // The leading spaces make the gap to the icon, because layoutSubviews starts the label right
    // at the icon's edge.
    m_titleLabel->setText(QStringLiteral("   ") + title);
}

void SOSMessageTypeCell::setType(const QString& type)
{
    m_type = type;
    // The kinds in the table differ, so at most one entry matches; for an unlisted type only
    // m_type changes.
    for (const KindNotices& kind : kKinds) {
        if (type != QLatin1String(kind.kind))
            continue;
        NotificationCenter* center = NotificationCenter::sharedInstance();
        // A reused cell follows only the kind it shows now.
        center->removeObserver(this);
        center->observe(QString::fromLatin1(kind.add), this, [this](const QVariant&) { addMessageTip(); });
        center->observe(QString::fromLatin1(kind.remove), this, [this](const QVariant&) { removeMessageTip(); });
        // Notices tell only of changes, so alerts that came in before this cell subscribed have to
        // be asked for here.
        m_newMessage->setVisible(kind.unseen());
    }
}

void SOSMessageTypeCell::addMessageTip()
{
    m_newMessage->show();
}

void SOSMessageTypeCell::removeMessageTip()
{
    m_newMessage->hide();
}

void SOSMessageTypeCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const QRect content = contentView()->rect();
    // For a content width of 320 the icon starts at 16 and ends at 66, the dot starts at 320 - 10
    // - 8 = 302, and the title gets the 236 between them.
    const int iconLeft = int(content.width() * 0.05);
    m_imageView->setGeometry(iconLeft, (content.height() - kIconSize) / 2, kIconSize, kIconSize);
    const int dotLeft = content.width() - 10 - kDotSize;
    m_newMessage->setGeometry(dotLeft, (content.height() - kDotSize) / 2, kDotSize, kDotSize);
    const int titleLeft = iconLeft + kIconSize;
    // On a very narrow row the dot could start left of the title; qMax then gives a width of 0
    // instead of a negative one.
    m_titleLabel->setGeometry(titleLeft, (content.height() - 30) / 2, qMax(0, dotLeft - titleLeft), 30);
}

// The line along the row's bottom fades out towards both ends.
void SOSMessageTypeCell::paintEvent(QPaintEvent* event)
{
    // The base paints first so that the line lands on top of its background.
    TableViewCell::paintEvent(event);
    QPainter painter(this);
    QLinearGradient gradient(0, 0, width(), 0);
    // Alpha 0 at both ends and an opaque grey at 0.5 give the fade.
    gradient.setColorAt(0, QColor(220, 220, 220, 0));
    gradient.setColorAt(0.5, QColor(200, 200, 200));
    gradient.setColorAt(1, QColor(220, 220, 220, 0));
    painter.fillRect(QRectF(0, height() - 1, width(), 1), gradient);
}
