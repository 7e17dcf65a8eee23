/*
 * Loads the sub-kinds of one alert kind, shows each with a switch and sends the chosen ones back.
 * Data runs in a circle through m_dataArray: the reply fills it, cells draw from it, a moved
 * switch writes into it through setChecked, and Save builds its value from it. The switches
 * themselves are not read on saving. Moving a switch sends nothing; only Save does.
 */
#include "alerts/SOSSettingDetailTypeController.h"

#include "alerts/AlertRules.h"
#include "alerts/AlertScreens.h"
#include "net/ApiRequest.h"
#include "platform/Localizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "store/CarListManager.h"
#include "store/ServerChange.h"
#include "store/TSystemConfig.h"
#include "widgets/JRHUDManager.h"
#include "widgets/Theme.h"

#include <QLabel>

SOSSettingDetailTypeController::SOSSettingDetailTypeController(QObject* parent)
    : FCBaseController(parent)
{
}

// The parent kind must be set by now, since the title and the request take it from here. The table
// is made before the request because the reply handler reloads it.
void SOSSettingDetailTypeController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(m_parentAlarmData.value);
    addNavigationLeftItemWithTitle(L(QStringLiteral("Back")));
    addNavigationRightItemWithTitle(L(QStringLiteral("Save")));
    m_tableView = new TableView(TableView::Style::Grouped, view());
    m_tableView->setGeometry(view()->rect());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    requestSubKinds();
}

void SOSSettingDetailTypeController::viewDidLayoutSubviews()
{
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

// Until the reply arrives the table has no rows. A failure shows its message and leaves
// m_dataArray as it was.
void SOSSettingDetailTypeController::requestSubKinds()
{
    ApiRequest::doGetSecondLevelType(
        this, TSystemConfig::sharedInstance()->userId(), CarListManager::sharedInstance()->currentImei(),
        m_parentAlarmData.id,
        [this](const AlarmSecondTypePackage& reply) {
            m_dataArray = reply.data;
            m_tableView->reloadData();
        },
        [this](const ApiFailure& failure) { JRHUDManager::totastOnView(view(), failure.message()); });
}

QString SOSSettingDetailTypeController::getSettingValue() const
{
    return AlertRules::switchedOnIds(m_dataArray);
}

void SOSSettingDetailTypeController::leftItemClick(QObject*)
{
    goBack();
}

void SOSSettingDetailTypeController::rightItemClick(QObject*)
{
    // User, device, kind and value are captured when Save is pressed, so a switch moved while the
    // request runs does not alter what is sent. On failure the screen stays open with the edits
    // still in m_dataArray.
    ServerChange::start<BasePackage>(
        this,
        [userId = TSystemConfig::sharedInstance()->userId(), imei = CarListManager::sharedInstance()->currentImei(),
            type = m_parentAlarmData.id, value = getSettingValue()](QObject* change, auto success, auto failure) {
            ApiRequest::doAlertgetSetting(change, userId, imei, type, value, success, failure);
        },
        {},
        [this](const BasePackage&) {
            JRHUDManager::totastOnView(view(), L(QStringLiteral("Saved")), 1.0);
            goBack();
        },
        [this](const ApiFailure& failure) { JRHUDManager::totastOnView(view(), failure.message()); });
}

int SOSSettingDetailTypeController::numberOfRowsInSection(TableView*, int)
{
    return int(m_dataArray.size());
}

double SOSSettingDetailTypeController::heightForRowAtIndexPath(TableView*, const IndexPath&)
{
    return Theme::rowHeight;
}

double SOSSettingDetailTypeController::heightForHeaderInSection(TableView*, int)
{
    return 20;
}

// The switch's tag is the row it shows now, so that a reused switch edits its current row.
TableViewCell* SOSSettingDetailTypeController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    const QString identifier = QStringLiteral("cell");
    TableViewCell* cell = tableView->dequeueReusableCell(identifier);
    if (!cell) {
        cell = new TableViewCell(TableViewCell::Style::Default, identifier);
        auto* toggle = new ToggleView(QRect(0, 0, 60, 28), 1, 1, 0);
        toggle->setToggleDelegate(this);
        cell->setAccessoryView(toggle);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    }
    // For a row past the end, value() gives a default-constructed entry instead of failing; the
    // const reference keeps the returned copy alive until the method ends.
    const AlarmSecondTypeData& subKind = m_dataArray.value(indexPath.row);
    cell->textLabel()->setText(subKind.value);
    auto* toggle = static_cast<ToggleView*>(cell->accessoryView());
    // Button 1 is the right, switched-on side and 0 the left, matching selectRightButton and
    // selectLeftButton.
    toggle->setSelectedButton(AlertRules::isCheckedOn(subKind.isCheck) ? 1 : 0);
    ViewController::setTag(toggle, indexPath.row);
    return cell;
}

void SOSSettingDetailTypeController::selectLeftButton(ToggleView* toggleView)
{
    setChecked(toggleView, QStringLiteral("0"));
}

void SOSSettingDetailTypeController::selectRightButton(ToggleView* toggleView)
{
    setChecked(toggleView, QStringLiteral("1"));
}

void SOSSettingDetailTypeController::setChecked(ToggleView* toggleView, const QString& isCheck)
{
    const int row = ViewController::tag(toggleView);
    // With tag 2 and "1", entry 2 becomes switched on and getSettingValue includes the change. A
    // tag outside the current list is ignored, as QList's operator[] needs a valid index.
    if (row >= 0 && row < m_dataArray.size())
        m_dataArray[row].isCheck = isCheck;
}
