/*
 * Keeps the account's vehicle list in memory, fills it from server replies and derives the current
 * device from it and a stored IMEI. Reloads and edits are answered later and in no fixed order, so
 * two counters order them: one numbers edits as they are sent, the other counts those taken. A
 * confirmed edit first changes the listed vehicle and then starts a reload. Each list that is
 * taken also gives the push client its tags.
 */
#include "store/CarListManager.h"
#include "platform/ProcessWide.h"
#include "store/StorageKeys.h"

#include "net/ApiRequest.h"
#include "platform/ContextBound.h"
#include "platform/PushClient.h"
#include "platform/UserDefaults.h"
#include "store/ServerChange.h"
#include "store/SessionService.h"
#include "store/TSystemConfig.h"

#include <QDebug>
#include <QSet>

#include <algorithm>

namespace {

std::optional<QString> storedImei()
{
    return UserDefaults::sharedInstance()->text(StorageKeys::currentImei);
}

} // namespace

CarListManager* CarListManager::sharedInstance()
{
    static ProcessWide<CarListManager> instance([] { return new CarListManager; });
    return instance.get();
}

bool CarListManager::curentImeiIsGood() const
{
    const std::optional<QString> stored = storedImei();
    if (!stored)
        return false;
    return std::any_of(
        m_carArray.cbegin(), m_carArray.cend(), [&stored](const CarData& car) { return car.imei == stored; });
}

QString CarListManager::currentImei() const
{
    if (curentImeiIsGood()) {
        const QString stored = storedImei().value_or(QString());
        // An empty stored text can match a vehicle whose IMEI is empty, so it may pass the check
        // above and is turned down here.
        if (!stored.isEmpty())
            return stored;
    }
    // The fallback is not stored: the vehicle list is the only place that chooses a device.
    if (!m_carArray.isEmpty())
        return m_carArray.first().imei.value_or(QString());
    return QString();
}

void CarListManager::setCurrentImei(const QString& imei)
{
    // The IMEI is stored without a look at the list: while no listed vehicle has it, currentImei()
    // answers with the first vehicle's.
    qDebug().noquote() << QStringLiteral("切换到: %1").arg(imei);
    UserDefaults* defaults = UserDefaults::sharedInstance();
    defaults->setText(StorageKeys::currentImei, imei);
    defaults->synchronize();
}

std::optional<CarData> CarListManager::currentCar() const
{
    const QString imei = currentImei();
    for (const CarData& car : m_carArray) {
        // An absent IMEI differs even from empty text, so a first vehicle without one is not found
        // through the empty fallback.
        if (car.imei == imei)
            return car;
    }
    return std::nullopt;
}

void CarListManager::refreshCarListSuccess(QObject* context, Handler success, Handler failure)
{
    // Only the caller's handler is tied to context; refreshFailed is emitted for a failure even
    // after context has gone.
    failure = ContextBound::handler(context, std::move(failure));
    reload(ContextBound::handler(context, std::move(success)), [this, failure](const ApiFailure& reason) {
        emit refreshFailed(reason);
        if (failure)
            failure();
    });
}

void CarListManager::reload(Handler success, ApiRequest::Failure failure)
{
    ApiRequest::doGetCarList(
        SessionService::sharedInstance()->sessionContext(), TSystemConfig::sharedInstance()->userId(),
        [this, success = std::move(success), editsBefore = m_editsTaken](const CarPackage& reply) {
            // If the count was 2 at sending and an edit has made it 3, the list is kept, yet
            // success still runs.
            if (m_editsTaken == editsBefore)
                takeCarList(reply.data);
            if (success)
                success();
        },
        [failure = std::move(failure)](const ApiFailure& reason) {
            if (failure)
                failure(reason);
        });
}

void CarListManager::saveCarEdit(
    QObject* screen, const CarEdit& edit, ApiRequest::Success<BasePackage> shown, ApiRequest::Failure failed)
{
    // The edit's number is drawn here, at sending, so it follows the order of saving and not that
    // of the replies.
    ServerChange::start<BasePackage>(
        screen,
        [userId = TSystemConfig::sharedInstance()->userId(), edit](QObject* change, auto success, auto failure) {
            ApiRequest::doEditCarInfo(
                change, userId, edit.carModels, edit.plateNum, edit.deviceName, edit.imei, success, failure);
        },
        [this, sent = ++m_editsSent, edit](const BasePackage&) {
            // The edit must be counted before the reload notes the count; the other way round,
            // that reload's own reply would be discarded.
            takeCarEdit(sent, edit);
            reloadAfterChange();
        },
        std::move(shown), std::move(failed));
}

void CarListManager::takeCarEdit(quint64 edit, const CarEdit& fields)
{
    quint64& takenFrom = m_takenFrom[fields.imei];
    // With edits 4 and 5 of one IMEI, 5 answered first leaves 5 here, and 4 is then ignored. An
    // IMEI's first edit finds 0 and passes, as numbers start at 1.
    if (takenFrom > edit)
        return;
    takenFrom = edit;
    ++m_editsTaken;
    for (CarData& car : m_carArray) {
        if (car.imei != fields.imei)
            continue;
        car.plateNum = fields.plateNum;
        car.deviceName = fields.deviceName;
        if (fields.carModels)
            car.carModels = fields.carModels;
    }
}

void CarListManager::takeCarList(const QList<CarData>& cars)
{
    m_carArray = cars;
    QSet<QString> tags;
    for (const CarData& car : cars) {
        // A tag must name a device: a vehicle without an IMEI adds none.
        if (car.imei && !car.imei->isEmpty())
            tags.insert(*car.imei);
    }
    PushClient::sharedInstance()->setTags(tags);
}
