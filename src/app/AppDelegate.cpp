#include "app/AppDelegate.h"
#include "net/NotificationNames.h"

#include "account/SettingController.h"
#include "account/UserInformationViewController.h"
#include "alerts/MessageViewController.h"
#include "alerts/SOSMessageController.h"
#include "app/LaunchViewController.h"
#include "app/LeadViewController.h"
#include "app/LeftMenuViewController.h"
#include "app/LoginViewController.h"
#include "app/StorePresenter.h"
#include "commands/NoticeListViewController.h"
#include "devices/CarDetailInformationController.h"
#include "lock/QXLockVC.h"
#include "net/ApiTransport.h"
#include "net/BuiltInSettings.h"
#include "net/MsgWithCodeBase.h"
#include "platform/AnalyticsClient.h"
#include "platform/NotificationCenter.h"
#include "platform/PushClient.h"
#include "platform/Reachability.h"
#include "platform/Scheduler.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "platform/map/MapManager.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "store/CheckVersion.h"
#include "store/DataBaseTool.h"
#include "store/SessionService.h"
#include "store/StorageKeys.h"
#include "store/TSystemConfig.h"
#include "vehicle/DrivingRecordViewController.h"
#include "vehicle/FenceWarningViewController.h"
#include "vehicle/HomeViewController.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QThreadPool>

namespace {

QPointer<AppDelegate> s_globalDelegate;

constexpr double kReLoginGuardSeconds = 30.0;
constexpr double kLockDismissDelay = 0.5;

// Schedules the screen's deletion and forgets it; deleteLater lets a screen that asked for the
// release (a log-out button's handler) finish first.
template <typename T> void releaseLater(QPointer<T>& slot)
{
    if (slot)
        slot->deleteLater();
    slot = nullptr;
}

// A lock that the user can leave with "Back" (one the settings opened) does not count.
bool isGestureLockPresented(ViewController* presenter)
{
    for (ViewController* p = presenter->presentedViewController(); p; p = p->presentedViewController()) {
        auto* stack = qobject_cast<NavigationController*>(p);
        auto* lock = stack && stack->depth() > 0 ? qobject_cast<QXLockVC*>(stack->viewControllers().first()) : nullptr;
        if (lock && !lock->canGoBack())
            return true;
    }
    return false;
}

template <typename Root> ViewController* makeRoot()
{
    return new Root;
}

// The root screen of each stack, in the order of AppDelegate::Stack.
constexpr std::array<ViewController* (*)(), 9> kStackRoots = {
    &makeRoot<HomeViewController>,
    &makeRoot<DrivingRecordViewController>,
    &makeRoot<FenceWarningViewController>,
    &makeRoot<SOSMessageController>,
    &makeRoot<MessageViewController>,
    &makeRoot<NoticeListViewController>,
    &makeRoot<SettingController>,
    &makeRoot<UserInformationViewController>,
    &makeRoot<LoginViewController>,
};

bool isOn(const QString& setting)
{
    const QString value = setting.trimmed().toLower();
    return value == QLatin1String("1") || value == QLatin1String("yes") || value == QLatin1String("true");
}

} // namespace

AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent)
    , m_stateTracker({ [this] { applicationDidEnterBackground(); }, [this] { applicationWillEnterForeground(); },
          [this] { applicationDidBecomeActive(); }, [this] { applicationWillResignActive(); } })
{
    s_globalDelegate = this;
    setCurrent(this);
}

AppDelegate::~AppDelegate()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

AppDelegate* AppDelegate::globalDelegate()
{
    return s_globalDelegate;
}

bool AppDelegate::didFinishLaunchingWithOptions(const QVariantMap& launchOptions)
{
    prepareFirstFrame();
    m_window = std::make_unique<Window>();
    m_window->installEventFilter(this);
    m_stateTracker.follow(m_window.get());
    m_pushRouter = std::make_unique<PushRouter>(m_window.get(), m_stateTracker, *this);
    m_storePresenter = std::make_unique<StorePresenter>();
    connect(SessionService::sharedInstance(), &SessionService::loggedOut, this, [this] {
        deallocNav();
        showController(1);
    });

    AnalyticsClient* analytics = AnalyticsClient::sharedInstance();
    analytics->startWithAppkey(BuiltInSettings::value(BuiltInSettings::AnalyticsKey), 1, QStringLiteral("morva"));
    analytics->setEncryptEnabled(true);
    analytics->setUpdateUrl(BuiltInSettings::value(BuiltInSettings::AnalyticsUpdateUrl));

    CheckVersion::sharedInstance()->checkVersion_NoTip();
    DataBaseTool::initDatabase();
    ApiTransport::setSessionCookie(QByteArray());

    NotificationCenter::sharedInstance()->observe(
        NotificationNames::sessionOut, this, [this](const QVariant&) { zuvoNetWorkApiSessionOut(); });
    registerSilentLogin();

    UserDefaults::sharedInstance()->remove(StorageKeys::buttonSelected);
    UserDefaults::sharedInstance()->synchronize();

    // The map manager, reachability and the push channel start once the first frame is out (see
    // eventFilter): no screen needs them earlier.
    m_launchOptions = launchOptions;
    chooseRoot();
    return true;
}

// What the first frame will need is made ready on worker threads while the launch runs: the font
// list, the first screen's picture and, on the way to the splash, the stored password its login
// needs.
void AppDelegate::prepareFirstFrame()
{
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
    if (!UserDefaults::sharedInstance()->boolValue(StorageKeys::tracker)) {
        LeadViewController::prepareFirstPicture();
        return;
    }
    SessionService* session = SessionService::sharedInstance();
    session->prefetchStoredCredentials();
    if (session->hasStoredCredentials())
        LaunchViewController::preparePicture();
}

// The map platform takes its service addresses from the built-in settings. A refused key leaves
// the map without its services' key; the program goes on without it.
void AppDelegate::startMapManager()
{
    m_mapManager = MapManager::sharedInstance();
    MapSettings settings;
    settings.tileUrl = BuiltInSettings::value(BuiltInSettings::MapTileUrl);
    settings.tilesOff = isOn(BuiltInSettings::value(BuiltInSettings::MapTilesOff));
    settings.geocodingUrl = BuiltInSettings::value(BuiltInSettings::GeocodingUrl);
    settings.routingUrl = BuiltInSettings::value(BuiltInSettings::RoutingUrl);
    settings.panoramaUrl = BuiltInSettings::value(BuiltInSettings::PanoramaUrl);
    m_mapManager->setSettings(settings);
    if (!m_mapManager->start(BuiltInSettings::value(BuiltInSettings::MapKey)))
        qWarning().noquote() << QStringLiteral("manager start failed!");
}

void AppDelegate::chooseRoot()
{
    UserDefaults* defaults = UserDefaults::sharedInstance();
    if (!defaults->boolValue(StorageKeys::tracker)) {
        m_window->setRootViewController(new LeadViewController);
        m_window->makeKeyAndVisible();
        return;
    }
    if (!SessionService::sharedInstance()->hasStoredCredentials()) {
        showController(1);
        return;
    }
    m_window->setRootViewController(new LaunchViewController);
    m_window->makeKeyAndVisible();
}

// A 405 text lookup logs in again with the stored credentials. The splash is not kept: its login's
// handlers use only the shared objects and the delegate.
void AppDelegate::registerSilentLogin()
{
    MsgWithCodeBase::setSessionExpiredHook(
        [](std::function<void()> done) { LaunchViewController::login(std::move(done)); });
}

void AppDelegate::startAfterFirstFrame(const QVariantMap& launchOptions)
{
    startMapManager();
    Reachability::sharedInstance()->start();
    m_pushRouter->start(BuiltInSettings::value(BuiltInSettings::PushSocket), launchOptions);
}

void AppDelegate::showController(int index)
{
    if (index == 0) {
        forgetScreensOfAnotherAccount();
        m_window->setRootViewController(drawerViewController());
    }
    else if (index == 1)
        m_window->setRootViewController(LoginNavViewController());
    m_window->makeKeyAndVisible();
    if (index == 0 && QXLockVC::hasPwd() && !UserDefaults::sharedInstance()->boolValue(StorageKeys::showOrNot))
        presentGestureLock();
}

// Never a second lock over one that is already up (a return to the foreground right after a login);
// the lock goes over anything else presented on the container.
void AppDelegate::presentGestureLock()
{
    DrawerController* container = drawerViewController();
    if (isGestureLockPresented(container))
        return;
    QXLockVC::showVerifyLockVCInVC(
        container, {}, [](QXLockVC* lock, const QString&) { lock->dismiss(kLockDismissDelay); });
}

DrawerController* AppDelegate::drawerViewController()
{
    if (m_drawerViewController)
        return m_drawerViewController;
    m_drawerViewController = new DrawerController(HomeNavViewController(), leftDrawerViewController(), this);
    m_drawerViewController->setBackgroundImageNamed(QStringLiteral("背景"));
    m_drawerViewController->setShadowColor(Qt::white);
    m_drawerViewController->setShadowOffset(QPointF(0, 0));
    m_drawerViewController->setShadowOpacity(0.6);
    m_drawerViewController->setShadowRadius(12);
    m_drawerViewController->setShowsShadow(true);
    return m_drawerViewController;
}

LeftMenuViewController* AppDelegate::leftDrawerViewController()
{
    if (!m_leftDrawerViewController)
        m_leftDrawerViewController = new LeftMenuViewController(this);
    return m_leftDrawerViewController;
}

NavigationController* AppDelegate::stack(Stack which)
{
    static_assert(kStackRoots.size() == std::size_t(Stack::Count));
    QPointer<NavigationController>& slot = m_stacks[std::size_t(which)];
    if (!slot)
        slot = new NavigationController(kStackRoots[std::size_t(which)](), this);
    return slot;
}

NavigationController* AppDelegate::sectionStack(Section section)
{
    return stack(Stack(section));
}

void AppDelegate::showSection(Section section)
{
    drawerViewController()->setContentViewController(sectionStack(section), true);
    toggleRightDrawerges(this, true);
}

void AppDelegate::showVehicleDetail(
    NavigationController* stack, const CarLocationData& location, const std::optional<QString>& address)
{
    CarDetailInformationController::push(stack, location, address);
}

void AppDelegate::toggleLeftDrawer(QObject* sender, bool animated)
{
    Q_UNUSED(sender)
    Q_UNUSED(animated)
    drawerViewController()->openLeftView(true);
}

void AppDelegate::toggleRightDrawerges(QObject* sender, bool animated)
{
    Q_UNUSED(sender)
    Q_UNUSED(animated)
    drawerViewController()->closeLeftView(true);
}

void AppDelegate::deallocNav()
{
    releaseLater(m_drawerViewController);
    releaseLater(m_leftDrawerViewController);
    for (QPointer<NavigationController>& slot : m_stacks)
        releaseLater(slot);
}

// The side menu and the other stacks stay; the next showController(0) builds a new container
// around a new home stack.
void AppDelegate::zuvoNetWorkApiSessionOut()
{
    if (m_doReLoginAction)
        return;
    m_doReLoginAction = true;
    releaseLater(m_stacks[std::size_t(Stack::Home)]);
    releaseLater(m_drawerViewController);
    showController(1);
    Scheduler::sharedInstance()->after(kReLoginGuardSeconds, this, [this] { changeDoLoginStatus(); });
}

// What an expiry keeps (the side menu and the stacks but home) shows the account whose session it
// was; another account logging in after the expiry starts from screens of its own.
void AppDelegate::forgetScreensOfAnotherAccount()
{
    const QString userId = TSystemConfig::sharedInstance()->userId().value_or(QString());
    if (userId != m_screensUserId) {
        releaseLater(m_drawerViewController);
        releaseLater(m_leftDrawerViewController);
        for (int which = 0; which < int(Stack::Login); ++which)
            releaseLater(m_stacks[std::size_t(which)]);
    }
    m_screensUserId = userId;
}

void AppDelegate::changeDoLoginStatus()
{
    m_doReLoginAction = false;
}

void AppDelegate::applicationDidEnterBackground()
{
    m_stateTracker.setState(ApplicationState::Background);
    PushClient::sharedInstance()->resetBadge();
    PushRouter::setHandleNoti(true);
}

// The lock is asked for only over the container; with the login stack as the root there is no
// session to protect.
void AppDelegate::applicationWillEnterForeground()
{
    m_stateTracker.setState(ApplicationState::Inactive);
    if (QXLockVC::hasPwd() && m_drawerViewController && m_window->rootViewController() == m_drawerViewController)
        presentGestureLock();
    PushRouter::setHandleNoti(false);
}

void AppDelegate::applicationDidBecomeActive()
{
    m_stateTracker.setState(ApplicationState::Active);
    PushRouter::setHandleNoti(true);
}

void AppDelegate::applicationWillResignActive()
{
    m_stateTracker.setState(ApplicationState::Inactive);
}

bool AppDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get() && event->type() == QEvent::UpdateRequest && !m_startedAfterFirstFrame) {
        // Runs once the first frame has been drawn and flushed by this request.
        m_startedAfterFirstFrame = true;
        Scheduler::sharedInstance()->post([this] { startAfterFirstFrame(m_launchOptions); }, this);
    }
    return QObject::eventFilter(watched, event);
}
