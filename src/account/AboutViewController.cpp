#include "account/AboutViewController.h"

#include "account/AccountRules.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/Reachability.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "store/CheckVersion.h"
#include "widgets/ColorExtras.h"
#include "widgets/JRHUDManager.h"
#include "widgets/Theme.h"

#include <QLabel>

namespace {

// The label belongs to parent, which deletes it. Plain text format keeps characters such as "<" in
// the shown text from being read as markup.
QLabel* centredLabel(QWidget* parent, const QRect& frame, int fontPixels)
{
    auto* label = new QLabel(parent);
    label->setGeometry(frame);
    Theme::setPixelSize(label, fontPixels);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

AboutViewController::AboutViewController(QObject* parent)
    : FCBaseController(parent)
{
}

// The layout follows the view's size when it loads, which on the phone is still the whole screen.
void AboutViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("About")));
    addNavigationLeftItemWithTitle(L(QStringLiteral("Back")));
    setGreyBackground();
    const DeviceEnv* env = DeviceEnv::sharedInstance();
    const double Vw = env->mainScreenSize().width();
    const double Vh = env->mainScreenSize().height();

    // The side comes from the height alone, so the logo stays square at any width. On a 375 by 667
    // screen it is 100, placed at x 138, y 100, which puts the name line at 200 and the button at
    // 250.
    const int side = qRound(0.15 * Vh);
    m_logo = new QLabel(view());
    m_logo->setGeometry(qRound(Vw / 2 - side / 2.0), qRound(0.15 * Vh), side, side);
    m_logo->setPixmap(Images::named(QStringLiteral("logo"), QSize(side, side)));

    const int nameTop = qRound(0.15 * Vh) + side;
    m_nameLine = centredLabel(view(), QRect(0, nameTop, int(Vw), 45), 16);
    m_nameLine->setText(AccountRules::aboutNameLine(env->appName(), env->appVersion()));

    m_updateButton = new ImageButton(view());
    m_updateButton->setGeometry(qRound(Vw / 2 - 50), nameTop + 50, 100, 50);
    m_updateButton->setText(L(QStringLiteral("Check and update")));
    m_updateButton->setAdjustsFontSizeToFitWidth(true);
    m_updateButton->setBackgroundImage(ColorExtras::getImageWithColor(Theme::systemBlue));
    m_updateButton->setStyleSheet(QStringLiteral("border-radius: 5px;"));
    connect(m_updateButton, &ImageButton::clicked, this, &AboutViewController::checkUpdate);
    // The check cannot be started from here: only the silent check at start-up runs.
    m_updateButton->hide();

    m_copyrightLine = centredLabel(view(), QRect(0, qRound(Vh - 125), int(Vw), 45), 14);
    m_copyrightLine->setStyleSheet(Theme::colorSheet(Theme::gray));
    m_copyrightLine->setText(L(QStringLiteral("Copyright line")));
}

void AboutViewController::leftItemClick(QObject*)
{
    // Without a navigation stack around the screen, the tap does nothing.
    if (NavigationController* stack = navigationController())
        stack->popViewControllerAnimated(true);
}

void AboutViewController::checkUpdate()
{
    // Reachability is asked at the moment of the call, so an offline user gets the toast and no
    // check is started.
    if (Reachability::sharedInstance()->isReachable())
        CheckVersion::sharedInstance()->checkVersion_Tip();
    else
        JRHUDManager::totastOnView(view(), L(QStringLiteral("Abnormal network")));
}
