/*
 * Each request is logged, then its reply is bound to a copy of the result in force at that moment,
 * so setting another result later leaves pending replies unchanged. Held replies of all three
 * kinds share one list, which keeps their order across kinds.
 */
#include "platform/map/ScriptedMapServices.h"

#include "platform/Scheduler.h"

ScriptedMapServices::ScriptedMapServices(QObject* parent)
    : QObject(parent)
{
}

void ScriptedMapServices::reverseGeocode(const QGeoCoordinate& coordinate, GeocodeHandler done)
{
    m_geocodeRequests.append(coordinate);
    answer([done, result = m_geocode] { done(result); });
}

void ScriptedMapServices::drivingRoute(const QGeoCoordinate& start, const QGeoCoordinate& end, RouteHandler done)
{
    m_routeRequests.append({ start, end });
    answer([done, result = m_route] { done(result); });
}

void ScriptedMapServices::panorama(
    const QGeoCoordinate& coordinate, int level, const QString& key, PanoramaHandler done)
{
    m_panoramaRequests.append({ coordinate, level, key });
    answer([done, result = m_panorama] { done(result); });
}

void ScriptedMapServices::release()
{
    m_holding = false;
    // The list is emptied before the replies run, so one that asks again or calls hold() cannot
    // disturb this loop.
    const QList<std::function<void()>> held = std::exchange(m_held, {});
    for (const auto& reply : held)
        reply();
}

void ScriptedMapServices::answer(std::function<void()> reply)
{
    if (m_holding)
        m_held.append(std::move(reply));
    else
        Scheduler::sharedInstance()->post(std::move(reply), this);
}
