/*
 * Stacks a picture, a hint and a button down the screen, each placed from the bottom edge of the
 * one above, and leaves when the button is pressed. Where nextClick goes depends on m_isFirst,
 * which has to be set before the press.
 */
#include "devices/ActivateViewController.h"

#include "devices/DeviceStyle.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "screenbase/AppNavigator.h"

#include <QLabel>
#include <QPushButton>

ActivateViewController::ActivateViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void ActivateViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Device activated")));
    navigationItem()->setHidesBackButton(true);
    setGreyBackground();

    const QSizeF screen = DeviceEnv::sharedInstance()->mainScreenSize();
    const QRect pictureFrame(int(screen.width() * 0.33), int(screen.height() * 0.05), int(screen.width() * 0.33),
        int(screen.height() * 0.43));
    auto* picture = new QLabel(view());
    picture->setGeometry(pictureFrame);
    picture->setPixmap(Images::named(QStringLiteral("注册_设备激活"), pictureFrame.size()));
    picture->setScaledContents(true);

    // The hint spans the screen under the picture and wraps rather than lose its ends.
    auto* label = new QLabel(L(QStringLiteral("Power on the device")), view());
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    const int hintWidth = int(screen.width()) - 34;
    // QRect::bottom() is the last row inside, so + 1 gives the first one below. With a screen
    // height of 667 the picture runs from 33 to 318 and the hint starts at 331. Word wrap has to
    // be on by now for heightForWidth to count the wrapped lines.
    label->setGeometry(17, pictureFrame.bottom() + 1 + 12, hintWidth, qMax(22, label->heightForWidth(hintWidth)));

    m_finishBtn = DeviceStyle::makeMainButton(
        view(), L(QStringLiteral("Compete")), QRect(17, label->geometry().bottom() + 1 + 18, DeviceStyle::screenWidth() - 34, 45));
    connect(m_finishBtn, &QPushButton::clicked, this, &ActivateViewController::nextClick);
}

void ActivateViewController::nextClick()
{
    // A second press during the transition would otherwise navigate again.
    if (m_finished)
        return;
    m_finished = true;
    if (m_isFirst) {
        navigationController()->popToRootViewControllerAnimated(true);
        return;
    }
    if (AppNavigator* navigator = AppNavigator::current())
        navigator->showContainer();
}
