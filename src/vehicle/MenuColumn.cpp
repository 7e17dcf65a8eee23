/*
 * Stacks picture buttons vertically, one per requested item, and turns a tap on a button into
 * itemTapped with that item. Pictures are set through setImage, which also keeps their names, so
 * imageName can report what is shown. The button map tells whether an item belongs to the column,
 * and itemRect and setCar both consult it.
 */
#include "vehicle/MenuColumn.h"

#include "platform/ui/ImageButton.h"
#include "platform/ui/Images.h"

namespace {

QString imageOf(HomeMenuItem item)
{
    switch (item) {
    case HomeMenuItem::DrivingRecord:
        return QStringLiteral("首页_定位");
    case HomeMenuItem::Fence:
        return QStringLiteral("首页_围栏");
    case HomeMenuItem::Alerts:
        return QStringLiteral("首页_告警");
    case HomeMenuItem::Messages:
        return QStringLiteral("首页_消息");
    case HomeMenuItem::TrackList:
        return QStringLiteral("首页_追踪");
    case HomeMenuItem::TrackLineOrCommands:
        return QStringLiteral("首页_轨迹");
    }
    return QString();
}

} // namespace

MenuColumn::MenuColumn(const QList<HomeMenuItem>& items, const QSize& buttonSize, QWidget* parent)
    : QWidget(parent)
{
    // The last button has no gap under it: three buttons 60 high give 3 * 63 - 3 = 186.
    resize(buttonSize.width(), items.size() * (buttonSize.height() + kSpacing) - kSpacing);
    // The pictures are drawn side by side on worker threads, then each button takes its own.
    for (HomeMenuItem item : items)
        Images::prepare(imageOf(item), buttonSize, devicePixelRatioF());
    int top = 0;
    for (HomeMenuItem item : items) {
        auto* button = new ImageButton(this);
        button->setGeometry(QRect(QPoint(0, top), buttonSize));
        top += buttonSize.height() + kSpacing;
        m_buttons.insert(item, button);
        // setImage finds the button in the map and reads its size, so the insert and the geometry
        // must come first.
        setImage(item, imageOf(item));
        connect(button, &ImageButton::clicked, this, [this, item] { emit itemTapped(item); });
    }
}

void MenuColumn::setImage(HomeMenuItem item, const QString& name)
{
    ImageButton* button = m_buttons.value(item);
    m_imageNames.insert(item, name);
    button->setBackgroundImage(Images::named(name, button->size(), devicePixelRatioF()));
}

// Until this is called the button shows the car's picture. setImage needs an existing button,
// hence the check for columns without this item.
void MenuColumn::setCar(bool car)
{
    if (m_buttons.contains(HomeMenuItem::TrackLineOrCommands))
        setImage(HomeMenuItem::TrackLineOrCommands, car ? QStringLiteral("首页_轨迹") : QStringLiteral("指令下发_1"));
}

QRect MenuColumn::itemRect(HomeMenuItem item) const
{
    const ImageButton* button = m_buttons.value(item);
    return button ? button->geometry() : QRect();
}

QString MenuColumn::imageName(HomeMenuItem item) const
{
    return m_imageNames.value(item);
}
