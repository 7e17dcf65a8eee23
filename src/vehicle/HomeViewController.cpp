/*
 * Drives the home screen from two directions: the poller's state is turned into pictures and
 * drawn, and taps are turned into commands or new screens. The long-lived views are made once in
 * viewDidLoad, while the vehicle picture, panel and logo are rebuilt on each appearance, because
 * the vehicle and its kind may have changed in between. isCar decides which picture is built, how
 * the state is drawn and where command settings are read, so viewWillAppear sets it before
 * building. A command's reply updates the drawing at once, without waiting for the next poll.
 */
#include "vehicle/HomeViewController.h"

#include "account/BackgroundImages.h"
#include "account/ChooseBackgroundController.h"
#include "alerts/MessageViewController.h"
#include "alerts/SOSMessageController.h"
#include "commands/CommandRules.h"
#include "commands/InstructionViewController.h"
#include "devices/AddDeviceViewController.h"
#include "devices/TotalCarListController.h"
#include "net/ApiRequest.h"
#include "net/FailureText.h"
#include "platform/CoordinateConverter.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "screenbase/AppNavigator.h"
#include "store/CarListManager.h"
#include "store/SessionService.h"
#include "store/SettingService.h"
#include "store/StorageKeys.h"
#include "store/TSystemConfig.h"
#include "vehicle/CarSettingFenceController.h"
#include "vehicle/CarTrackLineController.h"
#include "vehicle/CarView.h"
#include "vehicle/CommandAnswer.h"
#include "vehicle/CommandPanel.h"
#include "vehicle/DrivingRecordViewController.h"
#include "vehicle/ElecView.h"
#include "vehicle/HomeLogo.h"
#include "vehicle/OnlineStateLabel.h"
#include "vehicle/StateValues.h"
#include "vehicle/StatusStrip.h"
#include "vehicle/SwipeRecognizer.h"
#include "vehicle/TrackListViewController.h"
#include "vehicle/VehicleDrawing.h"
#include "vehicle/VehicleStatePoller.h"
#include "widgets/ColorExtras.h"
#include "widgets/JRHUDManager.h"
#include "widgets/PasswordPrompt.h"
#include "widgets/PopOperationView.h"
#include "widgets/Theme.h"

namespace {

QString currentImei()
{
    return CarListManager::sharedInstance()->currentImei();
}

bool isCar()
{
    return CarListManager::sharedInstance()->isCar();
}

QSizeF screenSize()
{
    return DeviceEnv::sharedInstance()->mainScreenSize();
}

// The car picture's content shrinks on small screens, never grows.
QSizeF carContentScale()
{
    const QSizeF screen = screenSize();
    // The divisor b turns a 1080 x 1920 design into points for the screen's class. A 375 x 667
    // screen gives 3, so the design is 360 x 640 and both factors stop at 1. A 320 x 568 screen
    // gives 2.5, so the design is 432 x 768 and both factors are about 0.74. A 320 x 480 screen
    // gives 2 and factors of about 0.59 and 0.5.
    const double b = screen.width() > 320 ? 3 : (screen.height() > 480 ? 2.5 : 2);
    return QSizeF(qMin(1.0, screen.width() / (1080 / b)), qMin(1.0, screen.height() / (1920 / b)));
}

} // namespace

HomeViewController::HomeViewController(QObject* parent)
    : FCBaseController(parent)
{
}

HomeViewController::~HomeViewController()
{
    // The service may outlive this destructor's body, so it must not keep a delegate that is being
    // destroyed. The no-device panel lives in the window's overlay and not in this screen's view,
    // so it has to be removed by hand.
    if (m_locService)
        m_locService->setDelegate(nullptr);
    removeNoDeviceView();
}

void HomeViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    // Nothing waits for this refresh: controlClick reads the car settings from SettingService at
    // the moment of the tap.
    SettingService::sharedInstance()->refreshSettingSuccess(this, {}, {});
    m_locService = new LocationService(this);
    m_locService->startUserLocationService();
    addSideMenuNavigationItem();
    addNavigationRightItemWithTitle(L(QStringLiteral("Switch")));
    connect(new SwipeRecognizer(view()), &SwipeRecognizer::swipedRight, this, &HomeViewController::handleSwipes);
    setTitle(L(QStringLiteral("Home")));
    setGreyBackground();
    m_strip = new StatusStrip(qRound(screenSize().width()), view());
    initMenuUI();
    m_poller = new VehicleStatePoller(this);
    connect(m_poller, &VehicleStatePoller::stateChanged, this, [this](VehicleStatePoller::Change change) {
        // A car is redrawn in full on every change. For the other kind the strip is brought up
        // only by a poll, since changeElecStart leaves the strip's visibility alone.
        if (isCar()) {
            chengeCarStart();
            return;
        }
        if (change == VehicleStatePoller::Change::Poll)
            m_strip->show();
        changeElecStart();
    });
    connect(m_poller, &VehicleStatePoller::pollFailed, this, &HomeViewController::drawPollFailure);
    // Without a vehicle there is nothing to poll; viewWillAppear resumes the poller once there is
    // one.
    if (!currentImei().isEmpty())
        m_poller->start();
}

void HomeViewController::viewWillAppear(bool animated)
{
    FCBaseController::viewWillAppear(animated);
    // The early return leaves the poller, the location delegate and the vehicle views untouched,
    // so the code below may count on a current vehicle number.
    if (currentImei().isEmpty()) {
        showNoDeviceView();
        return;
    }
    removeNoDeviceView();
    UserDefaults* defaults = UserDefaults::sharedInstance();
    // These two copies serve the vehicles that are not cars; for cars controlClick asks
    // SettingService instead. They are read again on each appearance, so a change made on another
    // screen counts from the next return.
    m_fortified = defaults->text(StorageKeys::fortified);
    m_trunk = defaults->text(StorageKeys::trunk);
    m_locService->setDelegate(this);
    m_poller->resume();
    addBackgroundImage();
    const std::optional<CarData> car = CarListManager::sharedInstance()->currentCar();
    // Only the icon "mtc" makes the vehicle something other than a car; a missing vehicle record
    // or any other icon counts as a car. This must come before initCarUI and setCar, which both
    // depend on the kind.
    CarListManager::sharedInstance()->setIsCar(!car || car->vehicleIcon != QStringLiteral("mtc"));
    initCarUI();
    for (MenuColumn* column : std::as_const(m_menuColumns))
        column->setCar(isCar());
}

void HomeViewController::viewWillDisappear(bool animated)
{
    FCBaseController::viewWillDisappear(animated);
    m_locService->setDelegate(nullptr);
    m_poller->pause();
    // Leaving the screen ends a running marquee.
    m_strip->stopMarquee();
    // The panel belongs to this appearance only: a new root or new container content takes it away.
    removeNoDeviceView();
}

void HomeViewController::viewDidLayoutSubviews()
{
    FCBaseController::viewDidLayoutSubviews();
    layoutVehicle();
}

// --- Views ---

void HomeViewController::initMenuUI()
{
    const QSizeF screen = screenSize();
    m_stateLabel = new OnlineStateLabel(view());
    m_stateLabel->setGeometry(
        qRound(screen.width() / 2 - 40), StatusStrip::kHeight + qRound(0.02 * screen.height()), 80, 30);
    m_stateLabel->setOnline(false);

    // Sizes follow the screen's height. On a 375 x 667 screen a button is 53 x 80, the columns
    // begin 40 below the strip, and the right one starts at x = 375 - 53 = 322, flush with the
    // edge.
    const QSize buttonSize(qRound(0.08 * screen.height()), qRound(0.12 * screen.height()));
    const int top = StatusStrip::kHeight + qRound(0.06 * screen.height());
    auto* left = new MenuColumn(
        { HomeMenuItem::DrivingRecord, HomeMenuItem::Fence, HomeMenuItem::Alerts }, buttonSize, view());
    left->move(0, top);
    auto* right = new MenuColumn(
        { HomeMenuItem::Messages, HomeMenuItem::TrackList, HomeMenuItem::TrackLineOrCommands }, buttonSize, view());
    right->move(qRound(screen.width()) - buttonSize.width(), top);
    for (MenuColumn* column : { left, right }) {
        connect(column, &MenuColumn::itemTapped, this, &HomeViewController::clickMenuButton);
        m_menuColumns.append(column);
    }
}

// One vehicle picture, one panel and one logo per appearance, for the kind of that moment.
void HomeViewController::initCarUI()
{
    // Deleting clears the QPointers, so afterwards exactly one of m_carView and m_elecView is set.
    // The drawing and layout code relies on this when it tests them for null instead of asking for
    // the kind.
    delete m_carView;
    delete m_elecView;
    delete m_panel;
    delete m_start;
    const bool car = isCar();
    if (car) {
        m_carView = new CarView(carContentScale(), view());
        m_carView->show();
    } else {
        m_elecView = new ElecView(view());
        // Hidden until a poll or a command's effect says whether the device is armed.
        m_elecView->icon()->hide();
        m_elecView->show();
    }
    m_panel = new CommandPanel(car, view());
    connect(m_panel, &CommandPanel::commandTapped, this, &HomeViewController::controlClick);
    m_panel->show();
    m_start = new HomeLogo(view());
    connect(m_start, &HomeLogo::tapped, this, &HomeViewController::startClick);
    m_start->show();
    // The new views have no position yet, and nothing here makes viewDidLayoutSubviews run again,
    // so they are placed directly.
    layoutVehicle();
}

// Places the picture, the panel and the logo in the screen's view.
void HomeViewController::layoutVehicle()
{
    const QSizeF screen = screenSize();
    const int centreX = view()->width() / 2;
    if (m_carView) {
        // White "Online" on the white roof is unreadable: on a short screen the car goes down as far
        // as it takes for the roof to begin below the text.
        const QRect label = m_stateLabel->geometry();
        // Takes the text as vertically centred in the label. With a label at y = 100, 30 high, and
        // a font 16 high, the text ends at 100 + 46 / 2 = 123. If the roof begins 40 below the
        // picture's top, the picture must start at 83 or lower; the strip's height plus 10 is the
        // least in any case.
        const int textBottom = label.y() + (label.height() + m_stateLabel->fontMetrics().height()) / 2;
        const int top = qMax(StatusStrip::kHeight + 10, textBottom - m_carView->roofTop());
        m_carView->setGeometry(qRound((screen.width() - CarView::kWidth * carContentScale().width()) / 2), top,
            CarView::kWidth, qRound(screen.height() / 2));
    }
    if (m_elecView) {
        // A square of 55 percent of the screen's width, centred 35 above the middle of the view:
        // 206 on a screen 375 wide.
        const int side = qRound(0.55 * screen.width());
        m_elecView->setGeometry(centreX - side / 2, view()->height() / 2 - 35 - side / 2, side, side);
    }
    // The panel and the logo share this centre, 154 above the screen's bottom. The logo is raised
    // so that it lies over the panel and receives its own taps.
    const QPoint panelCentre(centreX, qRound(screen.height() - 154));
    if (m_panel)
        m_panel->move(panelCentre - QPoint(CommandPanel::kWidth / 2, CommandPanel::kHeight / 2));
    if (m_start) {
        m_start->move(panelCentre - QPoint(HomeLogo::kSide / 2, HomeLogo::kSide / 2));
        m_start->raise();
    }
    // The vehicle views are newer than the label after each initCarUI and would otherwise cover
    // it.
    if (m_stateLabel)
        m_stateLabel->raise();
}

// The picture stored under "backgroundimage", or a gray one that is then stored. A picture that is
// already shown is not made again.
void HomeViewController::addBackgroundImage()
{
    // The stored bytes themselves serve as the key for what is shown, so an unchanged background
    // costs a comparison and no decoding.
    const std::optional<QByteArray> stored = BackgroundImages::stored();
    if (stored && *stored == m_shownBackground)
        return;
    QPixmap picture;
    // Stored as PNG: naming the format spares probing every image plugin (others still load).
    if (stored && picture.loadFromData(*stored, "PNG")) {
        setBackgroundImage(picture);
        m_shownBackground = *stored;
        return;
    }
    // Reached when nothing is stored or the bytes cannot be decoded. Storing the gray picture and
    // remembering the same bytes lets the next appearance take the early return.
    picture = ColorExtras::getImageWithColor(Theme::gray);
    setBackgroundImage(picture);
    const QByteArray png = BackgroundImages::pngData(picture.toImage());
    BackgroundImages::store(png);
    m_shownBackground = png;
}

void HomeViewController::showNoDeviceView()
{
    // A panel that is already up is kept, so repeated appearances do not stack a second one.
    if (m_addDeviceView)
        return;
    Window* window = Window::keyWindow();
    if (!window)
        return;
    m_addDeviceView = new NoDeviceView(window->overlayLayer());
    m_addDeviceView->setGeometry(window->rect());
    m_addDeviceView->setDelegate(this);
    m_addDeviceView->show();
    m_addDeviceView->raise();
}

void HomeViewController::removeNoDeviceView()
{
    if (!m_addDeviceView)
        return;
    // This can run inside a call from the panel itself, by way of addDevice, so the panel is
    // hidden now and deleted later. The pointer is cleared at once, which lets showNoDeviceView
    // build a new panel before the old one is gone.
    m_addDeviceView->setDelegate(nullptr);
    m_addDeviceView->hide();
    m_addDeviceView->deleteLater();
    m_addDeviceView = nullptr;
}

// --- Drawing ---

void HomeViewController::chengeCarStart()
{
    const CarPicture picture = VehicleDrawing::car(m_poller->currentState());
    if (m_carView)
        m_carView->showPicture(picture);
    if (m_panel)
        m_panel->showTrunkClosed(picture.trunkClosed);
    m_stateLabel->setOnline(picture.online);
    // The address is looked up again with each drawing, so the logo follows the current vehicle.
    // Without a vehicle or an address it is empty, which leaves the placeholder.
    if (m_start) {
        const std::optional<CarData> car = CarListManager::sharedInstance()->currentCar();
        m_start->showPicture(car ? car->url.value_or(QString()) : QString());
    }
    m_strip->showText(picture.statusText);
}

// The text is not measured and no marquee starts; the strip's visibility is the caller's.
void HomeViewController::changeElecStart()
{
    const ElecPicture picture = VehicleDrawing::elec(m_poller->currentState());
    m_stateLabel->setOnline(picture.online);
    // An unset value means that the state says nothing about it: the icon, the power button and
    // the text then keep what was drawn before.
    if (picture.armed && m_elecView)
        m_elecView->icon()->setVisible(*picture.armed);
    if (picture.powerCut && m_panel)
        m_panel->showPowerCut(*picture.powerCut);
    if (picture.statusText)
        m_strip->placeText(*picture.statusText);
}

// The failure text goes to an indicator that is already up; the strip shows it only for a device
// that the carried state says is online.
void HomeViewController::drawPollFailure(const ApiFailure& failure)
{
    JRHUDManager::sharedInstance()->failed(FailureText::shown(failure));
    // The state is redrawn first, since both drawings write their own text to the strip; the text
    // placed below must come last to remain. Without any state yet the device counts as offline.
    if (isCar())
        chengeCarStart();
    else
        changeElecStart();
    m_strip->show();
    const std::optional<CarStateData>& state = m_poller->currentState();
    const bool online = state && StateValues::isOne(state->onlineStatus);
    m_strip->placeText(online ? failure.message() : VehicleDrawing::offlineText());
}

// --- Phone position ---

void HomeViewController::didUpdateUserLocation(const QGeoPositionInfo& location)
{
    // One fix is enough, and the service is started only in viewDidLoad. The position is converted
    // from GPS before it is stored, so that readers such as FindCarViewController can pass it
    // straight to the map.
    m_locService->stopUserLocationService();
    CarListManager::sharedInstance()->setLocationCoor(
        CoordinateConverter::convert(location.coordinate(), CoordinateConverter::Gps));
}

void HomeViewController::didFailToLocateUserWithError(const QString& error)
{
    qInfo("location error: %s", qPrintable(error));
}

// --- Quick commands ---

void HomeViewController::controlClick(QuickCommand command)
{
    if (currentImei().isEmpty()) {
        pushToAddCarController();
        return;
    }
    // Gathers all that the decision depends on, so that the rules need not reach into this screen.
    // The armed and trunk settings come from SettingService for a car and from the copies of the
    // last appearance otherwise.
    QuickCommandSituation situation;
    situation.car = isCar();
    situation.onlineStatus = CarListManager::sharedInstance()->onlineStatus();
    situation.state = m_poller->currentState();
    situation.fortified = situation.car ? SettingService::sharedInstance()->fortified() : m_fortified;
    situation.trunk = situation.car ? SettingService::sharedInstance()->trunk() : m_trunk;
    const QuickCommandDecision decision = QuickCommandRules::decide(command, situation);
    switch (decision.action) {
    case QuickCommandDecision::Action::Send:
        send(decision.order);
        return;
    case QuickCommandDecision::Action::AskPassword:
        inputPassword(decision.text, decision.waiting);
        return;
    case QuickCommandDecision::Action::Refuse:
        JRHUDManager::totastOnView(view(), decision.text);
        return;
    }
}

void HomeViewController::inputPassword(const QString& title, ProtectedCommand waiting)
{
    // The order is worked out after the password, not before: a poll may have changed the state
    // while the prompt was open. Only the waiting command is carried over.
    PasswordPrompt::ask(title, this,
        [this, waiting] { send(QuickCommandRules::afterPassword(waiting, isCar(), m_poller->currentState())); });
}

void HomeViewController::send(const CommandOrder& order)
{
    if (order.channel == CommandOrder::Channel::Dictate)
        sendDictate(order.command, order.value);
    else
        sendCode(order.command, order.value);
}

void HomeViewController::endCommand(bool succeeded, const QString& text)
{
    if (succeeded)
        JRHUDManager::sharedInstance()->succeeded(text);
    else
        JRHUDManager::sharedInstance()->failed(text);
}

void HomeViewController::sendDictate(const QString& type, const QString& value)
{
    // The hold is copied into both callbacks, so it lasts as long as they do and not just until
    // this method returns.
    const JRHUDManager::BusyHold busy
        = JRHUDManager::sharedInstance()->busyOver(this, L(QStringLiteral("Sending command")));
    const CommandOrder order { CommandOrder::Channel::Dictate, type, value };
    // The reply's content is not used: the effect is derived from the order that was sent.
    ApiRequest::doSendCarOrder(
        this, TSystemConfig::sharedInstance()->userId(), currentImei(), type, value,
        [this, order, busy](const BasePackage&) { applyEffect(CommandAnswer::read(order)); },
        [this, busy](const ApiFailure& failure) { endCommand(false, CommandRules::failureText(failure, QString())); });
}

void HomeViewController::sendCode(const QString& code, const QString& parameter)
{
    const JRHUDManager::BusyHold busy
        = JRHUDManager::sharedInstance()->busyOver(this, L(QStringLiteral("Sending command")));
    const CommandOrder order { CommandOrder::Channel::Code, code, parameter };
    ApiRequest::doSendElecOrder(
        this, TSystemConfig::sharedInstance()->userId(), currentImei(), code, parameter,
        [this, order, busy](const CmdDataPackage& reply) {
            // Unlike in sendDictate, the device's answer takes part in the effect. A reply without
            // data or without a command text is read as an empty answer.
            const QString answer = reply.data ? reply.data->cmd.value_or(QString()) : QString();
            applyEffect(CommandAnswer::read(order, answer));
        },
        [this, busy](const ApiFailure& failure) { endCommand(false, CommandRules::failureText(failure, QString())); });
}

// carState's burglar is left alone: the next poll brings the device's own state.
void HomeViewController::applyEffect(const CommandEffect& effect)
{
    // Each part of the effect is optional, and an unset one leaves its drawing alone. Only the
    // view of the present kind exists, so the null tests also pick the right picture.
    if (effect.armed && m_carView)
        m_carView->setArmed(*effect.armed);
    if (effect.armed && m_elecView)
        m_elecView->icon()->setVisible(*effect.armed);
    if (effect.trunk) {
        const bool closed = StateValues::isZero(effect.trunk);
        if (m_carView)
            m_carView->setTrunkClosed(closed);
        // The trunk is written to the poller's state too; otherwise the next drawing from that
        // state would put the old trunk back.
        m_poller->setTrunk(*effect.trunk);
        if (m_panel)
            m_panel->showTrunkClosed(closed);
    }
    if (effect.powerCut && m_panel)
        m_panel->showPowerCut(*effect.powerCut);
    endCommand(true, effect.text);
}

// --- Menu and navigation ---

void HomeViewController::clickMenuButton(HomeMenuItem item)
{
    // Every entry needs a current vehicle, so without one each tap leads to adding a device.
    if (currentImei().isEmpty()) {
        pushToAddCarController();
        return;
    }
    switch (item) {
    case HomeMenuItem::DrivingRecord:
        push(new DrivingRecordViewController);
        return;
    case HomeMenuItem::Fence:
        push(new CarSettingFenceController);
        return;
    case HomeMenuItem::Alerts:
        push(new SOSMessageController);
        return;
    case HomeMenuItem::Messages:
        push(new MessageViewController);
        return;
    case HomeMenuItem::TrackList:
        push(new TrackListViewController);
        return;
    case HomeMenuItem::TrackLineOrCommands:
        // The kind of the moment of the tap.
        if (isCar())
            push(new CarTrackLineController);
        else
            pushCommandList();
        return;
    }
}

void HomeViewController::pushCommandList()
{
    auto* commands = new InstructionViewController;
    // The vehicle is handed over before the push, so that the screen has it by the time it is
    // shown.
    if (const std::optional<CarData> car = CarListManager::sharedInstance()->currentCar())
        commands->setCar(*car);
    push(commands);
}

void HomeViewController::push(ViewController* screen)
{
    // Takes ownership of a screen made without a parent: the stack receives it, or it is deleted
    // here when this controller is in no stack. Callers must not use the pointer afterwards.
    if (NavigationController* stack = navigationController())
        stack->pushViewController(screen, true);
    else
        delete screen;
}

void HomeViewController::rightItemClick(QObject* sender)
{
    Q_UNUSED(sender)
    push(new TotalCarListController);
}

void HomeViewController::handleSwipes()
{
    if (AppNavigator* navigator = AppNavigator::current())
        navigator->openSideMenu();
}

void HomeViewController::startClick()
{
    if (currentImei().isEmpty()) {
        pushToAddCarController();
        return;
    }
    auto* sheet = new PopOperationView(this, [this](qint64 index) {
        // Index 1 is the sheet's single entry; any other index, such as that of a dismissal, does
        // nothing.
        if (index == 1)
            push(new ChooseBackgroundController);
    });
    sheet->setArray({ L(QStringLiteral("Change the background")) });
    sheet->showSheet();
}

void HomeViewController::pushToAddCarController()
{
    auto* addDevice = new AddDeviceViewController;
    addDevice->setIsFirst(true);
    addDevice->setIsFirstAdd(true);
    push(addDevice);
}

void HomeViewController::addDevice()
{
    // The panel covers the whole window, so it has to go before the new screen is pushed beneath
    // it.
    removeNoDeviceView();
    pushToAddCarController();
}

void HomeViewController::loginOut()
{
    confirmExit();
}

void HomeViewController::confirmExit()
{
    auto* alert = new AlertView(L(QStringLiteral("Are you sure to exit?")), QString(), L(QStringLiteral("Cancel")),
        { L(QStringLiteral("Confirm")) }, this);
    connect(alert, &AlertView::buttonClicked, this, [this](int index) {
        // Only the confirm button logs out; every other index leaves the session and the no-device
        // panel as they are.
        if (index == 1)
            exitClick();
    });
    alert->show();
}

void HomeViewController::exitClick()
{
    // The panel hangs on the window and not on this screen, so it is taken down before the session
    // ends.
    removeNoDeviceView();
    SessionService::sharedInstance()->logOut();
}
