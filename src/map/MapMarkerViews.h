#pragma once
// How each screen type draws its markers: a table from the screen type and the marker's title to
// a description of the view, and the builder that turns a description into the platform's view.

#include "platform/map/AnnotationView.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class PointAnnotation;

namespace MapMarkerViews {

// The tag of the turning vehicle picture inside the moving vehicle's view.
constexpr int kVehicleImageTag = 101;

// A picture inside the marker's view, in the view's own points.
struct InnerImage
{
    QRectF frame;
    QString imageName;
    int tag = 0;

    bool operator==(const InnerImage&) const = default;
};

struct Look
{
    QString imageName; // empty: no picture of its own
    QSizeF size;
    QPointF centerOffset;
    bool selectable = false;
    // The live-position screen sizes its views before giving them a picture, so a picture's own
    // size wins over the frame there.
    bool sizeBeforeImage = false;
    std::optional<InnerImage> innerImage;
    // The inner image turns with the phone's heading.
    bool headingImage = false;
    // The fence centre carries the radius label.
    bool radiusLabel = false;
    // The vehicle of the live-position screen carries the call-out.
    bool vehicleCallout = false;

    bool operator==(const Look&) const = default;
};

struct Context
{
    bool vehicleOnline = false; // the bound vehicle's status reads as a non-zero number
    bool englishImages = false; // the first preferred language does not contain "zh"
};

// Null where the type draws the title with the platform's default marker (or for a type outside
// 0 to 5).
std::optional<Look> lookFor(qint64 screenType, const QString& title, const Context& context);

// The start and end pictures of the track screens have an English variant "<name>_英文".
QString languageVariant(const QString& name, bool english);
bool prefersEnglishImages(const QStringList& preferredLanguages);

std::unique_ptr<AnnotationView> build(const Look& look, PointAnnotation* annotation);

} // namespace MapMarkerViews
