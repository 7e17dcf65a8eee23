#include "app/LaunchViewController.h"

#include "app/AppDelegate.h"
#include "app/common/JRHUDManager.h"
#include "net/ApiRequest.h"
#include "platform/DeviceEnv.h"
#include "platform/Images.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "store/CarListManager.h"
#include "store/TSystemConfig.h"

#include <QLabel>

namespace {

constexpr double kResultSeconds = 1.0;
constexpr int kCustomViewMode = 3;

void showRoot(int index, const std::function<void()>& finished)
{
    if (AppDelegate* delegate = AppDelegate::globalDelegate())
        delegate->showController(index);
    if (finished)
        finished();
}

QLabel* errorImageView()
{
    auto* image = new QLabel;
    image->setPixmap(Images::named(QStringLiteral("ProgressHUD.bundle/error-white.png")));
    return image;
}

} // namespace

LaunchViewController::LaunchViewController(QObject* parent)
    : ViewController(parent)
{
}

// The view is not yet on screen here, so the picture takes the screen's size rather than the view's.
void LaunchViewController::viewDidLoad()
{
    const QSize screen = DeviceEnv::sharedInstance()->mainScreenSize().toSize();
    auto* splash = new QLabel(view());
    splash->setPixmap(Images::named(QStringLiteral("启动页1"), screen));
    splash->setScaledContents(true);
    splash->setGeometry(QRect(QPoint(0, 0), screen));
    login();
}

// Without both credentials there is nothing to log in with: straight to the login screen.
void LaunchViewController::login(std::function<void()> finished)
{
    const std::optional<QString> account = UserDefaults::sharedInstance()->text(QStringLiteral("userName"));
    const std::optional<QString> password = SecureStore::sharedInstance()->text(QStringLiteral("password"));
    if (!account || !password) {
        showRoot(1, finished);
        return;
    }
    ApiRequest::doLogin(
        account, password,
        [finished](const LoginPackage& reply) {
            if (reply.data)
                TSystemConfig::sharedInstance()->setUser(*reply.data);
            UserDefaults::sharedInstance()->setBool(QStringLiteral("show or not"), false);
            UserDefaults::sharedInstance()->synchronize();
            const auto showHome = [finished] { showRoot(0, finished); };
            CarListManager::sharedInstance()->refreshCarListSuccess(showHome, showHome);
        },
        [finished](const std::optional<QString>& text, int) {
            showRoot(1, {});
            JRHUDManager::sharedInstance()->progressHUDDismiss(true, kResultSeconds, errorImageView(), kCustomViewMode,
                                                               text.value_or(QString()), QString(), {});
            if (finished)
                finished();
        });
}
