/*
 * Gives the device screens their layout width, their main button and a way to shrink text to its
 * widget, which works only once the widget has both its text and its size.
 */
#include "devices/DeviceStyle.h"

#include "platform/DeviceEnv.h"
#include "platform/ui/Images.h"
#include "widgets/Theme.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace DeviceStyle {

int screenWidth()
{
    return int(DeviceEnv::sharedInstance()->mainScreenSize().width());
}

QPushButton* makeMainButton(QWidget* parent, const QString& title, const QRect& frame)
{
    auto* button = new QPushButton(title, parent);
    button->setGeometry(frame);
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; border: none; font-size: 16px;"
                                         " border-image: url(%1); }"
                                         "QPushButton:pressed { color: %2; }")
                              .arg(Images::path(QStringLiteral("测试")), Theme::pressedTitle.name()));
    return button;
}

// Tries pixel sizes from pointSize down to 7 and keeps the first that fits. With 15 it tries 15,
// 14 and so on; if even 7 is too wide, 7 is used and the text overruns. A pointSize of 6 or less
// leaves the font unchanged.
void fitFont(QWidget* widget, int pointSize)
{
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget))
        text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        text = button->text();
    QFont font = widget->font();
    for (int size = pointSize; size > 6; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= widget->width())
            break;
    }
    widget->setFont(font);
}

} // namespace DeviceStyle
