#include "vehicle/HomeViewController.h"
#include "net/NotificationNames.h"
#include "store/StorageKeys.h"

#include "account/ChooseBackgroundController.h"
#include "alerts/MessageViewController.h"
#include "alerts/SOSMessageController.h"
#include "app/AppNavigator.h"
#include "commands/InstructionViewController.h"
#include "devices/AddDeviceViewController.h"
#include "devices/TotalCarListController.h"
#include "net/ApiRequest.h"
#include "platform/CoordinateConverter.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/NotificationCenter.h"
#include "platform/Scheduler.h"
#include "platform/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "store/CarListManager.h"
#include "store/SOSMessageService.h"
#include "widgets/ColorExtras.h"
#include "widgets/JRHUDManager.h"
#include "widgets/MyPopBox.h"
#include "widgets/PasswordPrompt.h"
#include "widgets/PopOperationView.h"
#include "store/SessionService.h"
#include "store/SettingService.h"
#include "store/TSystemConfig.h"
#include "vehicle/CarSettingFenceController.h"
#include "vehicle/CarTrackLineController.h"
#include "vehicle/CarView.h"
#include "vehicle/DrivingRecordViewController.h"
#include "vehicle/ElecView.h"
#include "vehicle/TrackListViewController.h"

#include <QBuffer>
#include <QDebug>
#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

    namespace
{

    const QString offlineText = QStringLiteral("无法获取最新状态，请检查设备是否在线");
    const QString relayCommand = QStringLiteral("RELAY,%S#");
    const QString autoArmingRefusal = QStringLiteral("终端处于自动设防模式，本指令不执行！");
    const QString invalidCommandAnswer = QStringLiteral("invalid command!");
    const QString successImage = QStringLiteral("ProgressHUD.bundle/success-white.png");
    const QString errorImage = QStringLiteral("ProgressHUD.bundle/error-white.png");
    constexpr double resultSeconds = 1.0;
    constexpr int stripHeight = 40;
    constexpr int statusFontSize = 15;
    constexpr int stateFontSize = 20;
    constexpr int swipeDistance = 50;

    using Member = OptionalText CarStateData::*;

    struct Door
    {
        QLabel* (CarView::*layer)() const;
        const char* image;
        Member door;
        Member window;
        const char* doorText;
        const char* windowText;
    };

    // In the order of the status text.
    const Door doors[] = {
        { &CarView::leftTop, "左前门", &CarStateData::leftfd, &CarStateData::leftfw, "Left front door open",
            "Left front window open" },
        { &CarView::rightTop, "右前门", &CarStateData::rightfd, &CarStateData::rightfw, "Right front door open",
            "Right front window open" },
        { &CarView::leftDown, "左后门", &CarStateData::leftrd, &CarStateData::leftrw, "Left rear door open",
            "Left rear window open" },
        { &CarView::rightDown, "右后门", &CarStateData::rightrd, &CarStateData::rightrw, "Right rear door open",
            "Right rear window open" },
    };

    // The doors and windows that block arming, in the order they are checked.
    const Member armingBlockers[]
        = { &CarStateData::rightfd, &CarStateData::rightfw, &CarStateData::rightrd, &CarStateData::rightrw,
              &CarStateData::leftfd, &CarStateData::leftfw, &CarStateData::leftrd, &CarStateData::leftrw };

    struct ObdStatus
    {
        const char* name;
        Member member;
    };

    const ObdStatus obdStatuses[] = {
        { "statusLeftFrontDoors", &CarStateData::leftfd },
        { "statusLeftFrontWindows", &CarStateData::leftfw },
        { "statusLeftRearDoors", &CarStateData::leftrd },
        { "statusLeftRearWindows", &CarStateData::leftrw },
        { "statusRightFrontDoors", &CarStateData::rightfd },
        { "statusRightFrontWindows", &CarStateData::rightfw },
        { "statusRightRearDoors", &CarStateData::rightrd },
        { "statusRightRearWindows", &CarStateData::rightrw },
    };

    struct MenuButton
    {
        int tag;
        const char* image;
        bool leftColumn;
    };

    const MenuButton menuButtons[] = {
        { 1, "首页_定位", true },
        { 2, "首页_围栏", true },
        { 3, "首页_告警", true },
        { 4, "首页_消息", false },
        { 5, "首页_追踪", false },
        { 6, "首页_轨迹", false },
    };

    // Only "0" is closed, stopped or disarmed; anything else, or nothing, is not.
    bool isZero(const OptionalText& value)
    {
        return value == QStringLiteral("0");
    }

    bool isOne(const OptionalText& value)
    {
        return value == QStringLiteral("1");
    }

    // The leading integer of a text, 0 when there is none.
    int intValue(const OptionalText& value)
    {
        if (!value)
            return 0;
        const QString text = value->trimmed();
        int end = 0;
        if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
            ++end;
        while (end < text.size() && text[end].isDigit())
            ++end;
        return text.left(end).toInt();
    }

    QString userId()
    {
        const std::optional<LoginData>& user = TSystemConfig::sharedInstance()->user();
        return user ? user->id : QString();
    }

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

    QLabel* resultImageView(const QString& name)
    {
        auto* image = new QLabel;
        image->setPixmap(Images::named(name));
        return image;
    }

    void showResult(const QString& image, const QString& text)
    {
        JRHUDManager::sharedInstance()->progressHUDDismiss(
            true, resultSeconds, resultImageView(image), HVProgressHUD::CustomView, text, QString(), {});
    }

    // The logo clipped to its circle, with a smooth edge.
    QPixmap circle(const QPixmap& image)
    {
        QPixmap round(image.size());
        round.setDevicePixelRatio(image.devicePixelRatio());
        round.fill(Qt::transparent);
        QPainter painter(&round);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addEllipse(QRectF(QPointF(0, 0), image.deviceIndependentSize()));
        painter.setClipPath(path);
        painter.drawPixmap(0, 0, image);
        return round;
    }

    QPixmap logoPlaceholder()
    {
        return Images::named(QStringLiteral("首页_logo"), QSize(164, 164));
    }

    // A picture stretched to the placeholder's size and resolution, so that the circle fits it.
    QPixmap logoImage(const QPixmap& image)
    {
        const QPixmap placeholder = logoPlaceholder();
        QPixmap scaled = image.scaled(placeholder.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(placeholder.devicePixelRatio());
        return scaled;
    }

    QFont statusFont()
    {
        QFont font;
        font.setPixelSize(statusFontSize);
        return font;
    }

} // namespace

HomeViewController::HomeViewController(QObject* parent)
    : FCBaseController(parent)
{
}

HomeViewController::~HomeViewController()
{
    if (m_time)
        m_time->invalidate();
    if (m_locService)
        m_locService->setDelegate(nullptr);
    NotificationCenter::sharedInstance()->removeObserver(this);
    removeNoDeviceView();
}

void HomeViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    SettingService::sharedInstance()->refreshSettingSuccess({}, {});
    m_locService = new LocationService(this);
    m_locService->startUserLocationService();
    m_isAnimation = true;
    addSideMenuNavigationItem();
    addNavigationRightItemWithTitle(L(QStringLiteral("Switch")));
    view()->installEventFilter(this);
    setTitle(L(QStringLiteral("Home")));
    setGreyBackground();
    initTopUI();
    initMenuUI();
    if (!currentImei().isEmpty())
        makeTimer();
    NotificationCenter* center = NotificationCenter::sharedInstance();
    center->observe(NotificationNames::updateCarStatusObd, this,
        [this](const QVariant& object) { receiveOBDStatusChange(object); });
    center->observe(NotificationNames::sessionOut, this, [this](const QVariant&) { sessionExpired(); });
}

void HomeViewController::makeTimer()
{
    m_time = Scheduler::sharedInstance()->every(kPollSeconds, this, [this] { startTimer(); });
}

void HomeViewController::viewWillAppear(bool animated)
{
    FCBaseController::viewWillAppear(animated);
    if (currentImei().isEmpty()) {
        showNoDeviceView();
        return;
    }
    removeNoDeviceView();
    UserDefaults* defaults = UserDefaults::sharedInstance();
    m_fortified = defaults->text(QStringLiteral("fortified"));
    m_trunk = defaults->text(QStringLiteral("trunk"));
    m_locService->setDelegate(this);
    if (!m_time)
        makeTimer();
    m_time->resume();
    addBackgroundImage();
    const std::optional<CarData> car = CarListManager::sharedInstance()->currentCar();
    CarListManager::sharedInstance()->setIsCar(!car || car->vehicleIcon != QStringLiteral("mtc"));
    initCarUI();
    updateButton6();
}

void HomeViewController::viewWillDisappear(bool animated)
{
    FCBaseController::viewWillDisappear(animated);
    m_locService->setDelegate(nullptr);
    if (m_time)
        m_time->pause();
    // Leaving the screen ends a running marquee.
    stopMarquee();
    // The panel belongs to this appearance only: a new root or new container content takes it away.
    removeNoDeviceView();
}

// --- Views ---

void HomeViewController::initTopUI()
{
    const int width = qRound(screenSize().width());
    m_topbgView = new QWidget(view());
    m_topbgView->setGeometry(0, 0, width, stripHeight);
    m_topbgView->setAttribute(Qt::WA_StyledBackground);
    m_topbgView->setStyleSheet(QStringLiteral("background: rgba(51, 51, 51, 102);"));
    m_topbgView->hide();
    m_title = new QLabel(m_topbgView);
    m_title->setGeometry(0, 0, width, stripHeight);
    m_title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(statusFont());
    m_title->hide();
}

void HomeViewController::initMenuUI()
{
    const QSizeF screen = screenSize();
    m_stateLabel = new QLabel(view());
    m_stateLabel->setAlignment(Qt::AlignCenter);
    m_stateLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_stateLabel->setGeometry(qRound(screen.width() / 2 - 40), stripHeight + qRound(0.02 * screen.height()), 80, 30);
    showOnlineState(false);
    // White on the white car: a soft shadow keeps it readable.
    auto* shadow = new QGraphicsDropShadowEffect(m_stateLabel);
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0, 0, 0, 160));
    m_stateLabel->setGraphicsEffect(shadow);

    const int buttonWidth = qRound(0.08 * screen.height());
    const int buttonHeight = qRound(0.12 * screen.height());
    const int firstTop = stripHeight + qRound(0.06 * screen.height());
    int row = 0;
    for (const MenuButton& entry : menuButtons) {
        auto* button = new ImageButton(view());
        ViewController::setTag(button, entry.tag);
        button->setBackgroundImageNamed(QString::fromUtf8(entry.image));
        const int x = entry.leftColumn ? 0 : qRound(screen.width()) - buttonWidth;
        button->setGeometry(x, firstTop + (row % 3) * (buttonHeight + 3), buttonWidth, buttonHeight);
        connect(button, &ImageButton::clicked, this, [this, button] { clickMenuButton(button); });
        m_menuButtons.append(button);
        ++row;
    }
}

ImageButton* HomeViewController::menuButton(int tag) const
{
    for (const QPointer<ImageButton>& button : m_menuButtons) {
        if (button && ViewController::tag(button) == tag)
            return button;
    }
    return nullptr;
}

void HomeViewController::updateButton6()
{
    if (ImageButton* button = button6())
        button->setBackgroundImageNamed(isCar() ? QStringLiteral("首页_轨迹") : QStringLiteral("指令下发_1"));
}

void HomeViewController::removeSubViewFormHome()
{
    for (QWidget* child : view()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const int tag = ViewController::tag(child);
        if (tag == kCarViewTag || tag == kElecViewTag)
            delete child;
    }
}

void HomeViewController::initCarUI()
{
    if (isCar()) {
        removeSubViewFormHome();
        m_carView = new CarView(view());
        ViewController::setTag(m_carView, kCarViewTag);
        const QSizeF screen = screenSize();
        const double b = screen.width() > 320 ? 3 : (screen.height() > 480 ? 2.5 : 2);
        const double sx = qMin(1.0, screen.width() / (1080 / b));
        const double sy = qMin(1.0, screen.height() / (1920 / b));
        m_carView->setContentScale(sx, sy);
        m_carView->show();
    } else {
        initWithElecVehicle();
    }
    initPanel();
    layoutVehicle();
}

void HomeViewController::initWithElecVehicle()
{
    removeSubViewFormHome();
    m_elecView = new ElecView(view());
    ViewController::setTag(m_elecView, kElecViewTag);
    m_elecView->icon()->hide();
    m_elecView->show();
}

void HomeViewController::initPanel()
{
    // One panel and one logo per appearance.
    delete m_panel;
    delete m_start;
    const bool car = isCar();
    m_panel = new QLabel(view());
    m_panel->setPixmap(Images::named(QStringLiteral("按钮低"), QSize(560, 268)));
    m_panel->setScaledContents(true);
    m_panel->resize(280, 134);
    struct Quarter
    {
        int tag;
        QRect frame;
        const char* carImage;
        const char* otherImage;
    };
    const Quarter quarters[] = {
        { kLockTag, QRect(0, 0, 140, 67), "按钮_上锁", "按钮_上锁" },
        { kUnlockTag, QRect(140, 0, 140, 67), "按钮_开锁", "按钮_开锁" },
        { kOpenTrunkTag, QRect(0, 67, 140, 67), "按钮_开后备箱", "开油开电" },
        { kCloseTrunkTag, QRect(0, 67, 140, 67), "按钮_关后备箱", "断油断电" },
        { kFindTag, QRect(140, 67, 140, 67), "按钮_找车", "找车" },
    };
    for (const Quarter& quarter : quarters) {
        auto* button = new ImageButton(m_panel);
        ViewController::setTag(button, quarter.tag);
        button->setGeometry(quarter.frame);
        button->setBackgroundImageNamed(QString::fromUtf8(car ? quarter.carImage : quarter.otherImage));
        connect(button, &ImageButton::clicked, this, [this, button] { controlClick(button); });
        if (quarter.tag == kOpenTrunkTag)
            m_openTrunk = button;
        if (quarter.tag == kCloseTrunkTag)
            m_closeTrunk = button;
    }
    m_closeTrunk->setVisible(car);
    m_panel->show();

    m_start = new QLabel(view());
    m_start->resize(82, 82);
    m_start->setScaledContents(true);
    m_start->setPixmap(circle(logoPlaceholder()));
    m_start->installEventFilter(this);
    m_start->show();
}

// Places the picture, the panel and the logo in the screen's view.
void HomeViewController::layoutVehicle()
{
    const QSizeF screen = screenSize();
    const int width = view()->width();
    const int centreX = width / 2;
    if (m_carView && isCar()) {
        const double sx
            = qMin(1.0, screen.width() / (1080 / (screen.width() > 320 ? 3 : (screen.height() > 480 ? 2.5 : 2))));
        m_carView->setGeometry(qRound((screen.width() - CarView::kWidth * sx) / 2), stripHeight + 10, CarView::kWidth,
            qRound(screen.height() / 2));
    }
    if (m_elecView && !isCar()) {
        const int side = qRound(0.55 * screen.width());
        m_elecView->setGeometry(centreX - side / 2, view()->height() / 2 - 35 - side / 2, side, side);
    }
    const QPoint panelCentre(centreX, qRound(screen.height() - 154));
    if (m_panel)
        m_panel->move(panelCentre - QPoint(140, 67));
    if (m_start) {
        m_start->move(panelCentre - QPoint(41, 41));
        m_start->raise();
    }
    if (m_stateLabel)
        m_stateLabel->raise();
}

void HomeViewController::addBackgroundImage()
{
    QPixmap picture;
    const std::optional<QByteArray> stored = UserDefaults::sharedInstance()->bytes(StorageKeys::backgroundImage);
    if (stored && picture.loadFromData(*stored)) {
        setBackgroundImage(picture);
        return;
    }
    picture = ColorExtras::getImageWithColor(QColor(128, 128, 128));
    setBackgroundImage(picture);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    UserDefaults::sharedInstance()->setBytes(StorageKeys::backgroundImage, png);
    UserDefaults::sharedInstance()->synchronize();
}

void HomeViewController::showNoDeviceView()
{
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
    m_addDeviceView->setDelegate(nullptr);
    m_addDeviceView->hide();
    m_addDeviceView->deleteLater();
    m_addDeviceView = nullptr;
}

// --- The poll ---

void HomeViewController::startTimer()
{
    if (isCar())
        requestCarStasus();
    else
        requestElecStatus();
}

void HomeViewController::requestCarStasus()
{
    ApiRequest::doGetCarState(
        this, userId(), currentImei(), QStringLiteral("getCarDeviceState"),
        [this](const CarStatePackage& reply) {
            m_carState = reply.data;
            chengeCarStart();
        },
        [this](const ApiFailure& failure, const CarStatePackage* reply) {
            showPollFailure(failure.message());
            m_carState = reply ? reply->data : std::nullopt;
            initCarstate();
            chengeCarStart();
            showStatusStrip();
            showFailureStatus(failure.message());
        });
}

void HomeViewController::requestElecStatus()
{
    ApiRequest::doGetCarState(
        this, userId(), currentImei(), QStringLiteral("getHeartbeat"),
        [this](const CarStatePackage& reply) {
            m_carState = reply.data;
            CarListManager::sharedInstance()->setOnlineStatus(
                intValue(m_carState ? m_carState->onlineStatus : std::nullopt));
            showStatusStrip();
            changeElecStart();
        },
        [this](const ApiFailure& failure, const CarStatePackage* reply) {
            showPollFailure(failure.message());
            m_carState = reply ? reply->data : std::nullopt;
            CarListManager::sharedInstance()->setOnlineStatus(m_carState && isOne(m_carState->onlineStatus));
            changeElecStart();
            showStatusStrip();
            showFailureStatus(failure.message());
        });
}

void HomeViewController::showPollFailure(const QString& text)
{
    showResult(errorImage, text);
}

void HomeViewController::showStatusStrip()
{
    m_topbgView->show();
    m_title->show();
}

void HomeViewController::showFailureStatus(const QString& text)
{
    const bool online = m_carState && isOne(m_carState->onlineStatus);
    placeStatusText(online ? text : offlineText);
}

void HomeViewController::initCarstate()
{
    if (m_carState)
        return;
    const QString closed = QStringLiteral("0");
    CarStateData state;
    for (Member member : { &CarStateData::burglar, &CarStateData::engine, &CarStateData::findcar, &CarStateData::leftfd,
             &CarStateData::leftfw, &CarStateData::leftrd, &CarStateData::leftrw, &CarStateData::rightfd,
             &CarStateData::rightfw, &CarStateData::rightrd, &CarStateData::rightrw, &CarStateData::trunk })
        state.*member = closed;
    m_carState = state;
}

// --- Drawing ---

void HomeViewController::chengeCarStart()
{
    const CarStateData state = m_carState.value_or(CarStateData());
    QString text;
    const auto append = [&text](const char* key) { text += QStringLiteral("%1  ").arg(L(QString::fromUtf8(key))); };

    if (m_carView)
        CarView::setImageNamed(m_carView->Fan(), QStringLiteral("风扇"));
    if (isZero(state.engine)) {
        stopRotating();
    } else {
        startRotating();
        append("Engine has not stalled");
    }
    for (const Door& door : doors) {
        const bool doorOpen = !isZero(state.*door.door);
        const bool windowOpen = !isZero(state.*door.window);
        if (m_carView) {
            const QString image = QStringLiteral("%1_%2%3").arg(QString::fromUtf8(door.image),
                doorOpen ? QStringLiteral("开门") : QStringLiteral("关门"),
                windowOpen ? QStringLiteral("开窗") : QStringLiteral("关窗"));
            CarView::setImageNamed((m_carView->*door.layer)(), image);
        }
        if (doorOpen)
            append(door.doorText);
        if (windowOpen)
            append(door.windowText);
    }
    const bool trunkClosed = isZero(state.trunk);
    if (m_carView)
        CarView::setImageNamed(
            m_carView->down(), trunkClosed ? QStringLiteral("后备箱_关") : QStringLiteral("后备箱_开"));
    if (!trunkClosed)
        append("Trunk open");
    if (m_openTrunk)
        m_openTrunk->setVisible(trunkClosed);
    if (m_closeTrunk)
        m_closeTrunk->setVisible(!trunkClosed);
    const bool disarmed = isZero(state.burglar);
    if (m_carView)
        CarView::setImageNamed(m_carView->lock(), disarmed ? QStringLiteral("设备_解锁") : QStringLiteral("设备_上锁"));
    if (disarmed)
        append("Disarm");
    if (isOne(state.onlineStatus)) {
        showOnlineState(true);
        CarListManager::sharedInstance()->setOnlineStatus(1);
    } else {
        showOnlineState(false);
        text = offlineText;
        CarListManager::sharedInstance()->setOnlineStatus(0);
    }
    showCarLogo();
    showStatusText(text);
}

void HomeViewController::showCarLogo()
{
    if (!m_start)
        return;
    const std::optional<CarData> car = CarListManager::sharedInstance()->currentCar();
    const QString address = car ? car->url.value_or(QString()) : QString();
    // The loader answers only while the label lives.
    QLabel* logo = m_start;
    ImageLoader::sharedInstance()->loadImage(
        logo, address, logoPlaceholder(), [logo](const QPixmap& image) { logo->setPixmap(circle(logoImage(image))); });
}

void HomeViewController::changeElecStart()
{
    const CarStateData state = m_carState.value_or(CarStateData());
    if (!isOne(state.onlineStatus)) {
        showOnlineState(false);
        placeStatusText(offlineText);
        return;
    }
    showOnlineState(true);
    const int fortify = intValue(state.fortifyStatus);
    const int oilEle = intValue(state.oilEleStatus);
    if ((fortify != 0 && fortify != 1) || (oilEle != 0 && oilEle != 1))
        return;
    if (m_elecView)
        m_elecView->icon()->setVisible(fortify == 1);
    if (m_openTrunk)
        m_openTrunk->setBackgroundImageNamed(oilEle == 1 ? QStringLiteral("断油断电") : QStringLiteral("开油开电"));
    static const char* const texts[2][2] = { { "Unlock and Open oil power", "Unlock and Off oil power" },
        { "Lock and Open oil power", "Lock and Off oil power" } };
    placeStatusText(L(QString::fromUtf8(texts[fortify][oilEle])));
}

// "Online" or "Offline" in the bold font of size 20, smaller when the text would not fit the label.
void HomeViewController::showOnlineState(bool online)
{
    const QString text = L(online ? QStringLiteral("Online") : QStringLiteral("Offline"));
    QFont font;
    font.setBold(true);
    int size = stateFontSize;
    font.setPixelSize(size);
    while (size > 1 && QFontMetrics(font).horizontalAdvance(text) > m_stateLabel->width())
        font.setPixelSize(--size);
    m_stateLabel->setFont(font);
    m_stateLabel->setText(text);
}

void HomeViewController::showStatusText(const QString& text)
{
    m_title->setText(text);
    m_topbgView->setVisible(!text.isEmpty());
    m_title->setVisible(!text.isEmpty());
    const int width = QFontMetrics(statusFont()).horizontalAdvance(text);
    if (width <= m_topbgView->width()) {
        stopMarquee();
        return;
    }
    QRect frame = m_title->geometry();
    frame.setWidth(width);
    if (m_isAnimation) {
        m_title->setGeometry(frame);
        titileAnimation(kMarqueeSeconds);
    } else if (m_marquee) {
        // The running marquee carries the new text across at its full width: both ends take it, or the
        // animation would narrow the label back and cut the text.
        m_title->resize(width, frame.height());
        m_marquee->setStartValue(QRect(m_topbgView->width(), frame.y(), width, frame.height()));
        m_marquee->setEndValue(QRect(-width, frame.y(), width, frame.height()));
    }
}

void HomeViewController::placeStatusText(const QString& text)
{
    m_title->setText(text);
    if (QFontMetrics(statusFont()).horizontalAdvance(text) <= m_topbgView->width())
        stopMarquee();
}

void HomeViewController::titileAnimation(double seconds)
{
    m_sframe = m_title->geometry();
    m_sframe.moveLeft(m_topbgView->width());
    m_title->setGeometry(m_sframe);
    m_marquee = new QPropertyAnimation(m_title, "geometry", this);
    m_marquee->setStartValue(m_sframe);
    m_sframe.moveLeft(-m_sframe.width());
    m_marquee->setEndValue(m_sframe);
    m_marquee->setDuration(qRound(seconds * 1000));
    m_marquee->setEasingCurve(QEasingCurve::Linear);
    m_marquee->setLoopCount(-1);
    m_isAnimation = false;
    m_marquee->start(QAbstractAnimation::DeleteWhenStopped);
}

// The label returns to its place in the strip.
void HomeViewController::stopMarquee()
{
    if (m_marquee)
        m_marquee->stop();
    m_marquee = nullptr;
    m_isAnimation = true;
    if (m_title && m_topbgView)
        m_title->setGeometry(0, 0, m_topbgView->width(), stripHeight);
}

void HomeViewController::startRotating()
{
    if (m_carView && !m_carView->isRotating())
        m_carView->startRotating();
}

void HomeViewController::stopRotating()
{
    if (m_carView)
        m_carView->stopRotating();
}

void HomeViewController::receiveOBDStatusChange(const QVariant& object)
{
    if (!object.canConvert<AlarmItem>())
        return;
    const AlarmItem item = object.value<AlarmItem>();
    if (!item)
        return;
    // An alert of another of the account's devices says nothing about the one drawn here.
    const QString imei = item->imei.value_or(QString());
    if (!imei.isEmpty() && imei != currentImei())
        return;
    const QString status = item->status.value_or(QString());
    qInfo("status: %s", qPrintable(status));
    if (m_carState) {
        for (const ObdStatus& entry : obdStatuses) {
            const QString name = QString::fromUtf8(entry.name);
            if (status == name + QStringLiteral("_0") || status == name + QStringLiteral("_1"))
                (*m_carState).*entry.member = status.right(1);
        }
    }
    if (isCar())
        chengeCarStart();
    else
        changeElecStart();
}

// --- Phone position ---

void HomeViewController::didUpdateUserLocation(const QGeoPositionInfo& location)
{
    m_locService->stopUserLocationService();
    CarListManager::sharedInstance()->setLocationCoor(
        CoordinateConverter::convert(location.coordinate(), CoordinateConverter::Gps));
}

void HomeViewController::didFailToLocateUserWithError(const QString& error)
{
    qInfo("location error: %s", qPrintable(error));
}

// --- Quick commands ---

void HomeViewController::controlClick(QAbstractButton* button)
{
    if (currentImei().isEmpty()) {
        pushToAddCarController();
        return;
    }
    if (CarListManager::sharedInstance()->onlineStatus() == 0) {
        JRHUDManager::totastOnView(view(), QStringLiteral("设备不在线"));
        return;
    }
    const bool car = isCar();
    const std::optional<QString>& fortified = SettingService::sharedInstance()->fortified();
    const std::optional<QString>& trunk = SettingService::sharedInstance()->trunk();
    switch (ViewController::tag(button)) {
    case kLockTag:
        if (!car) {
            sendCode(QStringLiteral("111#"), QStringLiteral("1"));
            return;
        }
        for (Member member : armingBlockers) {
            if (m_carState && intValue((*m_carState).*member) == 1) {
                JRHUDManager::totastOnView(view(), L(QStringLiteral("Please close windows and doors before arming")));
                return;
            }
        }
        sendDictate(QStringLiteral("burglarStatus"), QStringLiteral("1"));
        return;
    case kUnlockTag:
        if (car && fortified == QStringLiteral("0")) {
            sendDictate(QStringLiteral("burglarStatus"), QStringLiteral("0"));
        } else if (!car && intValue(m_fortified) == 0) {
            sendCode(QStringLiteral("000#"), QStringLiteral("0"));
        } else {
            m_isOpen = false;
            m_sort = 0;
            m_isLock = false;
            inputPassword();
        }
        return;
    case kOpenTrunkTag:
    case kCloseTrunkTag:
        if (car && ViewController::tag(button) == kCloseTrunkTag) {
            sendDictate(QStringLiteral("statusTrunk"), QStringLiteral("0"));
        } else if (car && trunk == QStringLiteral("0")) {
            sendDictate(QStringLiteral("statusTrunk"), QStringLiteral("1"));
        } else if (car) {
            m_isOpen = true;
            inputPassword();
        } else if (intValue(m_trunk) == 0) {
            sendCode(relayCommand, relayParameter());
        } else {
            m_sort = relayParameter() == QStringLiteral("1") ? 1 : 2;
            m_isLock = true;
            inputPassword();
        }
        return;
    case kFindTag:
        if (car)
            sendDictate(QStringLiteral("findcar"), QStringLiteral("0"));
        else
            sendCode(QStringLiteral("SPKS#"), QStringLiteral("0"));
        return;
    default:
        return;
    }
}

// "1" cuts oil and power, "0" restores them.
QString HomeViewController::relayParameter() const
{
    const OptionalText oilEle = m_carState ? m_carState->oilEleStatus : std::nullopt;
    return intValue(oilEle) == 0 ? QStringLiteral("1") : QStringLiteral("0");
}

void HomeViewController::inputPassword()
{
    QString title;
    if (isCar()) {
        title = L(QStringLiteral("Enter password"));
    } else {
        static const char* const titles[] = { "Unlock - please input password", "Off oil power - please input password",
            "Open oil power - please input password" };
        title = L(QString::fromUtf8(titles[qBound(0, m_sort, 2)]));
    }
    m_box = PasswordPrompt::ask(title, this, [this] { sendWaitingCommand(); });
}

void HomeViewController::sendWaitingCommand()
{
    if (isCar()) {
        if (m_isOpen)
            sendDictate(QStringLiteral("statusTrunk"), QStringLiteral("1"));
        else
            sendDictate(QStringLiteral("burglarStatus"), QStringLiteral("0"));
        return;
    }
    if (m_isLock)
        sendCode(relayCommand, relayParameter());
    else
        sendCode(QStringLiteral("000#"), QStringLiteral("0"));
}

void HomeViewController::beginCommand()
{
    NavigationController* stack = navigationController();
    JRHUDManager::sharedInstance()->progressHUDOnView(stack ? stack->view() : view(), nullptr,
        HVProgressHUD::Indeterminate, L(QStringLiteral("Sending command")), QString());
    ++m_commandsUnderway;
}

void HomeViewController::endCommand(bool succeeded, const QString& text)
{
    m_commandsUnderway = qMax(0, m_commandsUnderway - 1);
    showResult(succeeded ? successImage : errorImage, text);
}

// A session expiry reaches neither handler of a command: its busy indicator must not stay up.
void HomeViewController::sessionExpired()
{
    if (m_commandsUnderway == 0)
        return;
    m_commandsUnderway = 0;
    if (HVProgressHUD* hud = JRHUDManager::sharedInstance()->progressHUD())
        hud->hideAnimated(false);
}

void HomeViewController::sendDictate(const QString& type, const QString& value)
{
    beginCommand();
    ApiRequest::doSendCarOrder(
        this, userId(), currentImei(), type, value,
        [this, type, value](const BasePackage&) {
            endCommand(true, L(QStringLiteral("Command sent successfully")));
            carCommandSucceeded(type, value);
        },
        [this](const ApiFailure& failure) { endCommand(false, failure.message()); });
}

void HomeViewController::carCommandSucceeded(const QString& type, const QString& value)
{
    const bool zero = value == QStringLiteral("0");
    if (type == QStringLiteral("burglarStatus")) {
        if (m_carView)
            CarView::setImageNamed(m_carView->lock(), zero ? QStringLiteral("设备_解锁") : QStringLiteral("设备_上锁"));
    } else if (type == QStringLiteral("statusTrunk")) {
        if (m_carView)
            CarView::setImageNamed(m_carView->down(), zero ? QStringLiteral("后备箱_关") : QStringLiteral("后备箱_开"));
        if (m_carState)
            m_carState->trunk = value;
        if (m_openTrunk)
            m_openTrunk->setVisible(zero);
        if (m_closeTrunk)
            m_closeTrunk->setVisible(!zero);
    }
}

void HomeViewController::sendCode(const QString& code, const QString& parameter)
{
    beginCommand();
    ApiRequest::doSendElecOrder(
        this, userId(), currentImei(), code, parameter,
        [this, code, parameter](const CmdDataPackage& reply) {
            const QString answer = reply.data ? reply.data->cmd.value_or(QString()) : QString();
            elecCommandSucceeded(code, parameter, answer);
        },
        [this](const ApiFailure& failure) { endCommand(false, failure.message()); });
}

void HomeViewController::elecCommandSucceeded(const QString& code, const QString& parameter, const QString& answer)
{
    const bool arming = code == QStringLiteral("111#") || code == QStringLiteral("000#");
    if (arming || code == QStringLiteral("SPKS#")) {
        if (answer == autoArmingRefusal) {
            endCommand(true, L(QStringLiteral("Terminal in automatic arming mode, this instruction is not executed!")));
            return;
        }
        if (answer == invalidCommandAnswer) {
            endCommand(true, QStringLiteral("无效指令"));
            return;
        }
        if (arming && m_elecView) {
            if (parameter == QStringLiteral("1"))
                m_elecView->icon()->show();
            else if (parameter == QStringLiteral("0"))
                m_elecView->icon()->hide();
        }
        endCommand(true, L(QStringLiteral("Command sent successfully")));
        return;
    }
    // The relay: the device's answer is not examined.
    if (m_closeTrunk)
        m_closeTrunk->hide();
    if (m_openTrunk)
        m_openTrunk->setBackgroundImageNamed(
            parameter == QStringLiteral("1") ? QStringLiteral("断油断电") : QStringLiteral("开油开电"));
    endCommand(true, L(QStringLiteral("Command sent successfully")));
}

// --- Menu and navigation ---

void HomeViewController::clickMenuButton(QAbstractButton* button)
{
    if (currentImei().isEmpty()) {
        pushToAddCarController();
        return;
    }
    switch (ViewController::tag(button)) {
    case 1:
        push(new DrivingRecordViewController);
        break;
    case 2:
        push(new CarSettingFenceController);
        break;
    case 3:
        push(new SOSMessageController);
        break;
    case 4:
        push(new MessageViewController);
        break;
    case 5:
        push(new TrackListViewController);
        break;
    case 6:
        // The kind of the moment of the tap.
        if (isCar())
            push(new CarTrackLineController);
        else
            pushCommandList();
        break;
    default:
        break;
    }
}

void HomeViewController::pushCommandList()
{
    auto* commands = new InstructionViewController;
    if (const std::optional<CarData> car = CarListManager::sharedInstance()->currentCar())
        commands->setCar(*car);
    push(commands);
}

void HomeViewController::push(ViewController* screen)
{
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

void HomeViewController::handleSwipes(SwipeDirection direction)
{
    AppNavigator* navigator = AppNavigator::current();
    if (direction == SwipeDirection::Right && navigator)
        navigator->openSideMenu();
}

void HomeViewController::startClick()
{
    if (currentImei().isEmpty()) {
        pushToAddCarController();
        return;
    }
    QPointer<HomeViewController> self(this);
    auto* sheet = new PopOperationView([self](qint64 index) {
        if (self && index == 1)
            self->push(new ChooseBackgroundController);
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
        if (index == 1)
            exitClick();
    });
    alert->show();
}

void HomeViewController::exitClick()
{
    removeNoDeviceView();
    SessionService::sharedInstance()->logOut();
}

bool HomeViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (m_start && watched == m_start && event->type() == QEvent::MouseButtonRelease) {
        if (m_start->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
            startClick();
        return true;
    }
    if (isViewLoaded() && watched == view()) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_swipeStart = static_cast<QMouseEvent*>(event)->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const QPoint moved = static_cast<QMouseEvent*>(event)->position().toPoint() - m_swipeStart;
            if (moved.x() >= swipeDistance && qAbs(moved.y()) < moved.x())
                handleSwipes(SwipeDirection::Right);
        } else if (event->type() == QEvent::Resize) {
            layoutVehicle();
        }
    }
    return FCBaseController::eventFilter(watched, event);
}
