#pragma once
// Alerts the demo world raises by itself: a watched vehicle leaving or entering its fence (while its
// fence alert is on) and its engine switched on or off. Each goes to the front of the world's alert
// list, unread, and its push payload to the client's push socket addressed to the vehicle's tag, as
// the push service carries it: the client shows it only while its own session is the owner's.

#include "DemoFence.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class DemoWorld;

class WorldAlerts
{
public:
    explicit WorldAlerts(DemoWorld& world);

    // Where the running client takes push payloads; empty: alerts are only listed.
    void setPushSocket(const QString& name) { m_pushSocket = name; }
    // Starts watching the vehicle from its present state; nothing is raised for it.
    void watch(const QString& imei);

    // Looks at the watched vehicle once more: moved since the last look means its engine runs, still
    // for kStillLooksToPark looks means it was switched off; crossing its fence's edge either way. A
    // fence saved since the last look is crossed by nothing: the vehicle starts out where it stands.
    void look();
    static constexpr int kStillLooksToPark = 3;

    // Whether the point lies within the fence's radius; false without a fence.
    static bool insideFence(const QJsonObject& position, const std::optional<DemoFence>& fence);

private:
    void raise(const QString& alarmType, const QString& status, const QString& statusName, const QString& typeName);
    void setEngine(bool on);

    DemoWorld& m_world;
    QString m_pushSocket;
    QString m_imei;
    QString m_lastFixTime;
    std::optional<DemoFence> m_fence;
    bool m_inside = false;
    bool m_engineOn = false;
    int m_stillLooks = 0;
};
