/*
 * Moves one vehicle of the demo world along a closed rectangle of roads, one fixed time step at a
 * time. Choosing the vehicle lays out the corners and resets distance and clock; each advance
 * turns the distance covered so far into places and courses and writes the last fix into the
 * world. An empty corner list is the shared sign that nothing drives, so it is checked before
 * distances are worked out.
 */
#include "MovingVehicle.h"

#include "DemoWorld.h"
#include "VehicleApi.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Speeds of the successive steps, so the strip shows a car in traffic rather than a constant.
const double speedsKmh[] = { 36, 42, 38, 30, 45, 40, 33, 28 };

// The road two blocks over from index in a sorted list of road positions.
double twoOver(const QList<double>& sorted, qsizetype index)
{
    // With at least three roads this is never index itself: of three, the middle one has nothing
    // two over on either side and falls back to the first, a single block away.
    if (index + 2 < sorted.size())
        return sorted.at(index + 2);
    return sorted.at(std::max<qsizetype>(0, index - 2));
}

qsizetype nearestIndex(const QList<double>& sorted, double value)
{
    qsizetype best = 0;
    for (qsizetype i = 1; i < sorted.size(); ++i) {
        if (std::abs(sorted.at(i) - value) < std::abs(sorted.at(best) - value))
            best = i;
    }
    return best;
}

// Degrees clockwise from north.
double courseFrom(const DemoRoads::Position& a, const DemoRoads::Position& b)
{
    // A degree of longitude shrinks with the cosine of the latitude; unscaled, diagonal courses
    // would lean towards east or west. atan2 takes east first so that zero is north: due west
    // gives -90, returned as 270.
    const double east = (b.lng - a.lng) * std::cos(qDegreesToRadians(a.lat));
    const double north = b.lat - a.lat;
    const double degrees = qRadiansToDegrees(std::atan2(east, north));
    return degrees < 0 ? degrees + 360 : degrees;
}

} // namespace

MovingVehicle::MovingVehicle(DemoWorld& world)
    : m_world(world)
{
}

void MovingVehicle::install(ApiRouter& router, VehicleApi& vehicles)
{
    // Moving comes before answering, so the reply can already hold the new fix. The handler refers
    // to this object and to vehicles, so both must outlive the router's use of it.
    router.add(ApiRouter::Path::Base, u"getLocation"_s, [this, &vehicles](const ApiCall& call) {
        if (m_movesWhenAsked && !m_imei.isEmpty() && call.value(u"imei"_s) == m_imei)
            advance();
        return vehicles.getLocation(call);
    });
}

void MovingVehicle::setImei(const QString& imei)
{
    m_imei = imei;
    // Cleared before the lookup, so an unknown imei leaves no round and advance() does nothing.
    m_corners.clear();
    m_travelled = 0;
    m_steps = 0;
    const DemoVehicle* vehicle = m_world.vehicle(imei);
    if (!vehicle)
        return;
    m_clock = m_world.now();
    planRound({ vehicle->position.value(u"lat"_s).toString().toDouble(),
        vehicle->position.value(u"lng"_s).toString().toDouble() });
}

// A round of two blocks by two from the crossing nearest to where the vehicle stands.
void MovingVehicle::planRound(const DemoRoads::Position& start)
{
    QList<double> latitudes;
    QList<double> longitudes;
    for (const DemoRoads::Road& road : m_roads.roads())
        (road.axis == DemoRoads::Axis::EastWest ? latitudes : longitudes).append(road.at);
    std::sort(latitudes.begin(), latitudes.end());
    std::sort(longitudes.begin(), longitudes.end());
    // Too few roads for a rectangle leave the corners empty, and the vehicle stays put.
    if (latitudes.size() < 3 || longitudes.size() < 3)
        return;
    const qsizetype row = nearestIndex(latitudes, start.lat);
    const qsizetype column = nearestIndex(longitudes, start.lng);
    const double lat0 = latitudes.at(row);
    const double lng0 = longitudes.at(column);
    const double lat1 = twoOver(latitudes, row);
    const double lng1 = twoOver(longitudes, column);
    // Neighbouring corners share a latitude or a longitude, so each leg, the closing one included,
    // runs along one road.
    m_corners = { { lat0, lng0 }, { lat0, lng1 }, { lat1, lng1 }, { lat1, lng0 } };
}

double MovingVehicle::roundMetres() const
{
    double metres = 0;
    for (qsizetype i = 0; i < m_corners.size(); ++i)
        metres += DemoRoads::metresBetween(m_corners.at(i), m_corners.at((i + 1) % m_corners.size()));
    return metres;
}

DemoRoads::Position MovingVehicle::pointAt(double metres, double* course) const
{
    // Laps fold into one: with four legs of 300 m, 1300 m leaves 100, a third of the way along the
    // first leg.
    double left = std::fmod(metres, roundMetres());
    for (qsizetype i = 0; i < m_corners.size(); ++i) {
        const DemoRoads::Position& from = m_corners.at(i);
        const DemoRoads::Position& to = m_corners.at((i + 1) % m_corners.size());
        const double leg = DemoRoads::metresBetween(from, to);
        // The last leg takes whatever rounding leaves over, so the search ends on a leg.
        if (left <= leg || i + 1 == m_corners.size()) {
            const double share = leg > 0 ? std::min(1.0, left / leg) : 0;
            *course = courseFrom(from, to);
            return { from.lat + (to.lat - from.lat) * share, from.lng + (to.lng - from.lng) * share };
        }
        left -= leg;
    }
    return m_corners.first();
}

QList<RoadDrive::Fix> MovingVehicle::advance()
{
    if (m_corners.isEmpty())
        return {};
    const double speed = speedsKmh[m_steps % std::size(speedsKmh)];
    ++m_steps;
    QList<RoadDrive::Fix> way;
    // Both ends count: 20 s at 2 s apart gives 11 fixes. At 36 km/h the car covers 200 m, and the
    // last fix is where the next step begins.
    for (int second = 0; second <= int(kStepSeconds); second += RoadDrive::kFixSeconds)
        way.append(fixAt(m_travelled + speed / 3.6 * second, speed, m_clock.addSecs(second)));
    m_travelled += speed / 3.6 * kStepSeconds;
    m_clock = m_clock.addSecs(qint64(kStepSeconds));
    writeFix(way.last());
    return way;
}

void MovingVehicle::standStill()
{
    m_clock = m_clock.addSecs(qint64(kStepSeconds));
}

RoadDrive::Fix MovingVehicle::fixAt(double metres, double speedKmh, const QDateTime& time) const
{
    double course = 0;
    const DemoRoads::Position point = pointAt(metres, &course);
    return { point.lat, point.lng, speedKmh, course, time };
}

void MovingVehicle::writeFix(const RoadDrive::Fix& step)
{
    DemoVehicle* vehicle = m_world.vehicle(m_imei);
    if (!vehicle)
        return;
    QJsonObject& fix = vehicle->position;
    fix.insert(u"lat"_s, QString::number(step.lat, 'f', 6));
    fix.insert(u"lng"_s, QString::number(step.lng, 'f', 6));
    fix.insert(u"direction"_s, QString::number(qRound(step.heading)));
    fix.insert(u"gpsSpeed"_s, QString::number(step.speedKmh, 'f', 0));
    fix.insert(u"acc"_s, u"1"_s);
    fix.insert(u"time"_s, step.time.toString(u"yyyy-MM-dd HH:mm:ss"_s));
    // Away from the roads there is no new address and the previous text stays.
    if (const std::optional<DemoRoads::Address> address = m_roads.addressAt({ step.lat, step.lng }))
        fix.insert(u"addres"_s, address->text);
}
