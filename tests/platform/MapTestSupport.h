#pragma once
// Pieces the map platform's tests share: a delegate that records what the map tells it and hands
// out the views a test sets, and reading the colours the map painted.

#include "platform/map/AnnotationView.h"
#include "platform/map/MapOverlay.h"
#include "platform/map/MapView.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/map/PointAnnotation.h"

#include <QImage>
#include <QObject>

#include <functional>

class RecordingMapDelegate : public QObject, public MapViewDelegate
{
public:
    using ViewMaker = std::function<std::unique_ptr<AnnotationView>(PointAnnotation*)>;
    using StyleMaker = std::function<std::optional<OverlayView>(const MapOverlay*)>;

    void mapViewDidFinishLoading(MapView*) override { ++finishedLoading; }
    void mapStatusDidChange(MapView*) override { ++statusChanges; }
    std::unique_ptr<AnnotationView> viewForAnnotation(MapView*, PointAnnotation* annotation) override
    {
        return makeView ? makeView(annotation) : nullptr;
    }
    std::optional<OverlayView> viewForOverlay(MapView*, const MapOverlay* overlay) override
    {
        return makeStyle ? makeStyle(overlay) : std::nullopt;
    }

    int finishedLoading = 0;
    int statusChanges = 0;
    ViewMaker makeView;
    StyleMaker makeStyle;
};

// A picture of one colour, or of two halves (left, right).
inline QPixmap solid(const QSize& size, const QColor& left, const QColor& right = QColor())
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(left);
    if (right.isValid()) {
        for (int y = 0; y < size.height(); ++y) {
            for (int x = size.width() / 2; x < size.width(); ++x)
                image.setPixelColor(x, y, right);
        }
    }
    return QPixmap::fromImage(image);
}

inline QColor colourAt(const QImage& image, const QPointF& point)
{
    return image.pixelColor(point.toPoint());
}

// Colours compared channel by channel within a tolerance (antialiasing, blending).
inline bool near(const QColor& a, const QColor& b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}
