#pragma once
// The fence as the shared map holds it: the first overlay is the circle, the marker "2" its
// centre. The label texts and the "geozoneSave" values are read from there.

#include <QList>
#include <QString>

#include <optional>

class MapLabelItem;
class MapOverlay;
class PointAnnotation;

namespace MapFence {

// Where the radius label sits above the 30 x 30 fence marker.
inline constexpr double kLabelX = -35;
inline constexpr double kLabelY = -30;
inline constexpr double kLabelWidth = 100;
inline constexpr double kLabelHeight = 30;

struct SaveRequest
{
    QString radius; // "%f" of the metres
    QString geom; // "(%f,%f)" of the centre's latitude and longitude

    bool operator==(const SaveRequest&) const = default;
};

// The radius of the first overlay when it is a circle, else 0.
double firstCircleRadius(const QList<MapOverlay*>& overlays);

// A new fence marker shows the radius cut to whole metres; a new circle the radius rounded.
QString builtLabelText(double radius);
QString circleLabelText(double radius);
MapLabelItem* makeRadiusLabel(const QString& text);

// Nothing to send without the fence marker or the circle: saving then would overwrite the stored
// fence with a centre at (0, 0) or a radius of 0.
std::optional<SaveRequest> saveRequest(const QList<PointAnnotation*>& annotations, const QList<MapOverlay*>& overlays);

} // namespace MapFence
