#pragma once
// The demo map's roads: a grid of named streets over the part of Shenzhen where the demo vehicles
// drive, in WGS-84. It gives the tiles their roads, an address to any point near them ("road and
// number") and driving routes along them.

#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

class DemoRoads
{
public:
    enum class Axis { EastWest, NorthSouth };

    struct Road
    {
        Axis axis;
        int index; // position in the grid, counted from the grid's origin
        double at; // the latitude of an east-west road, the longitude of a north-south one
        QString name;
        bool major; // an avenue: wider and drawn in another colour
    };

    struct Address
    {
        QString road;
        int number = 0;
        QString district;
        QString text; // "广东省深圳市<district><road><number>号"
    };

    struct Position
    {
        double lat = 0;
        double lng = 0;
    };

    struct Step
    {
        QString road;
        QList<Position> points;
        double metres = 0;
    };

    DemoRoads();

    const QList<Road>& roads() const { return m_roads; }
    // The area the roads cover (lat as y, lng as x).
    double south() const { return m_south; }
    double north() const { return m_north; }
    double west() const { return m_west; }
    double east() const { return m_east; }

    // Nothing for a point too far from every road.
    std::optional<Address> addressAt(const Position& point) const;
    // Along the roads from the point nearest start to the point nearest end; nothing when either
    // lies too far from the roads.
    std::optional<QList<Step>> route(const Position& start, const Position& end) const;

    static double metresBetween(const Position& a, const Position& b);

private:
    struct Nearest
    {
        const Road* road;
        Position onRoad;
        double metres;
    };

    Nearest nearestRoad(const Position& point) const;
    const Road& road(Axis axis, double at) const;
    QString districtAt(double lng) const;
    // The crossing on the road nearest to a point of it.
    Position nearestCrossing(const Nearest& snapped) const;
    Step along(const Road& road, const Position& from, const Position& to) const;

    QList<Road> m_roads;
    double m_south, m_north, m_west, m_east;
};
