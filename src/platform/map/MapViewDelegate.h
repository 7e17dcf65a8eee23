#pragma once
// What a map view asks of and tells its delegate. Every callback comes on the main thread.

#include "platform/map/AnnotationView.h"
#include "platform/map/OverlayView.h"

#include <memory>
#include <optional>

class MapOverlay;
class MapView;
class PointAnnotation;

class MapViewDelegate
{
public:
    virtual ~MapViewDelegate() = default;

    // Once in the map's life: the first time its shown tiles have all come (or failed) while it
    // has a delegate.
    virtual void mapViewDidFinishLoading(MapView* mapView) { Q_UNUSED(mapView) }
    // After every change of the centre or the zoom level, by code or by the user's hand.
    virtual void mapStatusDidChange(MapView* mapView) { Q_UNUSED(mapView) }
    // Asked once for each marker as it is added; null gives the map's default pin.
    virtual std::unique_ptr<AnnotationView> viewForAnnotation(MapView* mapView, PointAnnotation* annotation)
    {
        Q_UNUSED(mapView)
        Q_UNUSED(annotation)
        return nullptr;
    }
    // Asked once for each overlay as it is added; an overlay without a view is not drawn.
    virtual std::optional<OverlayView> viewForOverlay(MapView* mapView, const MapOverlay* overlay)
    {
        Q_UNUSED(mapView)
        Q_UNUSED(overlay)
        return std::nullopt;
    }
};
