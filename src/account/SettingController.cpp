/*
 * Shows a two-section menu whose rows each open another screen. viewDidLoad fills m_dataArray
 * before it hands itself to the table, and the data source methods take every count and title from
 * that list. A tap goes through didSelectRowAtIndexPath to screenForRow, which chooses by section
 * and row and never looks at the title, so the list and that method must keep the same order.
 */
#include "account/SettingController.h"

#include "account/AboutViewController.h"
#include "alerts/SOSSettingController.h"
#include "commands/SafeSettingController.h"
#include "lock/GestureViewController.h"
#include "platform/Localizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

namespace {

const QString kCellIdentifier = QStringLiteral("CELL");
// The smallest positive height: no visible header.
constexpr double kNoHeader = 0.0001;
// With headers of almost no height, this footer makes the gap between the sections.
constexpr double kFooterHeight = 20;

} // namespace

SettingController::SettingController(QObject* parent)
    : FCBaseController(parent)
{
}

void SettingController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Setting")));
    addSideMenuNavigationItem();
    setGreyBackground();
    // A title's position decides what it opens: a row moved or inserted here needs the same change
    // in screenForRow.
    m_dataArray = {
        { L(QStringLiteral("Instruction password")), L(QStringLiteral("Alert")), L(QStringLiteral("Gesture")) },
        { L(QStringLiteral("About")) },
    };
    m_tableView = new TableView(TableView::Style::Grouped, view());
    m_tableView->setGeometry(view()->rect());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

// Only the rows are brought up to date: no page view is reported for this screen.
void SettingController::viewWillAppear(bool animated)
{
    // Naming ViewController here bypasses FCBaseController's own handling of the appearance.
    ViewController::viewWillAppear(animated);
    m_tableView->reloadData();
}

void SettingController::viewDidLayoutSubviews()
{
    FCBaseController::viewDidLayoutSubviews();
    // The table is null until viewDidLoad has created it, and a layout pass may come earlier.
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

int SettingController::numberOfSections(TableView*)
{
    return int(m_dataArray.size());
}

int SettingController::numberOfRowsInSection(TableView*, int section)
{
    // value() yields an empty list for a section out of range, so the answer is then 0 rows.
    return int(m_dataArray.value(section).size());
}

TableViewCell* SettingController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    TableViewCell* cell = tableView->dequeueReusableCell(kCellIdentifier);
    if (!cell)
        cell = new TableViewCell(TableViewCell::Style::Default, kCellIdentifier);
    // Set on every call, because a reused cell still carries the title of its former row.
    cell->textLabel()->setText(m_dataArray.value(indexPath.section).value(indexPath.row));
    cell->setAccessoryType(TableViewCell::Accessory::DisclosureIndicator);
    return cell;
}

double SettingController::heightForHeaderInSection(TableView*, int)
{
    return kNoHeader;
}

double SettingController::heightForFooterInSection(TableView*, int)
{
    return kFooterHeight;
}

void SettingController::didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    tableView->deselectRow(indexPath, true);
    if (ViewController* screen = screenForRow(indexPath))
        navigationController()->pushViewController(screen, true);
}

// Each call creates a new screen without a parent, so call it only to push the result.
ViewController* SettingController::screenForRow(const IndexPath& indexPath) const
{
    // Section 1 is settled here; the switch below sees the row alone and serves section 0.
    if (indexPath.section == 1)
        return indexPath.row == 0 ? new AboutViewController : nullptr;
    switch (indexPath.row) {
    case 0:
        return new SafeSettingController;
    case 1:
        return new SOSSettingController;
    case 2:
        return new GestureViewController;
    default:
        // A row without a screen gives null, and the tap then only deselects the row.
        return nullptr;
    }
}
