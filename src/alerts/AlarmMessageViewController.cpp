/*
 * Lists the fixed entries of kKinds, one row each, and opens the alert list on a tap. Each cell is
 * given the type of its kind, and the tap reads that type back from the cell to clear the kind's
 * notices before the list is pushed. A new kind therefore needs only a new entry in the table.
 */
#include "alerts/AlarmMessageViewController.h"

#include "alerts/SOSMessageController.h"
#include "alerts/SOSMessageTypeCell.h"
#include "platform/Localizer.h"
#include "platform/ui/NavigationController.h"
#include "store/SOSMessageService.h"

namespace {

// The title is a key for the localizer, the icon an image name, and the type the word by which
// SOSMessageService knows the kind.
struct Kind
{
    const char* title;
    const char* icon;
    const char* type;
};

const Kind kKinds[] = {
    { "OBD alert", "警告消息_obd提醒", "obd" },
    { "Geozones alert", "警告消息_围栏告警", "geozone" },
    { "Other alerts", "警告消息_其他告警", "other" },
};

} // namespace

AlarmMessageViewController::AlarmMessageViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void AlarmMessageViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    m_tableView = new TableView(TableView::Style::Plain, view());
    m_tableView->setGeometry(view()->rect());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    setTitle(L(QStringLiteral("Alert notification")));
    addSideMenuOrBackNavigationItem();
    m_tableView->reloadData();
}

void AlarmMessageViewController::viewDidLayoutSubviews()
{
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

int AlarmMessageViewController::numberOfRowsInSection(TableView*, int)
{
    return int(std::size(kKinds));
}

double AlarmMessageViewController::heightForRowAtIndexPath(TableView*, const IndexPath&)
{
    return 70;
}

TableViewCell* AlarmMessageViewController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    const QString identifier = QStringLiteral("cell");
    // The static cast holds because only cells of this class are created under this identifier.
    auto* cell = static_cast<SOSMessageTypeCell*>(tableView->dequeueReusableCell(identifier));
    if (!cell)
        cell = new SOSMessageTypeCell(TableViewCell::Style::Default, identifier);
    // Clamps the row into the table: with three kinds, -1 reads entry 0 and 5 reads entry 2.
    const Kind& kind = kKinds[qBound(0, indexPath.row, int(std::size(kKinds)) - 1)];
    // The icon names contain Chinese characters and must be read as UTF-8; the titles are plain
    // ASCII.
    cell->setTitle(L(QString::fromLatin1(kind.title)), QString::fromUtf8(kind.icon));
    cell->setType(QString::fromLatin1(kind.type));
    return cell;
}

void AlarmMessageViewController::didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    tableView->deselectRow(indexPath, true);
    // If the table has no cell for the row, no notice is cleared, but the list still opens.
    if (auto* cell = qobject_cast<SOSMessageTypeCell*>(tableView->cellForRow(indexPath)))
        SOSMessageService::removeSOSNoticeWithType(cell->type());
    if (navigationController())
        navigationController()->pushViewController(new SOSMessageController, true);
}
