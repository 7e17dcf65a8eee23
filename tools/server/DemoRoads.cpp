/*
 * Lays out a regular grid of named streets and answers address and route questions by arithmetic
 * on it instead of searching a road graph. The constructor fills one list, rows first and columns
 * after them, and road() computes an index into it from a coordinate, so that order must hold.
 * Addresses and routes both start by snapping a point to its nearest road with nearestRoad. A
 * route then joins the two snapped points through grid crossings, leg by leg, with along.
 */
#include "DemoRoads.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The grid runs through the demo car's home street.
constexpr double originLat = 22.5410;
constexpr double originLng = 114.0620;
constexpr double latStep = 0.004; // about 445 m
constexpr double lngStep = 0.0045; // about 460 m at this latitude
constexpr int firstRow = -18, lastRow = 20; // latitudes 22.469 .. 22.621
constexpr int firstColumn = -44, lastColumn = 16; // longitudes 113.864 .. 114.134
// Every fourth road is an avenue, counted from the origin and not from the edge, so row 0 and
// column 0 are avenues.
constexpr int majorEvery = 4;
// Farther than this from every road there is no address and no route.
constexpr double reachMetres = 2000;
// House numbers: one every 20 m, odd on the north and east sides.
constexpr double metresPerNumber = 20;
constexpr double earthRadius = 6371008.8;

// One name for each of the 39 rows, from south to north. Row 0 has slot 18 and is an avenue, which
// makes it "深南大道".
const QStringList eastWestNames {
    u"滨海"_s,
    u"沙河"_s,
    u"白石"_s,
    u"海园"_s,
    u"望海"_s,
    u"后海"_s,
    u"登良"_s,
    u"学府"_s,
    u"创业"_s,
    u"桂庙"_s,
    u"东滨"_s,
    u"沙嘴"_s,
    u"福荣"_s,
    u"福强"_s,
    u"金田"_s,
    u"福民"_s,
    u"福华"_s,
    u"福中"_s,
    u"深南"_s,
    u"红荔"_s,
    u"莲花"_s,
    u"笋岗"_s,
    u"泥岗"_s,
    u"梅林"_s,
    u"北环"_s,
    u"侨香"_s,
    u"香梅"_s,
    u"景田"_s,
    u"百花"_s,
    u"园岭"_s,
    u"华富"_s,
    u"银湖"_s,
    u"龙珠"_s,
    u"留仙"_s,
    u"玉龙"_s,
    u"民治"_s,
    u"布龙"_s,
    u"清湖"_s,
    u"观澜"_s,
};
// One name for each of the 61 columns, from west to east.
const QStringList northSouthNames {
    u"宝安"_s,
    u"新安"_s,
    u"创业"_s,
    u"前进"_s,
    u"宝民"_s,
    u"新湖"_s,
    u"裕安"_s,
    u"海秀"_s,
    u"航城"_s,
    u"西乡"_s,
    u"固戍"_s,
    u"兴华"_s,
    u"宝源"_s,
    u"前海"_s,
    u"月亮湾"_s,
    u"南新"_s,
    u"南山"_s,
    u"南光"_s,
    u"南海"_s,
    u"荔秀"_s,
    u"常兴"_s,
    u"向南"_s,
    u"科技"_s,
    u"科苑"_s,
    u"高新"_s,
    u"深湾"_s,
    u"沙河西"_s,
    u"白石洲"_s,
    u"华侨城"_s,
    u"侨城东"_s,
    u"农林"_s,
    u"香蜜湖"_s,
    u"红荔西"_s,
    u"安托山"_s,
    u"新洲"_s,
    u"金地"_s,
    u"益田"_s,
    u"民田"_s,
    u"海田"_s,
    u"福田"_s,
    u"中心"_s,
    u"彩田"_s,
    u"皇岗"_s,
    u"新华"_s,
    u"金田北"_s,
    u"上步中"_s,
    u"华强北"_s,
    u"燕南"_s,
    u"华发"_s,
    u"红岭"_s,
    u"泥岗西"_s,
    u"宝安南"_s,
    u"东门中"_s,
    u"解放"_s,
    u"建设"_s,
    u"和平"_s,
    u"人民南"_s,
    u"沿河"_s,
    u"布心"_s,
    u"太白"_s,
    u"爱国"_s,
};

// A degree of longitude shrinks with the cosine of the latitude, while a degree of latitude keeps
// one length.
double metresPerDegreeLng(double lat)
{
    return earthRadius * M_PI / 180.0 * std::cos(qDegreesToRadians(lat));
}

constexpr double metresPerDegreeLat = earthRadius * M_PI / 180.0;

// The slot must not be negative, so callers count it from the first row or column. If the grid
// outgrows the list, names repeat instead of running out.
QString nameFor(const QStringList& names, int slot, bool major)
{
    return names.at(slot % names.size()) + (major ? u"大道"_s : u"路"_s);
}

} // namespace

DemoRoads::DemoRoads()
    : m_south(originLat + firstRow * latStep)
    , m_north(originLat + lastRow * latStep)
    , m_west(originLng + firstColumn * lngStep)
    , m_east(originLng + lastColumn * lngStep)
{
    // Rows go in from south to north, then columns from west to east. road() relies on this order
    // and on there being no gaps.
    for (int row = firstRow; row <= lastRow; ++row) {
        const bool major = row % majorEvery == 0;
        m_roads.append(
            { Axis::EastWest, row, originLat + row * latStep, nameFor(eastWestNames, row - firstRow, major), major });
    }
    for (int column = firstColumn; column <= lastColumn; ++column) {
        const bool major = column % majorEvery == 0;
        m_roads.append({ Axis::NorthSouth, column, originLng + column * lngStep,
            nameFor(northSouthNames, column - firstColumn, major), major });
    }
}

// Treats the surface as flat and scales longitude at the middle latitude, which is close enough
// over the few dozen kilometres of this map.
double DemoRoads::metresBetween(const Position& a, const Position& b)
{
    const double dy = (a.lat - b.lat) * metresPerDegreeLat;
    const double dx = (a.lng - b.lng) * metresPerDegreeLng((a.lat + b.lat) / 2);
    return std::hypot(dx, dy);
}

DemoRoads::Nearest DemoRoads::nearestRoad(const Position& point) const
{
    // Clamping puts the snapped point on the grid even for a point outside it. The distances below
    // are taken from the original point, so the gap to the edge still counts against reachMetres.
    const double lat = std::clamp(point.lat, m_south, m_north);
    const double lng = std::clamp(point.lng, m_west, m_east);
    const Road& row = road(Axis::EastWest, lat);
    const Road& column = road(Axis::NorthSouth, lng);
    const Position onRow { row.at, lng };
    const Position onColumn { lat, column.at };
    const double toRow = metresBetween(point, onRow);
    const double toColumn = metresBetween(point, onColumn);
    // On a tie the east-west road wins. The pointer leads into m_roads, which is not changed after
    // construction.
    return toRow <= toColumn ? Nearest { &row, onRow, toRow } : Nearest { &column, onColumn, toColumn };
}

const DemoRoads::Road& DemoRoads::road(Axis axis, double at) const
{
    const bool rows = axis == Axis::EastWest;
    const int first = rows ? firstRow : firstColumn;
    const int last = rows ? lastRow : lastColumn;
    // Rounds to the nearest road: latitude 22.5500 is 2.25 steps north of the origin and gives row
    // 2. The clamp keeps positions beyond the grid on its outermost road.
    const int index
        = std::clamp(int(std::lround((at - (rows ? originLat : originLng)) / (rows ? latStep : lngStep))), first, last);
    // Columns start after the 39 rows. Row 2 is thus entry 20, and column 2 is entry 39 + 46 = 85.
    const int offset = rows ? 0 : lastRow - firstRow + 1;
    return m_roads.at(offset + index - first);
}

QString DemoRoads::districtAt(double lng) const
{
    // Districts are plain bands of longitude, and each limit belongs to the band east of it.
    if (lng < 113.93)
        return u"宝安区"_s;
    if (lng < 114.00)
        return u"南山区"_s;
    return lng < 114.10 ? u"福田区"_s : u"罗湖区"_s;
}

std::optional<DemoRoads::Address> DemoRoads::addressAt(const Position& point) const
{
    const Nearest nearest = nearestRoad(point);
    if (nearest.metres > reachMetres)
        return std::nullopt;
    const Road& road = *nearest.road;
    const bool rows = road.axis == Axis::EastWest;
    // House numbers count from the west end of a row and from the south end of a column.
    const Position start = rows ? Position { road.at, m_west } : Position { m_south, road.at };
    const int along = int(metresBetween(start, nearest.onRoad) / metresPerNumber);
    const bool oddSide = rows ? point.lat >= road.at : point.lng >= road.at;
    Address address;
    address.road = road.name;
    // 1050 m from the start is step 52: number 105 on the north or east side, 106 on the other. A
    // point exactly on the road counts as north or east.
    address.number = 2 * along + (oddSide ? 1 : 2);
    address.district = districtAt(point.lng);
    address.text = u"广东省深圳市%1%2%3号"_s.arg(address.district, address.road).arg(address.number);
    return address;
}

DemoRoads::Position DemoRoads::nearestCrossing(const Nearest& snapped) const
{
    // The point stays on its road; only the coordinate along it is rounded to the nearest crossing
    // road.
    if (snapped.road->axis == Axis::EastWest)
        return { snapped.road->at, road(Axis::NorthSouth, snapped.onRoad.lng).at };
    return { road(Axis::EastWest, snapped.onRoad.lat).at, snapped.road->at };
}

// Straight along one road, through every crossing on the way.
DemoRoads::Step DemoRoads::along(const Road& road, const Position& from, const Position& to) const
{
    // Both ends must lie on this road, so that the straight distance between them is the length of
    // the step.
    Step step { road.name, { from }, metresBetween(from, to) };
    const bool rows = road.axis == Axis::EastWest;
    const double a = rows ? from.lng : from.lat;
    const double b = rows ? to.lng : to.lat;
    const double spacing = rows ? lngStep : latStep;
    const double origin = rows ? originLng : originLat;
    const int direction = b >= a ? 1 : -1;
    // k starts at the first crossing past a in the direction of travel. From 2.25 to 5.5 spacings
    // it takes 3, 4 and 5, and on the way back 5, 4 and 3. The strict comparison leaves out a
    // crossing at b, because the end point is appended afterwards.
    for (int k = int(std::floor((a - origin) / spacing)) + (direction > 0 ? 1 : 0);
         direction > 0 ? origin + k * spacing < b : origin + k * spacing > b; k += direction) {
        const double crossing = origin + k * spacing;
        // A start that lies on a crossing is already the first point and must not appear twice.
        if ((crossing - a) * direction <= 0)
            continue;
        step.points.append(rows ? Position { road.at, crossing } : Position { crossing, road.at });
    }
    step.points.append(to);
    return step;
}

std::optional<QList<DemoRoads::Step>> DemoRoads::route(const Position& start, const Position& end) const
{
    const Nearest from = nearestRoad(start);
    const Nearest to = nearestRoad(end);
    if (from.metres > reachMetres || to.metres > reachMetres)
        return std::nullopt;
    // Comparing pointers is enough, since both lead into the same m_roads.
    if (from.road == to.road)
        return QList<Step> { along(*from.road, from.onRoad, to.onRoad) };
    // To the nearest crossing, east or west to the end's column, north or south to the end's
    // crossing, and along the end's road to the end.
    const Position leave = nearestCrossing(from);
    // Each crossing takes its latitude from a row and its longitude from a column, so the corner
    // built from the two is a crossing as well.
    const Position arrive = nearestCrossing(to);
    const Position corner { leave.lat, arrive.lng };
    QList<Step> steps;
    // Legs of no length drop out, for instance when leave and corner coincide. Legs on the same
    // road are not merged, so two steps in a row may carry one name.
    const auto add = [&steps](const Step& step) {
        if (step.metres > 0)
            steps.append(step);
    };
    add(along(*from.road, from.onRoad, leave));
    add(along(road(Axis::EastWest, leave.lat), leave, corner));
    add(along(road(Axis::NorthSouth, corner.lng), corner, arrive));
    add(along(*to.road, arrive, to.onRoad));
    // Both points can snap to the same crossing on different roads, which drops all four legs. One
    // step of zero metres keeps the list from being empty.
    if (steps.isEmpty())
        steps.append(Step { from.road->name, { from.onRoad, to.onRoad }, 0 });
    return steps;
}
