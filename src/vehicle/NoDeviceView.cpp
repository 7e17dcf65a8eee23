/*
 * Fills its area with a plain colour and stacks a picture, a hint and two buttons around the
 * horizontal middle. The children are created once in the constructor, and a resize places them
 * again through placeContent. A click goes to AddDevice or LoginOut, which hand it to the
 * delegate; the view itself changes no account or device data.
 */
#include "vehicle/NoDeviceView.h"

#include "platform/Localizer.h"
#include "platform/ui/Images.h"
#include "widgets/Theme.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int buttonWidth = 240;
constexpr int buttonHeight = 44;
const QSize pictureSize(160, 128);

QPushButton* makeButton(const QString& title, const QString& style, QWidget* parent)
{
    auto* button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(style);
    Theme::setPixelSize(button, 17);
    return button;
}

} // namespace

NoDeviceView::NoDeviceView(QWidget* parent)
    : QWidget(parent)
{
    auto* picture = new QLabel(this);
    picture->setPixmap(Images::named(QStringLiteral("无设备"), pictureSize, devicePixelRatioF()));
    m_picture = picture;

    auto* tip = new QLabel(L(QStringLiteral("No targets,Please add device.")), this);
    tip->setAlignment(Qt::AlignCenter);
    tip->setWordWrap(true);
    Theme::setPixelSize(tip, 16);
    tip->setStyleSheet(Theme::colorSheet(Theme::textGray));
    m_tip = tip;

    // The 22px radius is half of buttonHeight, which gives both buttons round ends; change them
    // together.
    m_addButton = makeButton(L(QStringLiteral("Add device")),
        QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                       " border-radius: 22px; } QPushButton:pressed { background: #1F6FD8; }")
            .arg(Theme::actionBlue.name()),
        this);
    m_logoutButton = makeButton(L(QStringLiteral("Log out")),
        QStringLiteral("QPushButton { background: white; color: %1;"
                       " border: 1px solid %1; border-radius: 22px; }"
                       " QPushButton:pressed { background: %2; }")
            .arg(Theme::actionBlue.name(), Theme::lightGray.name()),
        this);
    for (QWidget* child :
        { m_picture, m_tip, static_cast<QWidget*>(m_addButton), static_cast<QWidget*>(m_logoutButton) })
        child->show();
    connect(m_addButton, &QAbstractButton::clicked, this, &NoDeviceView::AddDevice);
    connect(m_logoutButton, &QAbstractButton::clicked, this, &NoDeviceView::LoginOut);
}

void NoDeviceView::AddDevice()
{
    // Without a delegate a click has no effect.
    if (m_delegate)
        m_delegate->addDevice();
}

void NoDeviceView::LoginOut()
{
    if (m_delegate)
        m_delegate->loginOut();
}

void NoDeviceView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeContent();
}

void NoDeviceView::placeContent()
{
    // Each part hangs from the one above, so the order of the calls matters. At 375 x 667 the
    // picture's top is 200 - 64 = 136 and its bottom() is 263, as QRect counts the last pixel
    // inside; the hint then starts at 287 and the buttons at 366 and 426.
    const int centreX = width() / 2;
    const int top = height() * 30 / 100 - pictureSize.height() / 2;
    m_picture->setGeometry(centreX - pictureSize.width() / 2, top, pictureSize.width(), pictureSize.height());
    m_tip->setGeometry(20, m_picture->geometry().bottom() + 24, width() - 40, 44);
    const int buttonsTop = m_tip->geometry().bottom() + 36;
    m_addButton->setGeometry(centreX - buttonWidth / 2, buttonsTop, buttonWidth, buttonHeight);
    m_logoutButton->setGeometry(centreX - buttonWidth / 2, buttonsTop + buttonHeight + 16, buttonWidth, buttonHeight);
}

void NoDeviceView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // A plain child widget paints no background, so without this fill the window beneath would
    // show between the parts.
    painter.fillRect(rect(), Theme::backgroundGray);
}
