#pragma once
// The home screen of the current vehicle, root of the home stack: polls the device's state every
// 5 s while shown and draws it (a car from above, or another vehicle with its armed badge), sends
// the quick commands, opens the vehicle screens, and covers the window with the no-device panel
// while the account has no device.

#include "app/FCBaseController.h"
#include "net/Models.h"
#include "platform/LocationService.h"
#include "platform/ui/ImageButton.h"
#include "vehicle/CarView.h"
#include "vehicle/ElecView.h"
#include "vehicle/NoDeviceView.h"
#include "widgets/MyPopBox.h"

#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>

#include <memory>
#include <optional>

class QAbstractButton;
class RepeatingTimer;

class HomeViewController : public FCBaseController, public NoDeviceViewDelegate, public LocationServiceDelegate
{
    Q_OBJECT
public:
    enum class SwipeDirection { Right, Left };

    static constexpr double kPollSeconds = 5.0;
    static constexpr double kMarqueeSeconds = 14.0;
    static constexpr int kCarViewTag = 11;
    static constexpr int kElecViewTag = 22;
    static constexpr int kLockTag = 1000;
    static constexpr int kUnlockTag = 1001;
    static constexpr int kOpenTrunkTag = 1002;
    static constexpr int kCloseTrunkTag = 1003;
    static constexpr int kFindTag = 1004;

    explicit HomeViewController(QObject* parent = nullptr);
    ~HomeViewController() override;

    // The state drawn last.
    const std::optional<CarStateData>& carState() const { return m_carState; }

    // The poll.
    void startTimer();
    void requestCarStasus();
    void requestElecStatus();

    // The drawings, on carState().
    void chengeCarStart();
    void changeElecStart();
    void initCarstate();

    // The marquee of the status text and the engine fan.
    void titileAnimation(double seconds);
    bool isAnimation() const { return m_isAnimation; }
    void startRotating();
    void stopRotating();

    void receiveOBDStatusChange(const QVariant& object);

    // Quick commands.
    void controlClick(QAbstractButton* button);
    void sendDictate(const QString& type, const QString& value);
    void sendCode(const QString& code, const QString& parameter);
    void inputPassword();

    // Menu, navigation and the no-device panel.
    void clickMenuButton(QAbstractButton* button);
    void handleSwipes(SwipeDirection direction);
    void startClick();
    void pushToAddCarController();
    void addDevice() override;
    void loginOut() override;
    void confirmExit();
    void exitClick();

    void didUpdateUserLocation(const QGeoPositionInfo& location) override;
    void didFailToLocateUserWithError(const QString& error) override;

    // The views, for the drawing's readers.
    QWidget* topbgView() const { return m_topbgView; }
    QLabel* statusTitle() const { return m_title; }
    QLabel* stateLabel() const { return m_stateLabel; }
    CarView* carView() const { return m_carView; }
    ElecView* elecView() const { return m_elecView; }
    QLabel* panel() const { return m_panel; }
    ImageButton* openTrunk() const { return m_openTrunk; }
    ImageButton* closeTrunk() const { return m_closeTrunk; }
    QLabel* start() const { return m_start; }
    ImageButton* menuButton(int tag) const;
    ImageButton* button6() const { return menuButton(6); }
    NoDeviceView* addDeviceView() const { return m_addDeviceView; }
    MyPopBox* box() const { return m_box; }
    LocationService* locService() const { return m_locService; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void rightItemClick(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeTimer();
    void initTopUI();
    void initMenuUI();
    void initCarUI();
    void initWithElecVehicle();
    void initPanel();
    void removeSubViewFormHome();
    void layoutVehicle();
    void addBackgroundImage();
    void showNoDeviceView();
    void removeNoDeviceView();
    void updateButton6();
    void showCarLogo();
    void push(ViewController* screen);
    void pushCommandList();

    void showOnlineState(bool online);
    void showPollFailure(const QString& text);
    void showStatusStrip();
    void showFailureStatus(const QString& text);
    // The drawing's text: measured, and run as a marquee when it is wider than the strip.
    void showStatusText(const QString& text);
    // A text that never starts a marquee.
    void placeStatusText(const QString& text);
    void stopMarquee();

    void sendWaitingCommand();
    QString relayParameter() const;
    void beginCommand();
    void endCommand(bool succeeded, const QString& text);
    void carCommandSucceeded(const QString& type, const QString& value);
    void elecCommandSucceeded(const QString& code, const QString& parameter, const QString& answer);
    void sessionExpired();

    std::optional<CarStateData> m_carState;
    std::shared_ptr<RepeatingTimer> m_time;
    QPointer<LocationService> m_locService;
    QPointer<QWidget> m_topbgView;
    QPointer<QLabel> m_title;
    QPointer<QLabel> m_stateLabel;
    bool m_isAnimation = true;
    QRect m_sframe;
    QPointer<QPropertyAnimation> m_marquee;
    QPointer<CarView> m_carView;
    QPointer<ElecView> m_elecView;
    QPointer<QLabel> m_panel;
    QPointer<ImageButton> m_openTrunk;
    QPointer<ImageButton> m_closeTrunk;
    QPointer<QLabel> m_start;
    QPointer<NoDeviceView> m_addDeviceView;
    std::optional<QString> m_fortified;
    std::optional<QString> m_trunk;
    QList<QPointer<ImageButton>> m_menuButtons;
    QPointer<MyPopBox> m_box;
    bool m_isOpen = false;
    bool m_isLock = false;
    int m_sort = 0;
    int m_commandsUnderway = 0;
    QPoint m_swipeStart;
};
