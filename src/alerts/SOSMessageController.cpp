#include "alerts/SOSMessageController.h"

#include "alerts/AlertRules.h"
#include "alerts/AlertScreens.h"
#include "alerts/SOSMessageCell.h"
#include "net/ApiRequest.h"
#include "net/NotificationNames.h"
#include "platform/NotificationCenter.h"
#include "platform/Scheduler.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "store/SOSMessageService.h"
#include "widgets/JRHUDManager.h"

namespace {

bool s_listShowing = true;

void clearUnseenMarks()
{
    for (const char* kind : { "obd", "geozone", "other" })
        SOSMessageService::removeSOSNoticeWithType(QString::fromLatin1(kind));
}

} // namespace

SOSMessageController::SOSMessageController(QObject* parent)
    : FCBaseController(parent)
    , m_list(PagedListPolicy::alerts(),
          [this](int page, int pageSize, List::Done done) { fetchPage(page, pageSize, std::move(done)); })
{
}

bool SOSMessageController::isListShowing()
{
    return s_listShowing;
}

void SOSMessageController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Alert notification")));
    addSideMenuOrBackNavigationItem();
    addNavigationRightItemWithImage(Images::named(QStringLiteral("警告消息_刷新"), QSize(25, 25)), 25, 25);
    buildTable();
}

void SOSMessageController::buildTable()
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

void SOSMessageController::viewDidLayoutSubviews()
{
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

void SOSMessageController::viewWillAppear(bool animated)
{
    FCBaseController::viewWillAppear(animated);
    addNotification();
    Scheduler::sharedInstance()->post(clearUnseenMarks, this);
    refreshData();
    s_listShowing = true;
}

void SOSMessageController::viewWillDisappear(bool animated)
{
    FCBaseController::viewWillDisappear(animated);
    NotificationCenter::sharedInstance()->removeObserver(this);
    s_listShowing = false;
}

void SOSMessageController::addNotification()
{
    NotificationCenter* center = NotificationCenter::sharedInstance();
    center->removeObserver(this);
    for (const QString& name : { NotificationNames::receiveObdAlert, NotificationNames::receiveFenceAlert,
             NotificationNames::receiveOtherAlert })
        center->observe(name, this, [this](const QVariant&) { receiveSOSMessageNotification(); });
}

void SOSMessageController::receiveSOSMessageNotification()
{
    removeNoDataTip();
    m_isRecSOS = true;
    refreshData();
    clearUnseenMarks();
    if (s_listShowing)
        Scheduler::sharedInstance()->post(clearUnseenMarks, this);
}

void SOSMessageController::rightItemClick(QObject*)
{
    refreshData();
}

void SOSMessageController::refreshData()
{
    m_list.reload();
}

void SOSMessageController::loadMoreData()
{
    m_list.loadMore();
}

void SOSMessageController::fetchPage(int page, int pageSize, List::Done done)
{
    const bool firstPage = page == 1;
    if (firstPage) {
        if (m_isRecSOS)
            m_isRecSOS = false;
        else if (navigationController())
            AlertScreens::showBusy(navigationController()->view());
    }
    ApiRequest::doGetAlertInfoUserId(
        this, AlertScreens::currentUserId(), QString(), QString::number(page), QString::number(pageSize), QString(),
        [firstPage, done](const AlarmPackage& reply) {
            QList<AlarmItemData> rows = reply.data ? reply.data->result : QList<AlarmItemData>();
            AlertRules::fillContents(rows);
            done(rows);
            if (firstPage)
                AlertScreens::showSuccess();
        },
        [this, firstPage, done](const ApiFailure& failure) {
            done(std::nullopt);
            if (firstPage)
                AlertScreens::showFailure(failure.message());
            else
                JRHUDManager::totastOnView(view(), failure.message());
        });
}

int SOSMessageController::numberOfRowsInSection(TableView*, int)
{
    return int(m_list.rows().size());
}

double SOSMessageController::heightForRowAtIndexPath(TableView*, const IndexPath& indexPath)
{
    return SOSMessageCell::getHeightWithContent(m_list.rows().value(indexPath.row).content.value_or(QString()));
}

TableViewCell* SOSMessageController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    const QString identifier = QStringLiteral("cell");
    auto* cell = static_cast<SOSMessageCell*>(tableView->dequeueReusableCell(identifier));
    if (!cell) {
        cell = new SOSMessageCell(TableViewCell::Style::Default, identifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    }
    const AlarmItemData& alert = m_list.rows().value(indexPath.row);
    cell->setModel(alert);
    cell->setType(alert.alarmType.value_or(QString()));
    return cell;
}
