/*
 * Loads alerts page by page for the base class and follows alert pushes while the screen is in
 * view. Appearing subscribes to the pushes, reloads and raises a process-wide flag; disappearing
 * undoes the subscription and the flag. A push takes the same reload path but sets m_isRecSOS
 * first, which fetchPage uses up to leave out the busy indicator. Both paths also clear the unseen
 * marks of the three alert kinds.
 */
#include "alerts/SOSMessageController.h"

#include "alerts/AlertRules.h"
#include "alerts/AlertScreens.h"
#include "net/ApiRequest.h"
#include "net/NotificationNames.h"
#include "platform/NotificationCenter.h"
#include "platform/ProcessWide.h"
#include "platform/Scheduler.h"
#include "platform/ui/NavigationController.h"
#include "store/SOSMessageService.h"
#include "store/TSystemConfig.h"
#include "widgets/JRHUDManager.h"

namespace {

bool& listShowing()
{
    // Returned by reference, so the appearance methods assign straight to the shared value.
    static ProcessWide<bool> showing([] { return new bool(true); });
    return *showing;
}

// Removes the notices of all three kinds, since this one list shows alerts without filtering by
// kind.
void clearUnseenMarks()
{
    for (const char* kind : { "obd", "geozone", "other" })
        SOSMessageService::removeSOSNoticeWithType(QString::fromLatin1(kind));
}

} // namespace

SOSMessageController::SOSMessageController(QObject* parent)
    : BubbleListController(PagedListPolicy::alerts(), parent)
{
}

bool SOSMessageController::isListShowing()
{
    return listShowing();
}

void SOSMessageController::viewDidLoad()
{
    BubbleListController::viewDidLoad();
    setTitle(L(QStringLiteral("Alert notification")));
}

void SOSMessageController::viewWillAppear(bool animated)
{
    FCBaseController::viewWillAppear(animated);
    addNotification();
    Scheduler::sharedInstance()->post(clearUnseenMarks, this);
    refreshData();
    listShowing() = true;
}

void SOSMessageController::viewWillDisappear(bool animated)
{
    FCBaseController::viewWillDisappear(animated);
    NotificationCenter::sharedInstance()->removeObserver(this);
    listShowing() = false;
}

void SOSMessageController::addNotification()
{
    NotificationCenter* center = NotificationCenter::sharedInstance();
    // Dropping earlier subscriptions first keeps a repeated appearance from observing twice, which
    // would reload twice for one push.
    center->removeObserver(this);
    for (const QString& name : { NotificationNames::receiveObdAlert, NotificationNames::receiveFenceAlert,
             NotificationNames::receiveOtherAlert })
        center->observe(name, this, [this](const QVariant&) { receiveSOSMessageNotification(); });
}

void SOSMessageController::receiveSOSMessageNotification()
{
    // The tip may still lie over the list from an earlier empty result.
    removeNoDataTip();
    // Must be set before refreshData, because fetchPage reads it to choose between a quiet and a
    // visible load.
    m_isRecSOS = true;
    refreshData();
    clearUnseenMarks();
    if (listShowing())
        Scheduler::sharedInstance()->post(clearUnseenMarks, this);
}

void SOSMessageController::fetchPage(int page, int pageSize, List::Done done)
{
    const bool firstPage = page == 1;
    JRHUDManager::BusyHold busy;
    if (firstPage) {
        // The flag covers one first-page load: it is reset here, so the next reload by hand or on
        // appearing shows the indicator again.
        if (m_isRecSOS)
            m_isRecSOS = false;
        else if (navigationController())
            busy = JRHUDManager::sharedInstance()->busy(navigationController()->view(), AlertScreens::busyTitle);
    }
    ApiRequest::doGetAlertInfoUserId(
        this, TSystemConfig::sharedInstance()->userId(), QString(), QString::number(page), QString::number(pageSize),
        QString(),
        [firstPage, done, busy](const AlarmPackage& reply) {
            QList<AlarmItemData> rows = reply.data ? reply.data->result : QList<AlarmItemData>();
            // Heights are computed from content, so it is filled in before done passes the rows
            // on.
            AlertRules::fillContents(rows);
            done(rows);
            if (firstPage)
                AlertScreens::showSuccess();
        },
        [this, firstPage, done, busy](const ApiFailure& failure) {
            done(std::nullopt);
            if (firstPage)
                AlertScreens::showFailure(failure.message());
            else
                JRHUDManager::totastOnView(view(), failure.message());
        });
}

void SOSMessageController::fillCell(SOSMessageCell* cell, const AlarmItemData& alert)
{
    cell->setModel(alert);
    // setModel leaves the icon as it is, so without this call a reused cell would keep the icon of
    // its previous alert.
    cell->setType(alert.alarmType.value_or(QString()));
}
