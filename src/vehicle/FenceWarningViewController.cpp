/*
 * Runs a two-row table whose first row carries the alert switch and whose second opens the fence
 * editor. Loading the screen builds the switch and the table, then asks the server for the current
 * status and sets the switch from it. A flip by the user goes through a delegate call to
 * sendEnabled(), which sends the new value and reverts the switch on failure. Both requests use
 * the vehicle that is current when they start.
 */
#include "vehicle/FenceWarningViewController.h"

#include "net/ApiRequest.h"
#include "platform/Localizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "store/CarListManager.h"
#include "store/ServerChange.h"
#include "vehicle/CarSettingFenceController.h"
#include "vehicle/FenceAlarmRules.h"
#include "widgets/JRHUDManager.h"
#include "widgets/Theme.h"

namespace {

constexpr int kRowCount = 2;
// The smallest positive height: no visible header.
constexpr double kNoHeader = 0.01;

QString currentImei()
{
    return CarListManager::sharedInstance()->currentImei();
}

} // namespace

FenceWarningViewController::FenceWarningViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void FenceWarningViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    addSideMenuNavigationItem();
    setTitle(L(QStringLiteral("Geozones alert")));
    // Kept by the screen until row 0's cell takes it.
    m_fenceSwitch = new ToggleView(QRect(0, 0, 60, 28), 1, 1, 0, view());
    // Hidden because it would otherwise show in the view's corner before a cell holds it;
    // cellForRowAtIndexPath() shows it again.
    m_fenceSwitch->hide();
    m_fenceSwitch->setToggleDelegate(this);
    m_tableView = new TableView(TableView::Style::Grouped, view());
    m_tableView->setGeometry(view()->rect());
    m_tableView->setRowHeight(Theme::rowHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->reloadData();
    // Comes last because the reply sets m_fenceSwitch, which has to exist by then.
    loadAlarmStatus();
}

void FenceWarningViewController::viewDidLayoutSubviews()
{
    // The table is null until viewDidLoad() has made it.
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

void FenceWarningViewController::loadAlarmStatus()
{
    // A failed request only shows its message and leaves the switch where it was.
    ApiRequest::doGetGeozoneAlarmStatus(
        this, currentImei(),
        [this](const StringPackage& reply) {
            m_fenceSwitch->setSelectedButton(FenceAlarmRules::switchPosition(reply.data));
        },
        [this](const ApiFailure& failure) { JRHUDManager::totastOnView(view(), failure.message()); });
}

int FenceWarningViewController::numberOfRowsInSection(TableView*, int)
{
    return kRowCount;
}

double FenceWarningViewController::heightForHeaderInSection(TableView*, int)
{
    return kNoHeader;
}

// Each row reuses only its own cell, so the switch never moves to the editor's row.
TableViewCell* FenceWarningViewController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    const QString identifier = QStringLiteral("cell%1").arg(indexPath.row);
    TableViewCell* cell = tableView->dequeueReusableCell(identifier);
    // A reused cell needs no update, since its identifier fixes its row and the row's content does
    // not change.
    if (cell)
        return cell;
    cell = new TableViewCell(TableViewCell::Style::Default, identifier);
    if (indexPath.row == 0) {
        cell->textLabel()->setText(L(QStringLiteral("Geozones alert")));
        cell->setAccessoryView(m_fenceSwitch);
        m_fenceSwitch->show();
    } else {
        cell->textLabel()->setText(L(QStringLiteral("Set Geozone")));
        cell->setAccessoryType(TableViewCell::Accessory::DisclosureIndicator);
    }
    return cell;
}

void FenceWarningViewController::didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    tableView->deselectRow(indexPath, true);
    // Row 0 has no action of its own; its switch reports through the toggle delegate.
    if (indexPath.row == 1)
        navigationController()->pushViewController(new CarSettingFenceController, true);
}

// Left is position 0 and means off, right is position 1 and means on, the same mapping as
// FenceAlarmRules::switchPosition().
void FenceWarningViewController::selectLeftButton(ToggleView*)
{
    sendEnabled(false);
}

void FenceWarningViewController::selectRightButton(ToggleView*)
{
    sendEnabled(true);
}

// A refused change puts the switch back, so it never shows a state the server does not have.
void FenceWarningViewController::sendEnabled(bool on)
{
    // The vehicle and the value are captured at the flip, so the request keeps them even if
    // another vehicle becomes current before it is sent.
    ServerChange::start<StringPackage>(
        this,
        [imei = currentImei(), enable = FenceAlarmRules::enableValue(on)](QObject* change, auto success, auto failure) {
            ApiRequest::doEnabledGeozone(change, imei, enable, success, failure);
        },
        {}, {},
        [this, on](const ApiFailure& failure) {
            JRHUDManager::totastOnView(view(), failure.message());
            // Sets the position opposite to the one requested: a failed switch-on sent "1" and
            // returns to 0.
            m_fenceSwitch->setSelectedButton(on ? 0 : 1);
        });
}
