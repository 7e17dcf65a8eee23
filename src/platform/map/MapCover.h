#pragma once
// Which part of a map the user sees when other widgets lie over its edges: a bar along the bottom,
// a strip along the top, buttons down one side. Each covering widget takes the edge of the map it
// costs least to leave out (ties go to the sides, where buttons stand in columns);
// one that covers the map's middle is not an edge and is left out.

#include <QList>
#include <QRectF>

namespace MapCover {

// visible: the map's part inside its parent; covers: the widgets over it; all in the map's points.
QRectF uncoveredRect(const QRectF& visible, const QList<QRectF>& covers);
// That part first, then for each edge the part left when the covers that took it take their next
// cheapest edge instead (a column of buttons at the top of a side leaves the top out rather than the
// side).
QList<QRectF> uncoveredRects(const QRectF& visible, const QList<QRectF>& covers);

} // namespace MapCover
