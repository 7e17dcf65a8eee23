/*
 * Reads the fence back from the map's own overlays and markers instead of keeping a copy, and
 * formats it for the label and the save request. Only the overlay at index 0 counts, so a circle
 * behind a line is not found.
 */
#include "map/MapFence.h"

#include "map/ZVMapViewProtocol.h"
#include "platform/Localizer.h"
#include "platform/map/MapItem.h"
#include "platform/map/MapOverlay.h"
#include "platform/map/PointAnnotation.h"

#include <algorithm>

namespace MapFence {

namespace {

const MapCircle* firstCircle(const QList<MapOverlay*>& overlays)
{
    return overlays.isEmpty() ? nullptr : dynamic_cast<const MapCircle*>(overlays.first());
}

} // namespace

double firstCircleRadius(const QList<MapOverlay*>& overlays)
{
    const MapCircle* circle = firstCircle(overlays);
    return circle ? circle->radius() : 0;
}

QString builtLabelText(double radius)
{
    // The cast drops the fraction: 120.7 shows as 120 here but as 121 in circleLabelText.
    return QString::number(static_cast<int>(radius)) + L(QStringLiteral("Meter"));
}

QString circleLabelText(double radius)
{
    return QString::asprintf("%.0f", radius) + L(QStringLiteral("Meter"));
}

MapLabelItem* makeRadiusLabel(const QString& text)
{
    // From x -35 a width of 100 centres on 15, the middle of the marker; the bottom edge at 0
    // touches its top.
    auto* label = new MapLabelItem(QRectF(kLabelX, kLabelY, kLabelWidth, kLabelHeight));
    label->setTextColor(Qt::red);
    label->setAlignment(Qt::AlignCenter);
    label->setText(text);
    return label;
}

std::optional<SaveRequest> saveRequest(const QList<PointAnnotation*>& annotations, const QList<MapOverlay*>& overlays)
{
    // Searched from the back, so the latest in the list wins if several markers carry the title.
    const auto last = std::find_if(annotations.crbegin(), annotations.crend(),
        [](const PointAnnotation* annotation) { return annotation->title() == MapMarkerTitle::Last; });
    const MapCircle* circle = firstCircle(overlays);
    if (last == annotations.crend() || !circle)
        return std::nullopt;
    const QGeoCoordinate centre = (*last)->coordinate();
    // "%f" writes six decimals: a radius of 200 becomes "200.000000".
    return SaveRequest { QString::asprintf("%f", circle->radius()),
        QString::asprintf("(%f,%f)", centre.latitude(), centre.longitude()) };
}

} // namespace MapFence
