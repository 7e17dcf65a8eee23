/*
 * Turns changes in one vehicle's stored position into alerts. watch records a baseline, and each
 * look compares the vehicle with it and then replaces it, so watch has to come first and look has
 * to be called repeatedly. Whether the engine runs is inferred from new fixes arriving; setEngine
 * writes the result back into the vehicle before raise lists the alert and pushes it.
 */
#include "WorldAlerts.h"

#include "DemoRoads.h"
#include "DemoWorld.h"

#include "platform/PushChannel.h"

#include <QDateTime>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

const QString timeFormat = u"yyyy-MM-dd HH:mm:ss"_s;

// Coordinates are stored as strings; a missing key or a JSON number would come out as 0.
double coordinate(const QJsonObject& position, const QString& key)
{
    return position.value(key).toString().toDouble();
}

} // namespace

WorldAlerts::WorldAlerts(DemoWorld& world)
    : m_world(world)
{
}

bool WorldAlerts::insideFence(const QJsonObject& position, const std::optional<DemoFence>& fence)
{
    if (!fence)
        return false;
    const DemoRoads::Position point { coordinate(position, u"lat"_s), coordinate(position, u"lng"_s) };
    const DemoRoads::Position centre { fence->lat.toDouble(), fence->lng.toDouble() };
    // The edge counts as inside: with a radius of 500, a point exactly 500 metres away is in.
    return DemoRoads::metresBetween(point, centre) <= fence->radius.toDouble();
}

void WorldAlerts::watch(const QString& imei)
{
    m_imei = imei;
    // The IMEI is kept even if the world doesn't know it; look then does nothing.
    const DemoVehicle* vehicle = m_world.vehicle(imei);
    if (!vehicle)
        return;
    m_lastFixTime = vehicle->position.value(u"time"_s).toString();
    m_fence = vehicle->fence;
    m_inside = insideFence(vehicle->position, vehicle->fence);
    m_engineOn = vehicle->position.value(u"acc"_s).toString() == u"1"_s;
    m_stillLooks = 0;
}

void WorldAlerts::look()
{
    DemoVehicle* vehicle = m_world.vehicle(m_imei);
    if (!vehicle)
        return;
    const QString fixTime = vehicle->position.value(u"time"_s).toString();
    // A new fix time counts as movement, whatever the coordinates say.
    const bool moved = fixTime != m_lastFixTime;
    m_lastFixTime = fixTime;
    // With the same fix time on three looks running the count goes 1, 2, 3, and the third switches
    // the engine off. One new fix starts it again from 0.
    m_stillLooks = moved ? 0 : m_stillLooks + 1;
    if (moved && !m_engineOn)
        setEngine(true);
    else if (!moved && m_engineOn && m_stillLooks >= kStillLooksToPark)
        setEngine(false);

    const bool inside = insideFence(vehicle->position, vehicle->fence);
    // m_inside was worked out for the old fence, so it can be compared only while the fence is
    // unchanged.
    const bool sameFence = vehicle->fence == m_fence;
    if (sameFence && inside != m_inside && vehicle->fenceAlarm)
        raise(u"geozone"_s, inside ? u"in"_s : u"out"_s, inside ? u"驶入围栏"_s : u"驶出围栏"_s, u"围栏报警"_s);
    // Updated even when the alarm is off, so switching it on later doesn't report an earlier
    // crossing.
    m_fence = vehicle->fence;
    m_inside = inside;
}

void WorldAlerts::setEngine(bool on)
{
    m_engineOn = on;
    // Not tested for null: look, the only caller, has just found the vehicle under this IMEI.
    DemoVehicle* vehicle = m_world.vehicle(m_imei);
    const QString value = on ? u"1"_s : u"0"_s;
    vehicle->position.insert(u"acc"_s, value);
    vehicle->state.insert(u"accStatus"_s, value);
    vehicle->state.insert(u"engine"_s, value);
    // No new fix is arriving to replace the last driving speed, so it is zeroed here.
    if (!on)
        vehicle->position.insert(u"gpsSpeed"_s, u"0"_s);
    raise(u"acc"_s, value, on ? u"ACC点火"_s : u"ACC熄火"_s, u"点火熄火提醒"_s);
}

void WorldAlerts::raise(const QString& alarmType, const QString& status, const QString& statusName, const QString& typeName)
{
    const DemoVehicle* vehicle = m_world.vehicle(m_imei);
    // An alert is filed under the owner's id, so a vehicle without an owner raises none.
    if (!vehicle || vehicle->ownerId.isEmpty())
        return;
    // The new id is one above the highest in the list: 4 and 9 give "10", an empty list "1".
    int lastId = 0;
    for (const QJsonObject& alert : m_world.alerts())
        lastId = std::max(lastId, alert.value(u"id"_s).toString().toInt());
    const QString time = QDateTime::currentDateTime().toString(timeFormat);
    const QString content = vehicle->plateNum + u' ' + statusName;
    const bool fence = alarmType == u"geozone"_s;
    m_world.alerts().prepend({ { u"content"_s, content }, { u"alarmType"_s, alarmType },
        { u"geozone"_s, fence ? u"1"_s : QString() }, { u"devName"_s, vehicle->deviceName },
        { u"enabledFlag"_s, u"1"_s }, { u"geoId"_s, fence ? u"1"_s : QString() }, { u"id"_s, QString::number(lastId + 1) },
        { u"imei"_s, vehicle->imei }, { u"isRead"_s, u"0"_s }, { u"lat"_s, vehicle->position.value(u"lat"_s) },
        { u"lng"_s, vehicle->position.value(u"lng"_s) }, { u"pushTime"_s, time }, { u"status"_s, status },
        { u"statusName"_s, statusName }, { u"typeName"_s, typeName }, { u"updationDate"_s, time },
        { u"userId"_s, vehicle->ownerId } });
    // The alert is already listed by now, so a missing socket or a failed push costs only the
    // push.
    if (m_pushSocket.isEmpty())
        return;
    const QJsonObject payload { { u"type"_s, alarmType }, { u"content"_s, content }, { u"imei"_s, vehicle->imei },
        { u"pushTime"_s, time }, { u"devName"_s, vehicle->deviceName } };
    QString error;
    // Addressed, as the push service does, to the devices tagged with the vehicle: a client takes the
    // tags of its own session's vehicles and drops them when that session ends, so the alert shows
    // only on a client logged in as the owner, whoever else logs in where.
    if (!PushChannel::sendToTag(
            m_pushSocket, vehicle->imei, QJsonDocument(payload).toJson(QJsonDocument::Compact), &error))
        qWarning("push not delivered: %s", qPrintable(error));
}
