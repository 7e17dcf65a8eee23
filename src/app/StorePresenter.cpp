/*
 * Connects the signals of the shared store objects to toasts and alerts when it is constructed, so
 * reports emitted before that are not shown. Each update answer builds a new alert with the
 * presenter as its parent.
 */
#include "app/StorePresenter.h"

#include "platform/Localizer.h"
#include "platform/ui/AlertView.h"
#include "store/CarListManager.h"
#include "store/CheckVersion.h"
#include "store/SettingService.h"
#include "widgets/JRHUDManager.h"

namespace {

void toast(const ApiFailure& failure)
{
    JRHUDManager::totastOnView(nullptr, failure.message());
}

} // namespace

StorePresenter::StorePresenter(QObject* parent)
    : QObject(parent)
{
    // The presenter is the context object of these connections, so they end with it although toast
    // is a free function.
    connect(CarListManager::sharedInstance(), &CarListManager::refreshFailed, this, &toast);
    connect(SettingService::sharedInstance(), &SettingService::refreshFailed, this, &toast);
    CheckVersion* check = CheckVersion::sharedInstance();
    connect(check, &CheckVersion::updateFound, this, &StorePresenter::showNewVersionAlert);
    connect(check, &CheckVersion::noUpdate, this, &StorePresenter::showNoUpdateAlert);
}

void StorePresenter::showNewVersionAlert()
{
    auto* alert = new AlertView(QString(), L(QStringLiteral("Found the new version")), L(QStringLiteral("Ignore")),
        { L(QStringLiteral("Download now")) }, this);
    // The button index goes straight to CheckVersion, which decides what the choice leads to.
    connect(alert, &AlertView::buttonClicked, CheckVersion::sharedInstance(), &CheckVersion::clickedButtonAtIndex);
    alert->show();
}

void StorePresenter::showNoUpdateAlert()
{
    auto* alert = new AlertView(
        QString(), L(QStringLiteral("Not found the new version")), L(QStringLiteral("Confirm")), {}, this);
    alert->show();
}
