/*
 * Builds one image button per table entry and reports a click as commandTapped with that entry's
 * command. The table fixes place, stacking order and pictures, and the car flag given at
 * construction picks the picture column. Later calls only swap a picture or the visibility of the
 * two buttons that share the lower-left quarter.
 */
#include "vehicle/CommandPanel.h"

#include "platform/ui/ImageButton.h"
#include "platform/ui/Images.h"

namespace {

struct Quarter
{
    QuickCommand command;
    QRect frame;
    const char* carImage;
    const char* otherImage;
};

// Bottom to top: the close button lies over the open button.
const Quarter quarters[] = {
    { QuickCommand::Lock, QRect(0, 0, 140, 67), "按钮_上锁", "按钮_上锁" },
    { QuickCommand::Unlock, QRect(140, 0, 140, 67), "按钮_开锁", "按钮_开锁" },
    { QuickCommand::OpenTrunk, QRect(0, 67, 140, 67), "按钮_开后备箱", "开油开电" },
    { QuickCommand::CloseTrunk, QRect(0, 67, 140, 67), "按钮_关后备箱", "断油断电" },
    { QuickCommand::Find, QRect(140, 67, 140, 67), "按钮_找车", "找车" },
};

} // namespace

CommandPanel::CommandPanel(bool car, QWidget* parent)
    : QLabel(parent)
{
    resize(kWidth, kHeight);
    // The pictures are drawn side by side on worker threads, then each part takes its own.
    for (const Quarter& entry : quarters)
        Images::prepare(QString::fromUtf8(car ? entry.carImage : entry.otherImage), entry.frame.size(), devicePixelRatioF());
    setPixmap(Images::named(QStringLiteral("按钮低"), size(), devicePixelRatioF()));
    for (const Quarter& entry : quarters) {
        auto* button = new ImageButton(this);
        button->setGeometry(entry.frame);
        m_buttons.insert(entry.command, button);
        // The button needs its geometry and its place in m_buttons first, because setButtonImage()
        // looks it up and draws at its size.
        setButtonImage(entry.command, QString::fromUtf8(car ? entry.carImage : entry.otherImage));
        const QuickCommand command = entry.command;
        connect(button, &ImageButton::clicked, this, [this, command] { emit commandTapped(command); });
    }
    // A car starts with both lower-left buttons visible until showTrunkClosed() picks one.
    m_buttons.value(QuickCommand::CloseTrunk)->setVisible(car);
}

QRect CommandPanel::quarter(QuickCommand command)
{
    for (const Quarter& entry : quarters) {
        if (entry.command == command)
            return entry.frame;
    }
    return QRect();
}

void CommandPanel::setButtonImage(QuickCommand command, const QString& name)
{
    // The command must be in the table: for another one value() gives null, which is dereferenced
    // below.
    ImageButton* button = m_buttons.value(command);
    m_imageNames.insert(command, name);
    button->setBackgroundImage(Images::named(name, button->size(), devicePixelRatioF()));
}

void CommandPanel::showTrunkClosed(bool closed)
{
    m_buttons.value(QuickCommand::OpenTrunk)->setVisible(closed);
    m_buttons.value(QuickCommand::CloseTrunk)->setVisible(!closed);
}

void CommandPanel::showPowerCut(bool cut)
{
    m_buttons.value(QuickCommand::CloseTrunk)->hide();
    // The open-trunk button doubles as the relay button.
    setButtonImage(QuickCommand::OpenTrunk, cut ? QStringLiteral("断油断电") : QStringLiteral("开油开电"));
}

bool CommandPanel::isOffered(QuickCommand command) const
{
    const ImageButton* button = m_buttons.value(command);
    // isVisibleTo() ignores whether the panel itself is on screen, so the answer holds before it
    // is shown.
    return button && button->isVisibleTo(this);
}

QString CommandPanel::imageName(QuickCommand command) const
{
    return m_imageNames.value(command);
}
