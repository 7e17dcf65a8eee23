/*
 * Turns page requests from the base class into server calls and hands the rows, or a failure, back
 * through done. Page 1 takes the busy indicator and reports its outcome there, while a later page
 * only shows a toast when it fails. The unread count asked for on leaving travels separately and
 * ends in a notification rather than in this list.
 */
#include "alerts/MessageViewController.h"

#include "alerts/AlertRules.h"
#include "alerts/AlertScreens.h"
#include "net/ApiRequest.h"
#include "net/NotificationNames.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "store/SessionService.h"
#include "store/TSystemConfig.h"
#include "widgets/JRHUDManager.h"

MessageViewController::MessageViewController(QObject* parent)
    : BubbleListController(PagedListPolicy::messages(), parent)
{
}

void MessageViewController::viewDidLoad()
{
    BubbleListController::viewDidLoad();
    setTitle(L(QStringLiteral("Message")));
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

void MessageViewController::fetchPage(int page, int pageSize, List::Done done)
{
    const bool firstPage = page == 1;
    // Both callbacks capture a copy of the hold, so it outlives this function and lasts until the
    // last copy is gone. Later pages, and a screen outside a navigation stack, get an empty hold.
    const JRHUDManager::BusyHold busy = firstPage && navigationController()
        ? JRHUDManager::sharedInstance()->busy(navigationController()->view(), AlertScreens::busyTitle)
        : JRHUDManager::BusyHold();
    ApiRequest::doGetMessageInfo(
        this, QString(), TSystemConfig::sharedInstance()->userId(), QString::number(page), QString::number(pageSize),
        [firstPage, done, busy](const MessagePackage& reply) {
            QList<MessageItemData> rows = reply.data ? reply.data->result : QList<MessageItemData>();
            // The base class measures row heights from content, so missing texts are composed
            // before the list receives the rows.
            AlertRules::fillContents(rows);
            done(rows);
            if (firstPage)
                AlertScreens::showSuccess();
        },
        [this, firstPage, done, busy](const ApiFailure& failure) {
            // No value marks a failure; an empty list would mean a page that loaded without rows.
            done(std::nullopt);
            if (!firstPage) {
                JRHUDManager::totastOnView(view(), failure.message());
                return;
            }
            AlertScreens::showFailure(failure.message());
            // The tip stands over whatever rows are still shown.
            addNoDataTipToParent(AlertRules::noDataTip(), tableView());
        });
}

// The screen may be gone when the count comes back: the notification goes out regardless, within
// the session that asked.
void MessageViewController::requestUnreadCount()
{
    ApiRequest::doGetMsgUnReadCount(
        SessionService::sharedInstance()->sessionContext(), TSystemConfig::sharedInstance()->userId(),
        [](const StringPackage& reply) {
            // A reply without a count reads as an empty string, which toInt turns into 0, so it
            // posts as well.
            if (reply.data.value_or(QString()).toInt() == 0)
                NotificationCenter::sharedInstance()->post(NotificationNames::noUnreadMessages);
        },
        [](const ApiFailure&) {});
}

void MessageViewController::fillCell(SOSMessageCell* cell, const MessageItemData& message)
{
    cell->setMessage(message);
}
