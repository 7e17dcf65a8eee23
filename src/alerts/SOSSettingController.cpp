/*
 * Edits the notification settings in a table whose rows depend on two of its three switches.
 * m_dateArray holds the current shape and answers the table's questions, while the switches and
 * the two optional times hold the edited values. Moving a switch recomputes the shape and times
 * first and then tells the table which rows came or went. Picked times come back through the
 * picker's delegate call. Edits stay in this screen until the right bar item sends them all in one
 * request.
 */
#include "alerts/SOSSettingController.h"

#include "alerts/AlertScreens.h"
#include "alerts/SOSSettingTypeController.h"
#include "platform/Localizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "store/SettingService.h"
#include "widgets/JRHUDManager.h"
#include "widgets/Theme.h"

#include <QLabel>

using AlertRules::SettingRow;

namespace {

// A missing, empty or non-numeric value counts as off; any other number than 0 counts as on.
bool isOn(const std::optional<QString>& value)
{
    return value.value_or(QString()).toInt() != 0;
}

// The switch rows keep one cell each, so that a row taken off the table keeps its switch alive.
QString switchIdentifier(SettingRow row)
{
    // The enum value makes the identifier distinct: Receive gives "switch0" and AllDay "switch3".
    return QStringLiteral("switch%1").arg(int(row));
}

} // namespace

SOSSettingController::SOSSettingController(QObject* parent)
    : FCBaseController(parent)
{
}

void SOSSettingController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Setting")));
    addNavigationLeftItemWithTitle(L(QStringLiteral("Back")));
    addNavigationRightItemWithTitle(L(QStringLiteral("Compete")));
    m_tableView = new TableView(TableView::Style::Grouped, view());
    m_tableView->setGeometry(view()->rect());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);

    SettingService* settings = SettingService::sharedInstance();
    // The switches come before the shape, which is computed from their positions. Each delegate is
    // set only after makeSwitch has put the switch in its stored position, so that this first
    // setting does not reach switchMoved while m_allDay is still null.
    m_receive = makeSwitch(1, isOn(settings->message()));
    m_receive->setToggleDelegate(this);
    // Has no delegate, since its position changes no rows and is simply read when saving.
    m_sound = makeSwitch(2, isOn(settings->sound()));
    m_allDay = makeSwitch(4, isOn(settings->dayall()));
    m_allDay->setToggleDelegate(this);

    m_dateArray = AlertRules::settingShape(m_receive->selectedButton() == 1, m_allDay->selectedButton() == 1);
    // The third section holds more than its first row only when the time rows are on the table.
    showTimeRows(m_dateArray.size() > 2 && m_dateArray[2].size() > 1);
    m_tableView->reloadData();
}

void SOSSettingController::viewDidLayoutSubviews()
{
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

ToggleView* SOSSettingController::makeSwitch(int tag, bool on)
{
    // The screen's view is the first parent, and the switch stays hidden until a cell takes it as
    // its accessory view.
    auto* toggle = new ToggleView(QRect(0, 0, 60, 28), 1, 1, 0, view());
    toggle->hide();
    ViewController::setTag(toggle, tag);
    toggle->setSelectedButton(0);
    toggle->setSelectedButton(on ? 1 : 0);
    return toggle;
}

// Shown time rows start from the stored times; rows taken off forget what was picked.
void SOSSettingController::showTimeRows(bool shown)
{
    SettingService* settings = SettingService::sharedInstance();
    // An empty text and no value differ here: a shown row without a stored time holds "", while no
    // value means that the row is off the table.
    m_startShown = shown ? std::optional<QString>(settings->startTime().value_or(QString())) : std::nullopt;
    m_endShown = shown ? std::optional<QString>(settings->endTime().value_or(QString())) : std::nullopt;
}

void SOSSettingController::leftItemClick(QObject*)
{
    goBack();
}

void SOSSettingController::rightItemClick(QObject*)
{
    saveSOSSetting();
}

int SOSSettingController::numberOfSections(TableView*)
{
    return int(m_dateArray.size());
}

int SOSSettingController::numberOfRowsInSection(TableView*, int section)
{
    // value() yields an empty list for a section outside the shape, so the answer is then 0 rows.
    return int(m_dateArray.value(section).size());
}

double SOSSettingController::heightForRowAtIndexPath(TableView*, const IndexPath&)
{
    return 44;
}

double SOSSettingController::heightForHeaderInSection(TableView*, int)
{
    return 20;
}

TableViewCell* SOSSettingController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    const SettingRow row = m_dateArray.value(indexPath.section).value(indexPath.row);
    ToggleView* toggle = row == SettingRow::Receive ? m_receive
        : row == SettingRow::Sound                  ? m_sound
        : row == SettingRow::AllDay                 ? m_allDay
                                                    : nullptr;
    // Only switch rows are looked up for reuse. The others get a new cell each time, so no arrow
    // or time carries over from another row.
    TableViewCell* cell = toggle ? tableView->dequeueReusableCell(switchIdentifier(row)) : nullptr;
    if (!cell) {
        cell = new TableViewCell(TableViewCell::Style::Value1, toggle ? switchIdentifier(row) : QString());
        cell->textLabel()->setFont(Theme::font(16));
        cell->textLabel()->setStyleSheet(Theme::colorSheet(Qt::black));
    }
    cell->textLabel()->setText(L(AlertRules::settingRowTitleKey(row)));
    if (toggle) {
        cell->setAccessoryView(toggle);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    } else if (row == SettingRow::Type) {
        cell->setAccessoryType(TableViewCell::Accessory::DisclosureIndicator);
    } else {
        const std::optional<QString>& shown = row == SettingRow::StartTime ? m_startShown : m_endShown;
        cell->detailTextLabel()->setText(shown.value_or(QString()));
    }
    return cell;
}

void SOSSettingController::didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    tableView->deselectRow(indexPath, true);
    const SettingRow row = m_dateArray.value(indexPath.section).value(indexPath.row);
    if (row == SettingRow::Type) {
        if (navigationController())
            navigationController()->pushViewController(new SOSSettingTypeController, true);
    } else if (row == SettingRow::StartTime || row == SettingRow::EndTime) {
        // The localized title also serves as the picker's type, by which
        // SOSSettingPickTimeComplete tells the start from the end.
        openPicker(L(AlertRules::settingRowTitleKey(row)));
    }
}

void SOSSettingController::openPicker(const QString& title)
{
    auto* picker = new SOSSettingPickTimeView;
    picker->setDelegate(this);
    picker->setType(title);
    picker->setNewPicTime(SOSSettingPickTimeView::TimeOfDay);
    picker->showPicker();
    m_picker = picker;
}

void SOSSettingController::SOSSettingPickTimeComplete(SOSSettingPickTimeView* picker)
{
    // The time rows may have been taken off while the picker was open. Both times are set and
    // cleared together, so checking the start is enough; the pick is then dropped, as there is no
    // row to reload.
    if (!m_startShown)
        return;
    const bool start = picker->type() == L(QStringLiteral("Start time"));
    (start ? m_startShown : m_endShown) = picker->time();
    // In section 2 the start time is row 1 and the end time row 2, matching the rows that
    // switchMoved inserts and deletes.
    m_tableView->reloadRows({ { 2, start ? 1 : 2 } });
}

void SOSSettingController::selectLeftButton(ToggleView* toggleView)
{
    // Both delegate calls end in switchMoved, which reads the new position from the switches
    // instead of from the side pressed.
    switchMoved(toggleView);
}

void SOSSettingController::selectRightButton(ToggleView* toggleView)
{
    switchMoved(toggleView);
}

void SOSSettingController::switchMoved(ToggleView* toggleView)
{
    const bool receive = m_receive->selectedButton() == 1;
    const bool allDay = m_allDay->selectedButton() == 1;
    // The table takes its counts from m_dateArray, so the new shape must be in place before any
    // insert or delete below.
    m_dateArray = AlertRules::settingShape(receive, allDay);
    // Rows that return show the stored times again: a start picked as 09:00 but not saved is lost
    // when all day goes on and off.
    showTimeRows(receive && !allDay);
    if (toggleView == m_receive) {
        if (receive) {
            m_tableView->insertRows({ { 0, 1 } });
            // Section 2 comes in with as many rows as the new shape gives it: just one if all day
            // is on, three if it is off.
            m_tableView->insertSections({ 1, 2 });
        } else {
            m_tableView->deleteRows({ { 0, 1 } });
            m_tableView->deleteSections({ 1, 2 });
        }
    } else if (toggleView == m_allDay) {
        // This switch sits in section 2 itself, so that section is on the table whenever it is
        // moved, and only the two rows below it change.
        if (allDay)
            m_tableView->deleteRows({ { 2, 1 }, { 2, 2 } });
        else
            m_tableView->insertRows({ { 2, 1 }, { 2, 2 } });
    }
}

void SOSSettingController::saveSOSSetting()
{
    const AlertRules::NotificationSettings values = AlertRules::settingsToSave(m_receive->selectedButton() == 1,
        m_sound->selectedButton() == 1, m_allDay->selectedButton() == 1, m_startShown, m_endShown);
    SettingService::sharedInstance()->saveNotificationSettings(
        this, values,
        [this](const StringPackage& reply) {
            // A reply that arrives is not yet a success; confirmed() decides from its contents
            // which message is shown.
            if (!SettingService::confirmed(reply)) {
                JRHUDManager::totastOnView(view(), L(QStringLiteral("Save failed")));
                return;
            }
            JRHUDManager::totastOnView(view(), L(QStringLiteral("Saved")), 1.0);
        },
        [this](const ApiFailure& failure) { JRHUDManager::totastOnView(view(), failure.message()); });
}
