/*
 * Fetches the first-level alert kinds once, when the view loads, and lists them one per row. The
 * reply replaces m_dateArray and reloads the table; choosing a row hands that entry to a new
 * detail screen, which makes its own request. This screen changes nothing on the server.
 */
#include "alerts/SOSSettingTypeController.h"

#include "alerts/AlertScreens.h"
#include "alerts/SOSSettingDetailTypeController.h"
#include "net/ApiRequest.h"
#include "platform/Localizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "store/CarListManager.h"
#include "store/TSystemConfig.h"
#include "widgets/JRHUDManager.h"
#include "widgets/Theme.h"

#include <QLabel>

SOSSettingTypeController::SOSSettingTypeController(QObject* parent)
    : FCBaseController(parent)
{
}

void SOSSettingTypeController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("nofitication type")));
    addNavigationLeftItemWithTitle(L(QStringLiteral("Back")));
    m_tableView = new TableView(TableView::Style::Grouped, view());
    m_tableView->setGeometry(view()->rect());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    requestKinds();
}

void SOSSettingTypeController::viewDidLayoutSubviews()
{
    // The table exists only once viewDidLoad has made it, so an earlier layout pass has nothing to
    // resize.
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

void SOSSettingTypeController::requestKinds()
{
    // The row count is zero until this reply arrives; on failure the message is shown and the list
    // keeps what it had.
    ApiRequest::doGetOneLevelType(
        this, TSystemConfig::sharedInstance()->userId(), CarListManager::sharedInstance()->currentImei(),
        [this](const AlarmFirstTypePackage& reply) {
            m_dateArray = reply.data;
            m_tableView->reloadData();
        },
        [this](const ApiFailure& failure) { JRHUDManager::totastOnView(view(), failure.message(), 1.0); });
}

void SOSSettingTypeController::leftItemClick(QObject*)
{
    goBack();
}

int SOSSettingTypeController::numberOfRowsInSection(TableView*, int)
{
    return int(m_dateArray.size());
}

double SOSSettingTypeController::heightForRowAtIndexPath(TableView*, const IndexPath&)
{
    return 44;
}

double SOSSettingTypeController::heightForHeaderInSection(TableView*, int)
{
    return 20;
}

TableViewCell* SOSSettingTypeController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    const QString identifier = QStringLiteral("cell");
    TableViewCell* cell = tableView->dequeueReusableCell(identifier);
    // Font, colour and arrow are the same for every row, so they are set once per cell. The text
    // is set on each call, because a reused cell still carries its former row's text.
    if (!cell) {
        cell = new TableViewCell(TableViewCell::Style::Default, identifier);
        cell->textLabel()->setFont(Theme::font(16));
        cell->textLabel()->setStyleSheet(Theme::colorSheet(Theme::gray));
        cell->setAccessoryType(TableViewCell::Accessory::DisclosureIndicator);
    }
    cell->textLabel()->setText(m_dateArray.value(indexPath.row).value);
    return cell;
}

void SOSSettingTypeController::didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    tableView->deselectRow(indexPath, true);
    auto* detail = new SOSSettingDetailTypeController;
    // The kind goes in before the push, since the detail screen reads it in viewDidLoad for its
    // title and request.
    detail->setParentAlarmData(m_dateArray.value(indexPath.row));
    // The screen was created without a parent, so with no navigation stack to push it on it is
    // deleted here.
    if (navigationController())
        navigationController()->pushViewController(detail, true);
    else
        delete detail;
}
