/*
 * Lists the locally stored command records in a table and reads them again on each appearance and
 * on a tap of the right navigation item. The table callbacks take row count, heights and contents
 * from one array, so each new reading of the store must be followed by reloadData to keep the rows
 * in step with it. When an appearance finds no records, a tip is laid over the empty table.
 */
#include "commands/NoticeListViewController.h"

#include "commands/MessageCellHeight.h"
#include "commands/MessageTableViewCell.h"
#include "platform/Localizer.h"
#include "platform/ui/Images.h"
#include "store/DataBaseTool.h"
#include "widgets/JRHUDManager.h"
#include "widgets/Theme.h"

NoticeListViewController::NoticeListViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void NoticeListViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Instruction record")));
    addSideMenuOrBackNavigationItem();
    addNavigationRightItemWithImage(Images::named(QStringLiteral("警告消息_刷新")), 25, 25);
    setGreyBackground();
    m_dataArray = DataBaseTool::getAllCmd();
    m_tableView = new TableView(TableView::Style::Plain, view());
    m_tableView->setBackgroundColor(Theme::backgroundGray);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

void NoticeListViewController::viewDidLayoutSubviews()
{
    // The pointer is null until viewDidLoad has made the table, so a layout pass before that is
    // skipped.
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

// The table reloads with no records too: after a change of account it must not keep the rows of
// the account before.
void NoticeListViewController::viewWillAppear(bool animated)
{
    FCBaseController::viewWillAppear(animated);
    m_dataArray = DataBaseTool::getAllCmd();
    // The tip of an earlier appearance goes first, so it neither covers new records nor gets added
    // twice.
    removeNoDataTip();
    m_tableView->reloadData();
    if (m_dataArray.isEmpty())
        addNoDataTipToParent(QStringLiteral("%1\n\n").arg(L(QStringLiteral("No message"))), m_tableView);
}

void NoticeListViewController::rightItemClick(QObject*)
{
    // The hold is a local that lives to the end of the function, so it covers both the reading and
    // the reload.
    const JRHUDManager::BusyHold busy = JRHUDManager::sharedInstance()->busyOver(this, QStringLiteral("正在刷新数据"));
    m_dataArray = DataBaseTool::getAllCmd();
    m_tableView->reloadData();
    JRHUDManager::sharedInstance()->succeeded(QStringLiteral("刷新成功"));
}

int NoticeListViewController::numberOfRowsInSection(TableView*, int)
{
    return int(m_dataArray.size());
}

double NoticeListViewController::heightForRowAtIndexPath(TableView*, const IndexPath& indexPath)
{
    return MessageCellHeight::heightForCommunityCell(m_dataArray.value(indexPath.row));
}

TableViewCell* NoticeListViewController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    const QString identifier = QStringLiteral("MessageTableViewCell");
    // The cast relies on this identifier being used for no other cell class in this table.
    auto* cell = static_cast<MessageTableViewCell*>(tableView->dequeueReusableCell(identifier));
    if (!cell)
        cell = new MessageTableViewCell(identifier);
    cell->setCmd(m_dataArray.value(indexPath.row));
    return cell;
}
