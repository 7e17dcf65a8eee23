#pragma once
// The playback's driven line on the shared map, grown point by point instead of being rebuilt
// from the trip's start on every tick: the reached points lie in short pieces of which only the
// last one is rebuilt, and the leg in progress is one two-point piece that each tick replaces.

#include "platform/map/MapTypes.h"

#include <QGeoCoordinate>
#include <QList>
#include <QPointer>

class MapOverlay;
class MapView;

class PlaybackTrackLine
{
public:
    // Points of one piece; a piece shares its first point with the one before.
    static constexpr int kPieceSize = 128;

    // All points of the trip in the map's coordinates.
    void setPoints(const QList<QGeoCoordinate>& points);

    // Shows the first count points on map, growing the line when count is one more than shown.
    void showReached(MapView* map, qsizetype count);
    // The leg in progress: from the last reached point to position.
    void showLeg(MapView* map, const QGeoCoordinate& position);
    // The map dropped its lines (it disappeared, or everything was removed).
    void forget();

    qsizetype reached() const { return m_reached; }
    int pieceCount() const { return int(m_pieces.size()); }

private:
    void rebuild(MapView* map, qsizetype count);
    void replaceLastPiece(MapView* map);
    void removeLeg(MapView* map);

    QList<MapPoint> m_points;
    QList<MapOverlay*> m_pieces;
    MapOverlay* m_leg = nullptr;
    qsizetype m_reached = 0;
    QPointer<MapView> m_map;
};
