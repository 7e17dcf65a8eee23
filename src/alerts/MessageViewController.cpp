#include "alerts/MessageViewController.h"

#include "alerts/AlertRules.h"
#include "alerts/AlertScreens.h"
#include "alerts/SOSMessageCell.h"
#include "net/ApiRequest.h"
#include "net/NotificationNames.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "widgets/JRHUDManager.h"

#include <QCoreApplication>

MessageViewController::MessageViewController(QObject* parent)
    : FCBaseController(parent)
    , m_list(PagedListPolicy::messages(),
          [this](int page, int pageSize, List::Done done) { fetchPage(page, pageSize, std::move(done)); })
{
}

void MessageViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Message")));
    addSideMenuOrBackNavigationItem();
    addNavigationRightItemWithImage(Images::named(QStringLiteral("警告消息_刷新"), QSize(25, 25)), 25, 25);
    buildTable();
}

void MessageViewController::buildTable()
{
    m_tableView = new TableView(TableView::Style::Plain, view());
    m_tableView->setGeometry(view()->rect());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setBackgroundColor(QColor(240, 240, 240));
    auto* header = new QWidget;
    header->resize(view()->width(), 20);
    m_tableView->setTableHeaderView(header);
    m_list.attachTableView(m_tableView);
    m_list.setNoDataTip([this](bool show) {
        if (show)
            addNoDataTipToParent(AlertRules::noDataTip(), m_tableView);
        else
            removeNoDataTip();
    });
    m_list.setPageApplied([this](int page) {
        if (page == 1 && !m_list.rows().isEmpty())
            m_tableView->scrollToRow({ 0, 0 });
    });
}

void MessageViewController::viewDidLayoutSubviews()
{
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

void MessageViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    refreshData();
}

void MessageViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    requestUnreadCount();
}

void MessageViewController::rightItemClick(QObject*)
{
    refreshData();
}

void MessageViewController::refreshData()
{
    m_list.reload();
}

void MessageViewController::loadMoreData()
{
    m_list.loadMore();
}

void MessageViewController::fetchPage(int page, int pageSize, List::Done done)
{
    const bool firstPage = page == 1;
    if (firstPage && navigationController())
        AlertScreens::showBusy(navigationController()->view());
    ApiRequest::doGetMessageInfo(
        this, QString(), AlertScreens::currentUserId(), QString::number(page), QString::number(pageSize),
        [firstPage, done](const MessagePackage& reply) {
            QList<MessageItemData> rows = reply.data ? reply.data->result : QList<MessageItemData>();
            AlertRules::fillContents(rows);
            done(rows);
            if (firstPage)
                AlertScreens::showSuccess();
        },
        [this, firstPage, done](const ApiFailure& failure) {
            done(std::nullopt);
            if (!firstPage) {
                JRHUDManager::totastOnView(view(), failure.message());
                return;
            }
            AlertScreens::showFailure(failure.message());
            // The tip stands over whatever rows are still shown.
            addNoDataTipToParent(AlertRules::noDataTip(), m_tableView);
        });
}

// The screen may be gone when the count comes back: the notification goes out regardless.
void MessageViewController::requestUnreadCount()
{
    ApiRequest::doGetMsgUnReadCount(
        qApp, AlertScreens::currentUserId(),
        [](const StringPackage& reply) {
            if (reply.data.value_or(QString()).toInt() == 0)
                NotificationCenter::sharedInstance()->post(NotificationNames::noUnreadMessages);
        },
        [](const ApiFailure&) {});
}

int MessageViewController::numberOfRowsInSection(TableView*, int)
{
    return int(m_list.rows().size());
}

double MessageViewController::heightForRowAtIndexPath(TableView*, const IndexPath& indexPath)
{
    return SOSMessageCell::getHeightWithContent(m_list.rows().value(indexPath.row).content.value_or(QString()));
}

TableViewCell* MessageViewController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    const QString identifier = QStringLiteral("cell");
    auto* cell = static_cast<SOSMessageCell*>(tableView->dequeueReusableCell(identifier));
    if (!cell) {
        cell = new SOSMessageCell(TableViewCell::Style::Default, identifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    }
    cell->setMessage(m_list.rows().value(indexPath.row));
    return cell;
}
