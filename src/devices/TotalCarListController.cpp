/*
 * Lists the account's vehicles under three tabs, all, online and offline, and runs the action
 * picked for one of them. CarListManager owns the list; sortCar splits it into m_partition, from
 * which the rows and the tab counts come, so it must run again whenever the manager's list
 * changes. A tap or long press copies the car to m_selectCar and opens a menu, and the chosen
 * entry goes through run to a method that works on that copy.
 */
#include "devices/TotalCarListController.h"

#include "commands/InstructionViewController.h"
#include "commands/TestModeViewController.h"
#include "devices/AddDeviceViewController.h"
#include "devices/DeviceStyle.h"
#include "devices/EditCarViewController.h"
#include "net/ApiRequest.h"
#include "net/FailureText.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableViewCell.h"
#include "store/CarListManager.h"
#include "store/ServerChange.h"
#include "store/TSystemConfig.h"
#include "widgets/JRHUDManager.h"
#include "widgets/PopOperationView.h"

#include <QLabel>
#include <QPushButton>

using namespace CarListRules;

namespace {

constexpr int kTabHeight = 40;

QString tabStyle()
{
    return QStringLiteral("QPushButton { color: black; background: white; border: none; font-size: 13px; }"
                          "QPushButton:checked { background: rgb(178, 178, 178); }");
}

} // namespace

TotalCarListController::TotalCarListController(QObject* parent)
    : FCBaseController(parent)
{
}

void TotalCarListController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Target list")));
    addNavigationLeftItemWithTitle(L(QStringLiteral("Back")));
    addNavigationRightItemWithTitle(L(QStringLiteral("Add")));
    setGreyBackground();

    const int width = DeviceStyle::screenWidth();
    m_headView = new QWidget(view());
    m_headView->setObjectName(QStringLiteral("headView"));
    m_headView->setAutoFillBackground(true);
    m_headView->setStyleSheet(QStringLiteral("#headView { background: white; }"));
    m_headView->setGeometry(0, 0, width, kTabHeight);
    m_allButton = makeTab(Tab::All, QString());
    m_onlineButton = makeTab(Tab::Online, QStringLiteral("车辆列表_在线小点"));
    m_offlineButton = makeTab(Tab::Offline, QStringLiteral("车辆列表_离线小点"));
    m_allButton->setChecked(true);

    m_tableView = new TableView(TableView::Style::Grouped, view());
    // Starts under the tab bar and takes the height that is left: on a screen 667 high that is 667
    // - 64 - 40 = 563.
    m_tableView->setGeometry(
        0, kTabHeight, width, int(DeviceEnv::sharedInstance()->mainScreenSize().height()) - 64 - kTabHeight);
    m_tableView->setRowHeight(70);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->addRefreshHeader([this] { refreshCarList(); });
    // Gives the tabs their first titles; makeTab leaves them without text.
    updateHeadView();
}

// The tab's enum value is also its column: on a screen 375 wide each tab is 125 wide, so value 2
// starts at x = 250. An empty dot name leaves out both the dot and the separator.
QPushButton* TotalCarListController::makeTab(Tab tab, const QString& dot)
{
    const int width = DeviceStyle::screenWidth() / 3;
    auto* button = new QPushButton(m_headView);
    button->setCheckable(true);
    button->setStyleSheet(tabStyle());
    button->setGeometry(width * int(tab), 0, width, kTabHeight);
    connect(button, &QPushButton::clicked, this, [this, tab] { selectTab(tab); });
    if (!dot.isEmpty()) {
        auto* separator = new QWidget(button);
        separator->setGeometry(0, 4, 2, kTabHeight - 8);
        separator->setStyleSheet(QStringLiteral("background: rgba(128, 128, 128, 26);"));
        auto* image = new QLabel(button);
        // Centres the dot, 10 high in a bar of 40, at y = 15.
        image->setGeometry(20, (kTabHeight - 10) / 2, 10, 10);
        image->setPixmap(Images::named(dot, QSize(10, 10)));
        image->setScaledContents(true);
    }
    return button;
}

void TotalCarListController::allButtonClick()
{
    selectTab(Tab::All);
}

void TotalCarListController::onlineButtonClick()
{
    selectTab(Tab::Online);
}

void TotalCarListController::offlineButtonClick()
{
    selectTab(Tab::Offline);
}

// A tab tap leaves the empty-list tip as the last partition left it.
void TotalCarListController::selectTab(Tab tab)
{
    // Set before the reload, so that the table asks for its rows with the new tab in place.
    m_currentType = tab;
    m_tableView->reloadData();
    // A checkable button flips itself when clicked, so tapping the current tab would leave it
    // unchecked. Setting all three here restores that and clears the tab that was left.
    m_allButton->setChecked(tab == Tab::All);
    m_onlineButton->setChecked(tab == Tab::Online);
    m_offlineButton->setChecked(tab == Tab::Offline);
}

void TotalCarListController::updateHeadView()
{
    // The counts come from the partition whichever tab is open, so all three stay right after a
    // switch.
    m_allButton->setText(tabTitle(Tab::All, m_partition.all.size()));
    m_onlineButton->setText(tabTitle(Tab::Online, m_partition.online.size()));
    m_offlineButton->setText(tabTitle(Tab::Offline, m_partition.offline.size()));
}

void TotalCarListController::viewWillAppear(bool animated)
{
    FCBaseController::viewWillAppear(animated);
    // Shows the manager's present list at once, also when coming back from another screen;
    // viewDidAppear then asks for a fresh one.
    sortCar();
}

void TotalCarListController::viewDidAppear(bool animated)
{
    FCBaseController::viewDidAppear(animated);
    refreshCarList();
}

void TotalCarListController::sortCar()
{
    // Splits the list anew each time, so the rows and all three counts come from the same state.
    m_partition = partition(CarListManager::sharedInstance()->carArray());
    // Removed first, so that repeated calls neither stack tips nor leave one above a list that has
    // filled up.
    removeNoDataTip();
    if (dataArray().isEmpty()) {
        addNoDataTipToParent(L(QStringLiteral("No targets,Please add device.")), view());
        // The tip is added to the whole view after the tab bar, so the bar is raised to stay above
        // it and keep taking taps.
        m_headView->raise();
    }
    m_tableView->reloadData();
    updateHeadView();
}

void TotalCarListController::refreshCarList()
{
    // The list manager's own failure report shows the toast; the rows stay.
    CarListManager::sharedInstance()->refreshCarListSuccess(
        this,
        [this] {
            // Both outcomes end the refresh; without this call in each, the header would go on
            // showing a refresh that is over.
            m_tableView->refreshHeader()->endRefreshing();
            sortCar();
        },
        [this] { m_tableView->refreshHeader()->endRefreshing(); });
}

void TotalCarListController::leftItemClick(QObject*)
{
    navigationController()->popViewControllerAnimated(true);
}

void TotalCarListController::rightItemClick(QObject*)
{
    auto* add = new AddDeviceViewController;
    add->setIsFirst(true);
    add->setIsFirstAdd(true);
    navigationController()->pushViewController(add, true);
}

int TotalCarListController::numberOfRowsInSection(TableView*, int)
{
    return int(dataArray().size());
}

TableViewCell* TotalCarListController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    const QString identifier = QStringLiteral("cell");
    // A reused cell still carries the look of its former row, so each property below is set in
    // both cases, even when the value is no checkmark.
    TableViewCell* cell = tableView->dequeueReusableCell(identifier);
    if (!cell)
        cell = new TableViewCell(TableViewCell::Style::Subtitle, identifier);
    const CarData& car = dataArray().at(indexPath.row);
    const QString plate = car.plateNum.value_or(QString());
    // QLabel otherwise guesses the format, and a plate that looks like markup would be rendered as
    // such.
    cell->textLabel()->setTextFormat(Qt::PlainText);
    // A missing plate and an empty one are treated alike: both show the prompt.
    cell->textLabel()->setText(plate.isEmpty() ? L(QStringLiteral("Fill out plate number")) : plate);
    cell->imageView()->setPixmap(Images::named(pictureName(car)));
    cell->detailTextLabel()->setText(L(subtitleKey(car)));
    const bool current = car.imei.value_or(QString()) == CarListManager::sharedInstance()->currentImei();
    cell->setAccessoryType(current ? TableViewCell::Accessory::Checkmark : TableViewCell::Accessory::None);
    return cell;
}

double TotalCarListController::heightForHeaderInSection(TableView*, int)
{
    return 0.01;
}

void TotalCarListController::didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    tableView->deselectRow(indexPath, true);
    const CarData& car = dataArray().at(indexPath.row);
    // A car in arrears gets no menu on a tap, and m_selectCar keeps its earlier value. The long
    // press has no such check and passes the car to longPressMenu instead.
    if (isInArrears(car))
        return;
    // A copy, because a refresh can replace the partition while the menu is open, and a reference
    // or row index might then mean another car.
    m_selectCar = car;
    qInfo("vehicle icon: %s", qPrintable(car.vehicleIcon.value_or(QString())));
    openMenu(tapMenu());
}

void TotalCarListController::didLongPressRowAtIndexPath(TableView*, const IndexPath& indexPath)
{
    m_selectCar = dataArray().at(indexPath.row);
    openMenu(longPressMenu(m_selectCar));
}

void TotalCarListController::openMenu(const QList<CarAction>& actions)
{
    QStringList titles;
    for (CarAction action : actions)
        titles.append(L(actionKey(action)));
    auto* sheet = new PopOperationView(this, [this, actions](qint64 index) {
        // The sheet counts entries from 1: with four actions, index 2 runs actions.at(1), while 0
        // and anything above 4 do nothing. The actions are captured by value because the choice
        // arrives after openMenu has returned.
        if (index > 0 && index <= actions.size())
            run(actions.at(index - 1));
    });
    sheet->setArray(titles);
    sheet->showSheet();
}

// Each action works on m_selectCar, so it has to be set before the menu opens.
void TotalCarListController::run(CarAction action)
{
    switch (action) {
    case CarAction::TestMode:
        ClickTestMode();
        break;
    case CarAction::Switch:
        ClickChange();
        break;
    case CarAction::Command:
        sendCode();
        break;
    case CarAction::Edit:
        ClickEdiet();
        break;
    }
}

void TotalCarListController::ClickChange()
{
    CarListManager* cars = CarListManager::sharedInstance();
    // The manager holds the current vehicle, and its online status and car flag must change along
    // with the IMEI, or they would still describe the vehicle used before.
    cars->setCurrentImei(m_selectCar.imei.value_or(QString()));
    // Moves the checkmark, which cellForRowAtIndexPath places by comparing with the current IMEI.
    m_tableView->reloadData();
    cars->setOnlineStatus(readsOnline(m_selectCar.status) ? 1 : 0);
    qInfo("online status: %d", cars->onlineStatus());
    cars->setIsCar(isCar(m_selectCar));
    navigationController()->popViewControllerAnimated(true);
}

void TotalCarListController::ClickTestMode()
{
    // Neither callback reads its copy of busy; holding it is the point, as it keeps the hold alive
    // until the callbacks are released.
    const JRHUDManager::BusyHold busy = JRHUDManager::sharedInstance()->busyOver(this, L(QStringLiteral("Sending command")));
    // Taken now, so that the command and the wizard get the same IMEI even if another row is
    // picked before the reply.
    const QString imei = m_selectCar.imei.value_or(QString());
    ServerChange::start<BasePackage>(
        this,
        [userId = TSystemConfig::sharedInstance()->userId(), imei](QObject* change, auto success, auto failure) {
            ApiRequest::doSendCarOrder(
                change, userId, imei, QStringLiteral("test"), QStringLiteral("0"), success, failure);
        },
        {},
        [this, imei, busy](const BasePackage&) {
            JRHUDManager::sharedInstance()->succeeded(L(QStringLiteral("Command sent successfully")));
            // The wizard opens only after the command has succeeded; a failure shows its text and
            // leaves the list in place.
            auto* wizard = new TestModeViewController;
            wizard->setImei(imei);
            navigationController()->pushViewController(wizard, true);
        },
        [busy](
            const ApiFailure& failure) { JRHUDManager::sharedInstance()->failed(FailureText::shown(failure)); });
}

void TotalCarListController::sendCode()
{
    auto* commands = new InstructionViewController;
    // The next screen gets the whole car as it was when the row was picked, not its place in the
    // list.
    commands->setCar(m_selectCar);
    navigationController()->pushViewController(commands, true);
}

void TotalCarListController::ClickEdiet()
{
    auto* form = new EditCarViewController;
    form->setCar(m_selectCar);
    // The icon is handed over as the optional it is, so a car without one stays distinct from one
    // with an empty name.
    form->setType(m_selectCar.vehicleIcon);
    navigationController()->pushViewController(form, true);
}
