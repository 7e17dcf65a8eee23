/*
 * Runs one repeating timer whose ticks ask for the current device's state, with one request for
 * cars and another for other vehicles. Each answer, good or failed, replaces the kept state and
 * passes the online status to CarListManager before a signal goes out, so listeners find both up
 * to date. OBD alerts change single fields of the same state between polls. The in-flight flag is
 * raised in poll() and lowered in the answer callbacks; the request methods do not check it
 * themselves.
 */
#include "vehicle/VehicleStatePoller.h"

#include "net/ApiRequest.h"
#include "net/NotificationNames.h"
#include "platform/NotificationCenter.h"
#include "platform/Scheduler.h"
#include "store/CarListManager.h"
#include "store/SOSMessageService.h"
#include "store/TSystemConfig.h"
#include "vehicle/StateValues.h"

using StateValues::intValue;
using StateValues::isOne;

namespace {

using Member = OptionalText CarStateData::*;

// Pairs the part of an alert's status before "_0" or "_1" with the state field it sets.
struct ObdStatus
{
    const char* name;
    Member member;
};

const ObdStatus obdStatuses[] = {
    { "statusLeftFrontDoors", &CarStateData::leftfd },
    { "statusLeftFrontWindows", &CarStateData::leftfw },
    { "statusLeftRearDoors", &CarStateData::leftrd },
    { "statusLeftRearWindows", &CarStateData::leftrw },
    { "statusRightFrontDoors", &CarStateData::rightfd },
    { "statusRightFrontWindows", &CarStateData::rightfw },
    { "statusRightRearDoors", &CarStateData::rightrd },
    { "statusRightRearWindows", &CarStateData::rightrw },
};

QString currentImei()
{
    return CarListManager::sharedInstance()->currentImei();
}

bool isCar()
{
    return CarListManager::sharedInstance()->isCar();
}

// A car's online status is 1 only for the text "1".
void takeCarOnlineStatus(const std::optional<CarStateData>& state)
{
    CarListManager::sharedInstance()->setOnlineStatus(state && isOne(state->onlineStatus) ? 1 : 0);
}

} // namespace

VehicleStatePoller::VehicleStatePoller(QObject* parent)
    : QObject(parent)
{
    NotificationCenter::sharedInstance()->observe(NotificationNames::updateCarStatusObd, this,
        [this](const QVariant& object) { receiveOBDStatusChange(object); });
}

VehicleStatePoller::~VehicleStatePoller()
{
    if (m_time)
        m_time->invalidate();
}

void VehicleStatePoller::start()
{
    // A second call keeps the existing timer, so two timers never poll side by side.
    if (!m_time)
        m_time = Scheduler::sharedInstance()->every(kPollSeconds, this, [this] { poll(); });
}

void VehicleStatePoller::resume()
{
    // Ensures that the timer exists before it is used on the next line.
    start();
    m_time->resume();
}

void VehicleStatePoller::pause()
{
    if (m_time)
        m_time->pause();
}

void VehicleStatePoller::setTrunk(const QString& trunk)
{
    // Does nothing before a state is known, and emits no signal: a caller that wants the change
    // drawn has to see to it.
    if (m_carState)
        m_carState->trunk = trunk;
}

// A poll still unanswered (a slow server, a reply dripping in) is waited for: a new one would only
// take another of the few connections that every other request needs as well.
void VehicleStatePoller::poll()
{
    if (m_inFlight)
        return;
    // Raised before the request goes out, so that even an answer delivered at once would lower it
    // afterwards and not leave polling blocked.
    m_inFlight = true;
    if (isCar())
        requestCarStasus();
    else
        requestElecStatus();
}

void VehicleStatePoller::requestCarStasus()
{
    ApiRequest::doGetCarState(
        this, TSystemConfig::sharedInstance()->userId(), currentImei(), QStringLiteral("getCarDeviceState"),
        [this](const CarStatePackage& reply) {
            // Lowered before the signal, so a listener may poll again from its slot.
            m_inFlight = false;
            m_carState = reply.data;
            takeCarOnlineStatus(m_carState);
            emit stateChanged(Change::Poll);
        },
        [this](const ApiFailure& failure, const CarStatePackage* reply) {
            m_inFlight = false;
            // A failed reply may still carry a state, which is kept; otherwise the old state is
            // dropped and initCarstate() fills in the closed one. That has to happen before the
            // signal, since listeners then read currentState().
            m_carState = reply ? reply->data : std::nullopt;
            initCarstate();
            takeCarOnlineStatus(m_carState);
            emit pollFailed(failure);
        });
}

void VehicleStatePoller::requestElecStatus()
{
    ApiRequest::doGetCarState(
        this, TSystemConfig::sharedInstance()->userId(), currentImei(), QStringLiteral("getHeartbeat"),
        [this](const CarStatePackage& reply) {
            m_inFlight = false;
            m_carState = reply.data;
            // The number is passed on as sent, whereas a car's status is reduced to 0 or 1.
            CarListManager::sharedInstance()->setOnlineStatus(
                intValue(m_carState ? m_carState->onlineStatus : std::nullopt));
            emit stateChanged(Change::Poll);
        },
        [this](const ApiFailure& failure, const CarStatePackage* reply) {
            m_inFlight = false;
            // Unlike a car's, this state stays empty when the failed reply carried none.
            m_carState = reply ? reply->data : std::nullopt;
            CarListManager::sharedInstance()->setOnlineStatus(m_carState && isOne(m_carState->onlineStatus) ? 1 : 0);
            emit pollFailed(failure);
        });
}

// A car that answered nothing is shown closed, stopped and disarmed.
void VehicleStatePoller::initCarstate()
{
    if (m_carState)
        return;
    // The fields hold texts, so closed is "0". The online status is not among those set, so the
    // car then counts as offline.
    const QString closed = QStringLiteral("0");
    CarStateData state;
    for (Member member : { &CarStateData::burglar, &CarStateData::engine, &CarStateData::findcar, &CarStateData::leftfd,
             &CarStateData::leftfw, &CarStateData::leftrd, &CarStateData::leftrw, &CarStateData::rightfd,
             &CarStateData::rightfw, &CarStateData::rightrd, &CarStateData::rightrw, &CarStateData::trunk })
        state.*member = closed;
    m_carState = state;
}

// The whole text has to match: "statusLeftRearWindows_1" sets leftrw to "1", while
// "statusLeftRearWindows_2" or an unlisted name changes nothing.
void VehicleStatePoller::applyObdStatus(CarStateData& state, const QString& status)
{
    for (const ObdStatus& entry : obdStatuses) {
        const QString name = QString::fromLatin1(entry.name);
        if (status == name + QStringLiteral("_0") || status == name + QStringLiteral("_1"))
            state.*entry.member = status.right(1);
    }
}

void VehicleStatePoller::receiveOBDStatusChange(const QVariant& object)
{
    if (!object.canConvert<AlarmItem>())
        return;
    const AlarmItem item = object.value<AlarmItem>();
    // A variant of the right type can still hold an empty item, which must not be dereferenced.
    if (!item)
        return;
    // An alert of another of the account's devices says nothing about the one drawn here.
    const QString imei = item->imei.value_or(QString());
    // An alert that names no device is taken as meant for the current one.
    if (!imei.isEmpty() && imei != currentImei())
        return;
    const QString status = item->status.value_or(QString());
    qInfo("status: %s", qPrintable(status));
    if (m_carState)
        applyObdStatus(*m_carState, status);
    if (isCar())
        takeCarOnlineStatus(m_carState);
    // Sent even if the status matched no door or window, or no state is kept yet.
    emit stateChanged(Change::ObdAlert);
}
