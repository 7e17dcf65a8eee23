#pragma once
// The map canvas: Web-Mercator tiles (or a plain grid without them), lines and circles, and
// markers with their views, painted from the map's own small model; a selected marker's call-out
// is the only child widget. Positions are in the map's coordinate system (see MapProjection).
// Camera changes take effect at once, each followed by one status change to the delegate.

#include "platform/map/MapCamera.h"
#include "platform/map/MapRenderer.h"
#include "platform/map/MapTypes.h"
#include "platform/map/OverlayView.h"
#include "platform/map/PointAnnotation.h"
#include "platform/map/TileLoader.h"
#include "platform/ui/DelegatePointer.h"

#include <QGeoCoordinate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class AnnotationView;
class MapCircle;
class MapOverlay;
class MapPolyline;
class MapTileSource;
class MapViewDelegate;

class MapView : public QWidget
{
    Q_OBJECT
public:
    explicit MapView(QWidget* parent = nullptr);
    ~MapView() override;

    MapViewDelegate* delegate() const;
    // Only referenced; a delegate that is a QObject is forgotten when it goes.
    void setDelegate(MapViewDelegate* delegate);

    // The host screen's appearance: tiles are fetched only between these two.
    void viewWillAppear();
    void viewWillDisappear();

    // Camera.
    double zoomLevel() const { return m_zoomLevel; }
    void setZoomLevel(double zoomLevel);
    // One level out; false when the map is as far out as it goes.
    bool zoomOut();
    QGeoCoordinate centerCoordinate() const;
    void setCenterCoordinate(const QGeoCoordinate& coordinate);
    MapRect visibleMapRect() const { return camera().visibleMapRect(); }
    void setVisibleMapRect(const MapRect& rect);
    // The same inside the part of the map the user sees, keeping edgePadding points free round the
    // rect (room for markers at its edges).
    void setVisibleMapRect(const MapRect& rect, double edgePadding);
    // The same with the rect's centre kept at the middle of the map (for what follows the centre).
    void setVisibleMapRectCentred(const MapRect& rect, double edgePadding);
    // Fits the map to the markers, their views and an open call-out inside the part of the map the
    // user sees, at any distance (see MapCamera::showing); a single marker is placed there keeping
    // the zoom level.
    void showAnnotations(const QList<PointAnnotation*>& annotations);
    // The part of the map the user sees (in its points): inside its parent, less the edges that
    // the parent's other widgets over the map cover (bars, strips, buttons).
    QRectF uncoveredRect() const;
    // That part first, then the other uncovered rectangles where a cover leaves another edge out
    // (see MapCover::uncoveredRects).
    QList<QRectF> uncoveredRects() const;
    // Whether the marker's view, as drawn, lies whole in one of those parts (under nothing over the map).
    bool showsWhole(PointAnnotation* annotation) const;
    MapType mapType() const { return m_mapType; }
    void setMapType(MapType type);

    // Markers, in the order added. The map owns them.
    PointAnnotation* addAnnotation(const QGeoCoordinate& coordinate, const QString& title);
    void removeAnnotation(PointAnnotation* annotation);
    void removeAnnotations(const QList<PointAnnotation*>& annotations);
    QList<PointAnnotation*> annotations() const { return m_annotations; }
    // The view the map shows for the marker (its delegate's, or the default pin).
    AnnotationView* viewForAnnotation(PointAnnotation* annotation) const;
    // Selecting opens the marker's call-out; only markers with an enabled view can be selected.
    void selectAnnotation(PointAnnotation* annotation);
    void deselectAnnotation(PointAnnotation* annotation);
    PointAnnotation* selectedAnnotation() const { return m_selected; }

    // Overlays, drawn in the order added. The map owns them.
    MapPolyline* addPolyline(const QList<QGeoCoordinate>& coordinates);
    MapPolyline* addPolyline(const QList<MapPoint>& points);
    MapCircle* addCircle(const QGeoCoordinate& center, double radiusMetres);
    void removeOverlays(const QList<MapOverlay*>& overlays);
    QList<MapOverlay*> overlays() const;

    // Between the map's coordinates and the points of another widget (null: this one).
    QPointF convertCoordinate(const QGeoCoordinate& coordinate, const QWidget* toView) const;
    QGeoCoordinate convertPoint(const QPointF& point, const QWidget* fromView) const;

    // The loader's state of each tile the map shows now; empty without tiles.
    QList<TileLoader::State> tileStates() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct OverlayEntry
    {
        std::unique_ptr<MapOverlay> overlay;
        std::optional<OverlayView> view;
    };
    enum class Loading { Pending, Posted, Reported };

    // Where the map looks, for the view's size now.
    MapCamera camera() const { return MapCamera(m_center, m_zoomLevel, size()); }
    MapTileSource tileSource() const;
    // Moves the camera; one status change when it really moved.
    void moveCamera(const MapCamera& camera);
    template <typename Overlay> Overlay* addOverlay(std::unique_ptr<Overlay> overlay);
    void requestTiles();
    bool tilesSettled() const;
    void reportLoadedWhenSettled();
    void layoutCallout();
    void revealCallout();
    // The open call-out with its marker's view, relative to the marker's point; empty without one.
    QRectF calloutBox() const;
    void hideCallout();
    void tap(const QPointF& point);

    DelegatePointer<MapViewDelegate> m_delegate;
    MapPoint m_center;
    double m_zoomLevel;
    MapType m_mapType = MapType::Standard;
    bool m_appeared = true;
    Loading m_loading = Loading::Pending;
    QList<PointAnnotation*> m_annotations;
    QHash<PointAnnotation*, AnnotationView*> m_views;
    QPointer<PointAnnotation> m_selected;
    std::vector<OverlayEntry> m_overlays;
    MapRenderer m_renderer;
    // A press that has not yet become a drag is a tap.
    std::optional<QPointF> m_pressAt;
    MapPoint m_pressCenter;
    bool m_dragging = false;
};
