#pragma once
// How the map draws one overlay: the stroke (colour with its alpha, width in points) and, for a
// closed shape, the fill. An invalid fill colour leaves the shape unfilled.

#include <QColor>

struct OverlayView
{
    QColor strokeColor;
    double lineWidth = 1;
    QColor fillColor;
};
