#pragma once
// The application delegate: starts the program, switches the window's root between the login stack
// and the side-menu container, builds the container and its navigation stacks on first use, answers
// an expired session and hands push alerts to its router. Screens reach it through the AppNavigator
// interface.

#include "app/ApplicationStateTracker.h"
#include "app/PushRouter.h"
#include "screenbase/AppNavigator.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <array>
#include <memory>

class DrawerController;
class LeftMenuViewController;
class MapManager;
class NavigationController;
class StorePresenter;
class ViewController;
class Window;

class AppDelegate : public QObject, public AppNavigator
{
    Q_OBJECT
public:
    using ApplicationState = ApplicationStateTracker::State;
    using BackgroundFetchResult = PushRouter::BackgroundFetchResult;
    using FetchCompletionHandler = PushRouter::FetchCompletionHandler;

    // The delegate registers itself as the process's delegate.
    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    static AppDelegate* globalDelegate();

    bool didFinishLaunchingWithOptions(const QVariantMap& launchOptions);

    Window* window() const { return m_window.get(); }
    MapManager* mapManager() const { return m_mapManager; }
    // 0: the side-menu container; 1: the login stack; any other index keeps the root.
    void showController(int index);

    DrawerController* drawerViewController();
    LeftMenuViewController* leftDrawerViewController();
    NavigationController* HomeNavViewController() { return stack(Stack::Home); }
    NavigationController* RecordNavViewController() { return stack(Stack::DrivingRecord); }
    NavigationController* FenceNavViewController() { return stack(Stack::Fence); }
    NavigationController* SOSNavViewController() { return stack(Stack::Alerts); }
    NavigationController* MessageNavViewController() { return stack(Stack::Messages); }
    NavigationController* NoticeNavViewController() { return stack(Stack::Commands); }
    NavigationController* AboutNavViewController() { return stack(Stack::Settings); }
    NavigationController* UserNavViewController() { return stack(Stack::Account); }
    NavigationController* LoginNavViewController() { return stack(Stack::Login); }

    // Opens the side menu; closes it. Both arguments are ignored.
    void toggleLeftDrawer(QObject* sender, bool animated);
    void toggleRightDrawerges(QObject* sender, bool animated);
    // Releases the container, the side menu and every stack; the next use builds them anew.
    void deallocNav();

    // AppNavigator
    void showContainer() override { showController(0); }
    void showLogin() override { showController(1); }
    void openSideMenu() override { toggleLeftDrawer(this, true); }
    NavigationController* sectionStack(Section section) override;
    void showSection(Section section) override;
    void showVehicleDetail(
        NavigationController* stack, const CarLocationData& location, const std::optional<QString>& address) override;

    void zuvoNetWorkApiSessionOut();
    void changeDoLoginStatus();
    bool doReLoginAction() const { return m_doReLoginAction; }

    // The alert: vibration, then the alert sound.
    void AudioServices() { PushRouter::playAlert(); }

    void didReceiveRemoteNotification(const QVariantMap& payload, const FetchCompletionHandler& completionHandler)
    {
        m_pushRouter->route(payload, completionHandler);
    }
    void didReceiveRemoteNotification(const QVariantMap& payload) { m_pushRouter->route(payload); }

    ApplicationState applicationState() const { return m_stateTracker.state(); }
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void applicationDidBecomeActive();
    void applicationWillResignActive();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The navigation stacks: the side menu's sections in their order, then the login stack.
    enum class Stack { Home, DrivingRecord, Fence, Alerts, Messages, Commands, Settings, Account, Login, Count };
    static_assert(int(Stack::Account) == int(Section::Account), "a section's stack has the section's index");

    // The stack, built with a fresh root on first use.
    NavigationController* stack(Stack which);
    void prepareFirstFrame();
    void chooseRoot();
    void registerSilentLogin();
    // What the first frame does not need waits until the window has drawn.
    void startAfterFirstFrame(const QVariantMap& launchOptions);
    void startMapManager();
    void presentGestureLock();
    void forgetScreensOfAnotherAccount();

    std::unique_ptr<Window> m_window;
    // Declared after the window: it stops following the window before the window goes.
    ApplicationStateTracker m_stateTracker;
    MapManager* m_mapManager = nullptr;
    // Declared after the window and the tracker that it refers to.
    std::unique_ptr<PushRouter> m_pushRouter;
    std::unique_ptr<StorePresenter> m_storePresenter;
    QPointer<DrawerController> m_drawerViewController;
    QPointer<LeftMenuViewController> m_leftDrawerViewController;
    std::array<QPointer<NavigationController>, std::size_t(Stack::Count)> m_stacks;
    bool m_doReLoginAction = false;
    // The account whose session the kept screens belong to.
    QString m_screensUserId;
    QVariantMap m_launchOptions;
    bool m_startedAfterFirstFrame = false;
};
