/*
 * Draws the driven part of a trip as map polylines of limited length. setPoints comes first and
 * projects the trip once; showReached then extends the line or rebuilds it, and showLeg adds the
 * stretch beyond the last reached point. The reached count, the pieces and the map must agree for
 * the line to grow, so forget clears them together.
 */
#include "vehicle/PlaybackTrackLine.h"

#include "platform/map/MapOverlay.h"
#include "platform/map/MapProjection.h"
#include "platform/map/MapView.h"

#include <algorithm>

void PlaybackTrackLine::setPoints(const QList<QGeoCoordinate>& points)
{
    m_points.clear();
    m_points.reserve(points.size());
    for (const QGeoCoordinate& point : points)
        m_points.append(MapProjection::mapPointForCoordinate(point));
    forget();
}

void PlaybackTrackLine::forget()
{
    m_pieces.clear();
    m_leg = nullptr;
    m_reached = 0;
    m_map.clear();
}

void PlaybackTrackLine::showReached(MapView* map, qsizetype count)
{
    count = std::clamp<qsizetype>(count, 0, m_points.size());
    // A jump in the count, another map or an empty line needs a rebuild, and so does the same
    // count again.
    if (map != m_map || count != m_reached + 1 || m_pieces.isEmpty())
        rebuild(map, count);
    else
        replaceLastPiece(map);
    m_reached = count;
    removeLeg(map);
}

void PlaybackTrackLine::rebuild(MapView* map, qsizetype count)
{
    if (m_map && !m_pieces.isEmpty())
        m_map->removeOverlays(m_pieces);
    // The leg lies on the old map, so it must go before m_map changes.
    removeLeg(m_map);
    m_pieces.clear();
    m_map = map;
    if (!map)
        return;
    // Pieces advance by 127 and share an end point, so the line has no break: 129 points give
    // indexes 0 to 127 and 127 to 128.
    for (qsizetype first = 0; first == 0 || first < count - 1; first += kPieceSize - 1) {
        const qsizetype length = std::min<qsizetype>(kPieceSize, count - first);
        m_pieces.append(map->addPolyline(m_points.mid(first, std::max<qsizetype>(length, 0))));
        if (length < kPieceSize)
            break;
    }
}

void PlaybackTrackLine::replaceLastPiece(MapView* map)
{
    // The last piece starts where the one before ends; a full one gets a new piece after it.
    const qsizetype count = m_reached + 1;
    const qsizetype first = (m_pieces.size() - 1) * (kPieceSize - 1);
    // The 129th point no longer fits, so a new piece starts with indexes 127 and 128, the same
    // split as in rebuild.
    if (count - first > kPieceSize) {
        m_pieces.append(map->addPolyline(m_points.mid(count - 2, 2)));
        return;
    }
    map->removeOverlays({ m_pieces.last() });
    m_pieces.last() = map->addPolyline(m_points.mid(first, count - first));
}

void PlaybackTrackLine::showLeg(MapView* map, const QGeoCoordinate& position)
{
    // With nothing reached there is no point to start the leg from.
    if (map != m_map || m_reached == 0)
        return;
    removeLeg(map);
    m_leg = map->addPolyline(QList<MapPoint> { m_points.at(m_reached - 1), MapProjection::mapPointForCoordinate(position) });
}

void PlaybackTrackLine::removeLeg(MapView* map)
{
    if (map && m_leg)
        map->removeOverlays({ m_leg });
    m_leg = nullptr;
}
