#include "app/LaunchViewController.h"

#include "platform/DeviceEnv.h"
#include "platform/ui/Images.h"
#include "screenbase/AppNavigator.h"
#include "store/SessionService.h"
#include "widgets/JRHUDManager.h"

#include <QLabel>

namespace {

void showRoot(int index)
{
    if (AppNavigator* navigator = AppNavigator::current()) {
        if (index == 0)
            navigator->showContainer();
        else
            navigator->showLogin();
    }
}

QString splashName()
{
    return QStringLiteral("启动页1");
}

QSize screenSize()
{
    return DeviceEnv::sharedInstance()->mainScreenSize().toSize();
}

} // namespace

LaunchViewController::LaunchViewController(QObject* parent)
    : ViewController(parent)
{
}

void LaunchViewController::preparePicture()
{
    Images::prepare(splashName(), screenSize());
}

// The view is not yet on screen here, so the picture takes the screen's size rather than the view's.
// The splash is shown once a run: its picture is not kept in the shared cache.
void LaunchViewController::viewDidLoad()
{
    const QSize screen = screenSize();
    auto* splash = new QLabel(view());
    splash->setPixmap(Images::namedOnce(splashName(), screen));
    splash->setScaledContents(true);
    splash->setGeometry(QRect(QPoint(0, 0), screen));
    login();
}

// Without both credentials there is nothing to log in with: straight to the login screen.
void LaunchViewController::login(std::function<void()> finished)
{
    SessionService::sharedInstance()->silentLogin([] { showRoot(0); },
        [](const std::optional<ApiFailure>& failure) {
            showRoot(1);
            if (failure) {
                JRHUDManager::sharedInstance()->failed(failure->message());
            }
        },
        std::move(finished));
}
