/*
 * Makes up a vehicle's history by driving it between places along the demo roads. Each call to
 * drive finds a path, turns it into timed fixes, stores these as track rows and adds one trip row
 * that sums them up. The random numbers come from one seeded generator, so the same seed with the
 * same calls in the same order gives the same path detours and fuel rates. Rows are appended as
 * they are made, so drives should be requested in time order to keep the track sorted.
 */
#include "TripGenerator.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString timeFormat = u"yyyy-MM-dd HH:mm:ss"_s;

// Built on first use and then shared by all generators.
const DemoRoads& roads()
{
    static const DemoRoads instance;
    return instance;
}

QString coordinate(double degrees)
{
    // Six decimals of a degree of latitude are about 0.11 m on the ground.
    return QString::number(degrees, 'f', 6);
}

QString decimal(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

DemoRoads::Position positionOf(const DemoPlace& place)
{
    return { place.lat, place.lng };
}

// Joins the points of a route to the path, dropping any point within half a metre of the one
// before, such as a corner repeated where two steps meet. Without a route the path stays as it is.
void appendSteps(QList<DemoRoads::Position>& path, const std::optional<QList<DemoRoads::Step>>& steps)
{
    if (!steps)
        return;
    for (const DemoRoads::Step& step : *steps) {
        for (const DemoRoads::Position& point : step.points) {
            if (path.isEmpty() || DemoRoads::metresBetween(path.last(), point) > 0.5)
                path.append(point);
        }
    }
}

} // namespace

TripGenerator::TripGenerator(const QString& imei, double usualSpeedKmh, quint32 seed)
    : m_imei(imei)
    , m_usualSpeedKmh(usualSpeedKmh)
    , m_random(seed)
{
}

// The middle point is moved by up to 0.012 degrees each way, about 1.3 km in latitude. The braces
// are evaluated left to right, so latitude always takes its random number before longitude.
QList<DemoRoads::Position> TripGenerator::path(const DemoPlace& from, const DemoPlace& to)
{
    // A detour off the straight line makes the drive turn more than the grid's one corner.
    const DemoRoads::Position via { (from.lat + to.lat) / 2 + between(-0.012, 0.012),
        (from.lng + to.lng) / 2 + between(-0.012, 0.012) };
    QList<DemoRoads::Position> points;
    appendSteps(points, roads().route(positionOf(from), via));
    appendSteps(points, roads().route(via, positionOf(to)));
    // If the roads give no usable path, a straight line between the places takes its place, so the
    // result has at least two points.
    if (points.size() < 2)
        points = { positionOf(from), positionOf(to) };
    return points;
}

QDateTime TripGenerator::drive(const DemoPlace& from, const DemoPlace& to, const QDateTime& start)
{
    RoadDrive drive(m_random, m_usualSpeedKmh);
    const QList<RoadDrive::Fix> fixes = drive.drive(path(from, to), start);
    addTrackPoints(fixes);
    // Filled in by the drive above, so it is read only afterwards. With 4 idle stops and 6 rapid
    // accelerations the fuel rate below rises by 0.3 * 10 = 3 litres per 100 km.
    const RoadDrive::Events& events = drive.events();
    // Town traffic: more fuel the more the car stops and starts.
    const double litresPer100Km = between(6.5, 8.0) + 0.3 * (events.idleStops + events.rapidAccelerations);
    m_trips.append(segment(m_imei, from.address, to.address, fixes, events, litresPer100Km));
    // The arrival time, from which a caller can work out the start of the next drive.
    return fixes.last().time;
}

void TripGenerator::addTrackPoints(const QList<RoadDrive::Fix>& fixes)
{
    for (const RoadDrive::Fix& fix : fixes)
        m_track.append(trackPoint(fix));
}

QJsonObject TripGenerator::trackPoint(const RoadDrive::Fix& fix)
{
    // The remainder is taken after rounding, because a heading of 359.6 rounds to 360 and has to
    // be written as 0.
    return { { u"direction"_s, QString::number(qRound(fix.heading) % 360) }, { u"gpsSpeed"_s, decimal(fix.speedKmh, 1) },
        { u"gpsTime"_s, fix.time.toString(timeFormat) }, { u"lat"_s, coordinate(fix.lat) },
        { u"lng"_s, coordinate(fix.lng) } };
}

QJsonObject TripGenerator::segment(const QString& imei, const QString& startAddr, const QString& endAddr,
    const QList<RoadDrive::Fix>& fixes, const RoadDrive::Events& events, double litresPer100Km)
{
    // Adds up the distances from fix to fix, so the length follows the bends of the drive. The
    // list must not be empty, since its first and last fixes are read below.
    double metres = 0;
    for (qsizetype i = 1; i < fixes.size(); ++i)
        metres += DemoRoads::metresBetween({ fixes[i - 1].lat, fixes[i - 1].lng }, { fixes[i].lat, fixes[i].lng });
    const qint64 seconds = fixes.first().time.secsTo(fixes.last().time);
    // Kilometres times litres per 100 km, divided by 100: 5000 m at 8.0 gives 0.4 litres.
    const double litres = metres / 1000 * litresPer100Km / 100;
    // Distance is the one number here and all other values are text. TripApi's totals read the
    // fields in exactly these forms, so a changed type would make its sums come out as 0.
    return { { u"avgFuel"_s, decimal(litresPer100Km, 1) },
        { u"avgSpeed"_s, decimal(seconds > 0 ? metres / double(seconds) * 3.6 : 0, 1) },
        { u"distance"_s, qRound(metres * 10) / 10.0 }, { u"enabledFlag"_s, u"1"_s }, { u"endAddr"_s, endAddr },
        { u"endFlag"_s, u"1"_s }, { u"endLng"_s, coordinate(fixes.last().lng) },
        { u"endTime"_s, fixes.last().time.toString(timeFormat) }, { u"fuel"_s, decimal(litres, 2) },
        { u"imei"_s, imei }, { u"lastLat"_s, coordinate(fixes.last().lat) },
        { u"lastLng"_s, coordinate(fixes.last().lng) }, { u"runTimeSecond"_s, QString::number(seconds) },
        { u"startAddr"_s, startAddr }, { u"startLat"_s, coordinate(fixes.first().lat) },
        { u"startLng"_s, coordinate(fixes.first().lng) },
        { u"startTime"_s, fixes.first().time.toString(timeFormat) },
        { u"speeding"_s, QString::number(events.speeding) },
        { u"rapida"_s, QString::number(events.rapidAccelerations) },
        { u"rapidd"_s, QString::number(events.rapidDecelerations) },
        { u"stopacc"_s, QString::number(events.idleStops) } };
}

QList<QJsonObject> TripGenerator::trips() const
{
    // Reverses a copy, so m_trips stays in driving order and later drives can still be appended.
    QList<QJsonObject> newestFirst = m_trips;
    std::reverse(newestFirst.begin(), newestFirst.end());
    return newestFirst;
}

double TripGenerator::between(double low, double high)
{
    // The result can equal low but stays below high, apart from rounding. Each call advances the
    // generator, so an added or moved call changes the values drawn after it.
    return low + m_random.generateDouble() * (high - low);
}
