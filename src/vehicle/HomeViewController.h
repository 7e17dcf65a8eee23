#pragma once
// The home screen of the current vehicle, root of the home stack. It wires the state poller to the
// vehicle picture and the status strip, the command panel to the command rules and the server, and
// the menu, the logo and the no-device panel to the screens they open.

#include "net/ApiFailure.h"
#include "platform/LocationService.h"
#include "screenbase/FCBaseController.h"
#include "vehicle/MenuColumn.h"
#include "vehicle/NoDeviceView.h"
#include "vehicle/QuickCommandRules.h"
#include "vehicle/VehicleStatePoller.h"

#include <QPointer>

#include <optional>

class CarView;
class CommandPanel;
class ElecView;
class HomeLogo;
class OnlineStateLabel;
class StatusStrip;
struct CommandEffect;

class HomeViewController : public FCBaseController, public NoDeviceViewDelegate, public LocationServiceDelegate
{
    Q_OBJECT
public:
    // The status poll's interval.
    static constexpr double kPollSeconds = VehicleStatePoller::kPollSeconds;

    explicit HomeViewController(QObject* parent = nullptr);
    ~HomeViewController() override;

    // A tap on the panel, the menu or the logo; without a device each opens the add-device screen.
    void controlClick(QuickCommand command);
    void clickMenuButton(HomeMenuItem item);
    void startClick();

    void addDevice() override;
    void loginOut() override;

    void didUpdateUserLocation(const QGeoPositionInfo& location) override;
    void didFailToLocateUserWithError(const QString& error) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void rightItemClick(QObject* sender) override;

private:
    // The drawings of the current state, by the vehicle's kind.
    void chengeCarStart();
    void changeElecStart();
    void drawPollFailure(const ApiFailure& failure);

    void handleSwipes();
    void sendDictate(const QString& type, const QString& value);
    void sendCode(const QString& code, const QString& parameter);
    void pushToAddCarController();
    void confirmExit();
    void exitClick();

    void initMenuUI();
    void initCarUI();
    void layoutVehicle();
    void addBackgroundImage();
    void showNoDeviceView();
    void removeNoDeviceView();
    void push(ViewController* screen);
    void pushCommandList();

    void inputPassword(const QString& title, ProtectedCommand waiting);
    void send(const CommandOrder& order);
    void endCommand(bool succeeded, const QString& text);
    void applyEffect(const CommandEffect& effect);

    VehicleStatePoller* m_poller = nullptr;
    QPointer<LocationService> m_locService;
    QPointer<StatusStrip> m_strip;
    QPointer<OnlineStateLabel> m_stateLabel;
    QList<QPointer<MenuColumn>> m_menuColumns;
    QPointer<CarView> m_carView;
    QPointer<ElecView> m_elecView;
    QPointer<CommandPanel> m_panel;
    QPointer<HomeLogo> m_start;
    QPointer<NoDeviceView> m_addDeviceView;
    std::optional<QString> m_fortified;
    std::optional<QString> m_trunk;
    QByteArray m_shownBackground;
};
