/*
 * Runs an interactive tile map whose state is a centre point, a zoom level and lists of markers
 * and overlays. Code, drags and the wheel each build a MapCamera from that state and hand it to
 * moveCamera, which stores it, asks for tiles, places the call-out, repaints and tells the
 * delegate. Painting and hit tests read the same state through camera(), so positions on screen
 * are worked out afresh. The tile loader is shared through MapManager, and the map files its
 * requests there under its own pointer. Several events check whether the shown tiles have settled,
 * until that has been reported once.
 */
#include "platform/map/MapView.h"

#include "platform/Scheduler.h"
#include "platform/map/AnnotationView.h"
#include "platform/map/CalloutView.h"
#include "platform/map/MapCover.h"
#include "platform/map/MapItem.h"
#include "platform/map/MapManager.h"
#include "platform/map/MapOverlay.h"
#include "platform/map/MapProjection.h"
#include "platform/map/MapTileSource.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/map/PointAnnotation.h"
#include "platform/map/TileLoader.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Where a new map looks before anyone moves it.
const QGeoCoordinate initialCenter(39.915, 116.404);
// One point is one map unit at level 20, so at level 12 it spans 2^8 = 256 units.
constexpr double initialZoomLevel = 12;
// Room kept around markers when the map is fitted to them.
constexpr double annotationPadding = 40;
// Room kept round an open call-out, where there is room for it.
constexpr double kCalloutMargin = 8;
// A press that moves less than this is still a tap.
constexpr int dragThreshold = 4;

// A marker's view at the origin with the items it draws beyond its frame (a heading below it, a
// turned vehicle's corners).
QRectF drawnBox(const AnnotationView* view)
{
    // Taken at the origin, the box is relative to the marker's point, as MapExtent needs it. The
    // items' frames count from the view's top left corner, hence the shift before they are joined.
    const QRectF frame = view->frameAt(QPointF(0, 0));
    QRectF drawn = frame;
    for (const MapItem* item : view->items())
        drawn |= item->drawnFrame().translated(frame.topLeft());
    return drawn;
}

} // namespace

MapView::MapView(QWidget* parent)
    : QWidget(parent)
    , m_center(MapProjection::mapPointForCoordinate(initialCenter))
    , m_zoomLevel(initialZoomLevel)
{
    // Qt no longer clears the widget before a paint, so paintEvent has to cover all of it; the
    // background painted first does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    MapManager* manager = MapManager::sharedInstance();
    connect(manager->tileLoader(), &TileLoader::tileFinished, this, [this] {
        update();
        reportLoadedWhenSettled();
    });
    // The tile source is built from the settings at each use, so asking again is enough to switch
    // to the new ones.
    connect(manager, &MapManager::settingsChanged, this, [this] {
        requestTiles();
        update();
    });
}

MapView::~MapView()
{
    // The loader outlives the map and must not keep a request filed under a dead pointer.
    MapManager::sharedInstance()->tileLoader()->cancel(this);
}

MapViewDelegate* MapView::delegate() const
{
    return m_delegate.get();
}

void MapView::setDelegate(MapViewDelegate* delegate)
{
    m_delegate = delegate;
    // The tiles may have settled while there was no delegate to tell, and no further tile would
    // then set off the report.
    reportLoadedWhenSettled();
}

void MapView::viewWillAppear()
{
    // Set before the request, because requestTiles cancels instead of asking while the flag is
    // false.
    m_appeared = true;
    requestTiles();
}

void MapView::viewWillDisappear()
{
    m_appeared = false;
    MapManager::sharedInstance()->tileLoader()->cancel(this);
}

void MapView::setZoomLevel(double zoomLevel)
{
    moveCamera(camera().lookingAt(m_center, zoomLevel));
}

bool MapView::zoomOut()
{
    // True means only that the map was above the lowest level, even if less than a whole level was
    // left.
    if (m_zoomLevel <= MapCamera::minZoomLevel)
        return false;
    setZoomLevel(m_zoomLevel - 1);
    return true;
}

QGeoCoordinate MapView::centerCoordinate() const
{
    return MapProjection::coordinateForMapPoint(m_center);
}

void MapView::setCenterCoordinate(const QGeoCoordinate& coordinate)
{
    if (coordinate.isValid())
        moveCamera(camera().lookingAt(MapProjection::mapPointForCoordinate(coordinate), m_zoomLevel));
}

void MapView::setVisibleMapRect(const MapRect& rect)
{
    // Fits to the whole widget, whatever covers it; the overload with a padding keeps to the
    // uncovered part.
    moveCamera(camera().fitting(rect));
}

void MapView::setVisibleMapRect(const MapRect& rect, double edgePadding)
{
    // Each of two opposite corners is fitted like a marker with this box round it. A padding of 20
    // gives a box from -20 to 20 both ways, which keeps the corner 20 points inside the area.
    const QRectF box(-edgePadding, -edgePadding, 2 * edgePadding, 2 * edgePadding);
    moveCamera(camera().fitting(
        { MapExtent { rect.topLeft(), box }, MapExtent { rect.bottomRight(), box } }, uncoveredRect()));
}

void MapView::setVisibleMapRectCentred(const MapRect& rect, double edgePadding)
{
    // The largest part of the uncovered one that has the map's middle as its centre.
    const QRectF uncovered = uncoveredRect();
    // The nearer edge on each axis sets the half size. In a 400 x 600 map with its top 100 points
    // covered, the middle is (200, 300) and halfHeight is min(200, 300) = 200, so the area runs
    // from y = 100 to 500. If the middle itself is covered, a distance turns negative and the half
    // size becomes 0.
    const QPointF middle(width() / 2.0, height() / 2.0);
    const double halfWidth = std::max(0.0, std::min(middle.x() - uncovered.left(), uncovered.right() - middle.x()));
    const double halfHeight = std::max(0.0, std::min(middle.y() - uncovered.top(), uncovered.bottom() - middle.y()));
    const QRectF area(middle - QPointF(halfWidth, halfHeight), QSizeF(2 * halfWidth, 2 * halfHeight));
    const QRectF box(-edgePadding, -edgePadding, 2 * edgePadding, 2 * edgePadding);
    moveCamera(camera().fitting({ MapExtent { rect.topLeft(), box }, MapExtent { rect.bottomRight(), box } }, area));
}

void MapView::showAnnotations(const QList<PointAnnotation*>& annotations)
{
    if (annotations.isEmpty())
        return;
    QList<MapExtent> markers;
    // The markers must be on this map, since drawnBox uses the view it is given without a check.
    for (PointAnnotation* annotation : annotations)
        markers.append(MapExtent { annotation->mapPoint(), drawnBox(m_views.value(annotation)) });
    // An open call-out shows whole as well, with no other marker under it where that can be.
    const QRectF callout = calloutBox();
    // The call-out counts only if its marker is among those asked for; otherwise the fit ignores
    // it.
    std::optional<MapExtent> open;
    if (!callout.isEmpty() && annotations.contains(m_selected))
        open = MapExtent { m_selected->mapPoint(), callout };
    moveCamera(camera().showing(open, markers, uncoveredRects(), annotationPadding));
    // What covers the map may have moved without the camera moving.
    update();
}

bool MapView::showsWhole(PointAnnotation* annotation) const
{
    const AnnotationView* view = m_views.value(annotation);
    if (!view)
        return false;
    // The view must fit inside a single area; one that lies across two of them does not count as
    // whole.
    const QRectF drawn = drawnBox(view).translated(camera().toViewNearest(annotation->mapPoint()));
    const QList<QRectF> areas = uncoveredRects();
    return std::any_of(areas.begin(), areas.end(), [&drawn](const QRectF& area) { return area.contains(drawn); });
}

QRectF MapView::uncoveredRect() const
{
    // Here and in revealCallout the first rectangle is taken unchecked, so the list must hold at
    // least one even when the map is wholly covered.
    return uncoveredRects().first();
}

QList<QRectF> MapView::uncoveredRects() const
{
    QRectF visible = rect();
    // A map that is a window of its own is not clipped by its parent, nor covered by the parent's
    // children.
    const QWidget* parent = isWindow() ? nullptr : parentWidget();
    if (!parent)
        return { visible };
    // The parent's rectangle is brought into the map's points. A map at y = -50 in a parent 600
    // high sees it from y = 50 to 650.
    visible &= QRectF(parent->rect().translated(-pos()));
    QList<QRectF> covers;
    // Qt keeps child widgets in stacking order, so only siblings that come after this map in the
    // list lie over it.
    bool above = false;
    for (const QObject* child : parent->children()) {
        above = above || child == this;
        const auto* widget = qobject_cast<const QWidget*>(child);
        // isHidden is asked rather than isVisible, so that bars already count while the window
        // itself is not yet shown.
        if (above && widget && widget != this && !widget->isWindow() && !widget->isHidden())
            covers.append(QRectF(widget->geometry().translated(-pos())));
    }
    return MapCover::uncoveredRects(visible, covers);
}

void MapView::setMapType(MapType type)
{
    // Stored first, as tileSource reads it when the new tiles are asked for.
    m_mapType = type;
    requestTiles();
    update();
}

PointAnnotation* MapView::addAnnotation(const QGeoCoordinate& coordinate, const QString& title)
{
    auto* annotation = new PointAnnotation(coordinate, title, this);
    m_annotations.append(annotation);
    MapViewDelegate* current = delegate();
    // The view is entered in m_views only after this call, so viewForAnnotation on the map still
    // gives null for the marker while the delegate is asked.
    std::unique_ptr<AnnotationView> own = current ? current->viewForAnnotation(this, annotation) : nullptr;
    AnnotationView* view = own ? own.release() : AnnotationView::defaultPin(annotation);
    // The marker owns its view and the map owns the marker, so deleting a marker takes its view
    // along.
    view->setParent(annotation);
    m_views.insert(annotation, view);
    // A changed view may have another frame, and the call-out sits on the top of that frame.
    connect(view, &AnnotationView::changed, this, [this] {
        layoutCallout();
        update();
    });
    connect(annotation, &PointAnnotation::coordinateChanged, this, [this] {
        layoutCallout();
        update();
    });
    update();
    return annotation;
}

void MapView::removeAnnotation(PointAnnotation* annotation)
{
    removeAnnotations({ annotation });
}

void MapView::removeAnnotations(const QList<PointAnnotation*>& annotations)
{
    for (PointAnnotation* annotation : annotations) {
        // Doubles as the check for strangers and duplicates: a marker listed twice is not found
        // the second time, so its deleted pointer is never followed.
        if (!m_annotations.removeOne(annotation))
            continue;
        // hideCallout finds the call-out through m_selected and m_views, so it has to run before
        // either forgets the marker.
        if (annotation == m_selected) {
            hideCallout();
            m_selected = nullptr;
        }
        m_views.remove(annotation);
        delete annotation;
    }
    update();
}

AnnotationView* MapView::viewForAnnotation(PointAnnotation* annotation) const
{
    return m_views.value(annotation);
}

void MapView::selectAnnotation(PointAnnotation* annotation)
{
    AnnotationView* view = m_views.value(annotation);
    // Selecting the marker that is already selected changes nothing, so its call-out is neither
    // placed again nor brought into view.
    if (!view || !view->isEnabled() || annotation == m_selected)
        return;
    // Must come before m_selected changes, or the former marker's call-out would stay open.
    hideCallout();
    m_selected = annotation;
    if (CalloutView* callout = view->calloutView(); callout && callout->contentView()) {
        QWidget* content = callout->contentView();
        // Qt hides a widget when it gets a new parent, so show() has to follow. Placing it in
        // between keeps it from appearing at an old position.
        content->setParent(this);
        layoutCallout();
        content->show();
        content->raise();
        // Comes last because calloutBox is empty until the content is visible.
        revealCallout();
    }
    update();
}

// As on a phone's map, a call-out that opens past an edge of what the user sees moves the map
// until it shows whole with its marker (where it fits at all).
void MapView::revealCallout()
{
    const QRectF box = calloutBox();
    if (box.isEmpty() || !m_selected)
        return;
    const QRectF shown = box.translated(camera().toViewNearest(m_selected->mapPoint()));
    const QList<QRectF> areas = uncoveredRects();
    // Whole in another uncovered part (beside buttons that leave the top out) is whole too.
    if (std::any_of(areas.begin() + 1, areas.end(), [&shown](const QRectF& area) { return area.contains(shown); }))
        return;
    const QRectF uncovered = areas.first();
    // The margin shrinks where room is short: in a part 300 wide, a call-out of 200 gets the full
    // 8, one of 290 gets 5, and one of 310 gets 0 instead of a negative margin.
    const double marginX = std::clamp((uncovered.width() - shown.width()) / 2, 0.0, kCalloutMargin);
    const double marginY = std::clamp((uncovered.height() - shown.height()) / 2, 0.0, kCalloutMargin);
    const QRectF bounds = uncovered.adjusted(marginX, marginY, -marginX, -marginY);
    if (bounds.isEmpty() || bounds.contains(shown))
        return;
    moveCamera(camera().bringing(shown, bounds));
}

QRectF MapView::calloutBox() const
{
    // With nothing selected the lookup gives null and the box comes out empty.
    AnnotationView* view = m_views.value(m_selected);
    CalloutView* callout = view ? view->calloutView() : nullptr;
    const QWidget* content = callout ? callout->contentView() : nullptr;
    if (!content || !content->isVisible())
        return QRectF();
    const QRectF frame = view->frameAt(QPointF(0, 0));
    // Matches the place layoutCallout gives the content, apart from its rounding. With a frame
    // from x = -15 to 15 and its top at -30, a content of 200 x 60 covers x from -100 to 100 and y
    // from -90 to -30.
    const QRectF bubble(frame.center().x() - content->width() / 2.0, frame.top() - content->height(), content->width(),
        content->height());
    return bubble | frame;
}

void MapView::deselectAnnotation(PointAnnotation* annotation)
{
    if (!annotation || annotation != m_selected)
        return;
    hideCallout();
    m_selected = nullptr;
    update();
}

MapPolyline* MapView::addPolyline(const QList<QGeoCoordinate>& coordinates)
{
    return addOverlay(std::make_unique<MapPolyline>(MapPolyline::fromCoordinates(coordinates)));
}

MapPolyline* MapView::addPolyline(const QList<MapPoint>& points)
{
    return addOverlay(std::make_unique<MapPolyline>(points));
}

MapCircle* MapView::addCircle(const QGeoCoordinate& center, double radiusMetres)
{
    return addOverlay(std::make_unique<MapCircle>(center, radiusMetres));
}

// Defined here rather than in the header, so it can be used only from this file.
template <typename Overlay> Overlay* MapView::addOverlay(std::unique_ptr<Overlay> overlay)
{
    Overlay* added = overlay.get();
    MapViewDelegate* current = delegate();
    // The drawing style is asked for once and stored with the overlay. Without one the overlay
    // still belongs to the map and is listed by overlays().
    std::optional<OverlayView> view = current ? current->viewForOverlay(this, added) : std::nullopt;
    m_overlays.push_back(OverlayEntry { std::move(overlay), view });
    update();
    return added;
}

void MapView::removeOverlays(const QList<MapOverlay*>& overlays)
{
    // Erasing an entry deletes its overlay, so the caller's pointers are dead afterwards. Overlays
    // that are not on this map match nothing.
    std::erase_if(
        m_overlays, [&overlays](const OverlayEntry& entry) { return overlays.contains(entry.overlay.get()); });
    update();
}

QList<MapOverlay*> MapView::overlays() const
{
    QList<MapOverlay*> list;
    for (const OverlayEntry& entry : m_overlays)
        list.append(entry.overlay.get());
    return list;
}

QPointF MapView::convertCoordinate(const QGeoCoordinate& coordinate, const QWidget* toView) const
{
    const QPointF point = camera().toViewNearest(MapProjection::mapPointForCoordinate(coordinate));
    // Goes through global positions, so the other widget need not be related to the map.
    return toView && toView != this ? toView->mapFromGlobal(mapToGlobal(point)) : point;
}

QGeoCoordinate MapView::convertPoint(const QPointF& point, const QWidget* fromView) const
{
    const QPointF local = fromView && fromView != this ? mapFromGlobal(fromView->mapToGlobal(point)) : point;
    return MapProjection::coordinateForMapPoint(camera().toMap(local));
}

void MapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // One camera serves the whole paint, so tiles, lines and markers line up.
    const MapCamera now = camera();
    const MapTileSource source = tileSource();
    MapRenderer::paintBackground(painter, now, source, *MapManager::sharedInstance()->tileLoader());
    for (const OverlayEntry& entry : m_overlays) {
        if (entry.view)
            m_renderer.paintOverlay(painter, now, *entry.overlay, *entry.view);
    }
    // Later markers are painted over earlier ones, which tap mirrors by searching backwards. Each
    // listed marker must have its view in m_views, since neither place checks for null.
    for (PointAnnotation* annotation : std::as_const(m_annotations))
        MapRenderer::paintAnnotation(painter, now, *m_views.value(annotation));
    // Placed in the uncovered part, so that bars over the map do not hide it.
    if (source.isEnabled() && source.needsAttribution())
        MapRenderer::paintAttribution(painter, uncoveredRect());
}

void MapView::resizeEvent(QResizeEvent*)
{
    // The centre stays in the middle and the zoom level holds, but another size shows other tiles.
    // The delegate gets no status change for this.
    requestTiles();
    layoutCallout();
    reportLoadedWhenSettled();
}

void MapView::showEvent(QShowEvent*)
{
    // A hidden map asks for no tiles, so they are fetched once it shows.
    requestTiles();
    reportLoadedWhenSettled();
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressAt = event->position();
    m_pressCenter = m_center;
    m_dragging = false;
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressAt)
        return;
    // Measured from the press and not from the last move, so rounding does not add up during a
    // drag.
    const QPointF moved = event->position() - *m_pressAt;
    // The distance is the sum of both axes: 2 across and 1 down is still a tap, 3 and 1 start a
    // drag. Once begun, a drag stays one even if the pointer returns.
    if (!m_dragging && moved.manhattanLength() < dragThreshold)
        return;
    m_dragging = true;
    // The centre moves against the pointer. At level 12 the scale is 1/256, so 10 points to the
    // right move it 2560 units west.
    moveCamera(camera().lookingAt(m_pressCenter - moved / camera().scale(), m_zoomLevel));
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressAt && !m_dragging && event->button() == Qt::LeftButton)
        tap(event->position());
    m_pressAt.reset();
    m_dragging = false;
}

// Zooms about the point under the pointer, which stays where it is.
void MapView::wheelEvent(QWheelEvent* event)
{
    // Qt reports 120 for one notch of a common wheel, which makes one zoom level; finer wheels
    // give fractions, so 30 is a quarter level. A purely sideways scroll gives 0.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    const QPointF anchor = event->position();
    const MapPoint underPointer = camera().toMap(anchor);
    // This camera serves only to learn the resulting level and scale; its centre is replaced
    // below.
    const MapCamera zoomed = camera().lookingAt(m_center, m_zoomLevel + steps);
    const QPointF fromMiddle = anchor - QPointF(width() / 2.0, height() / 2.0);
    // With the pointer 100 points right of the middle, going from level 12 to 13 cuts its distance
    // from the centre from 25600 to 12800 units, so the centre moves 12800 units towards it.
    moveCamera(zoomed.lookingAt(underPointer - fromMiddle / zoomed.scale(), zoomed.zoomLevel()));
}

MapTileSource MapView::tileSource() const
{
    return MapTileSource(MapManager::sharedInstance()->settings(), m_mapType, devicePixelRatioF());
}

void MapView::moveCamera(const MapCamera& camera)
{
    // QPointF compares with a small tolerance, so a tiny difference in the centre alone does not
    // count as a move. This check also ends the recursion when a delegate sets the same camera
    // again from its callback.
    if (camera.center() == m_center && camera.zoomLevel() == m_zoomLevel)
        return;
    // Both are stored before the calls below, which read them back through camera().
    m_center = camera.center();
    m_zoomLevel = camera.zoomLevel();
    requestTiles();
    layoutCallout();
    update();
    // Told after the map is up to date, so the delegate may query it or move it again. It must not
    // delete the map here, as the map is still used afterwards.
    if (MapViewDelegate* current = delegate())
        current->mapStatusDidChange(this);
    reportLoadedWhenSettled();
}

void MapView::requestTiles()
{
    const MapTileSource source = tileSource();
    TileLoader* loader = MapManager::sharedInstance()->tileLoader();
    // Cancelling here also drops what was asked for before the map went out of use.
    if (!m_appeared || !isVisible() || !source.isEnabled()) {
        loader->cancel(this);
        return;
    }
    QStringList urls;
    // The slots and addresses are made just as in tileStates, so the states looked up there belong
    // to the tiles requested here.
    for (const MapRenderer::TileSlot& slot : MapRenderer::tileSlots(camera()))
        urls.append(source.url(slot.zoom, slot.x, slot.y));
    loader->request(this, urls);
}

QList<TileLoader::State> MapView::tileStates() const
{
    const MapTileSource source = tileSource();
    if (!source.isEnabled())
        return {};
    const TileLoader* loader = MapManager::sharedInstance()->tileLoader();
    QList<TileLoader::State> states;
    for (const MapRenderer::TileSlot& slot : MapRenderer::tileSlots(camera()))
        states.append(loader->state(source.url(slot.zoom, slot.x, slot.y)));
    return states;
}

bool MapView::tilesSettled() const
{
    const QList<TileLoader::State> states = tileStates();
    // A failed tile counts as settled, so one missing tile does not hold up the report. A map
    // without tiles has an empty list, for which all_of is true, and so settles at once.
    return std::all_of(states.begin(), states.end(), [](TileLoader::State state) {
        return state == TileLoader::State::Loaded || state == TileLoader::State::Failed;
    });
}

// Reported on the next turn, so that the delegate hears of it after what it is doing now.
void MapView::reportLoadedWhenSettled()
{
    if (m_loading != Loading::Pending || !delegate() || !isVisible() || !tilesSettled())
        return;
    // Marks the report as on its way, so that further tiles finishing before the next turn do not
    // post a second one.
    m_loading = Loading::Posted;
    Scheduler::sharedInstance()->post(
        [this] {
            MapViewDelegate* current = delegate();
            if (!current) {
                // The delegate went away in the meantime; back to Pending, so that a later one
                // still gets the report.
                m_loading = Loading::Pending;
                return;
            }
            // Set before the call, so that nothing the delegate does in it can post the report
            // again.
            m_loading = Loading::Reported;
            current->mapViewDidFinishLoading(this);
        },
        this);
}

void MapView::layoutCallout()
{
    AnnotationView* view = m_views.value(m_selected);
    CalloutView* callout = view ? view->calloutView() : nullptr;
    QWidget* content = callout ? callout->contentView() : nullptr;
    if (!content)
        return;
    // The content is centred over the frame with its bottom on the frame's top, rounded because
    // widgets sit on whole points.
    const QRectF frame = view->frameAt(camera().toViewNearest(m_selected->mapPoint()));
    content->move(qRound(frame.center().x() - content->width() / 2.0), qRound(frame.top() - content->height()));
}

void MapView::hideCallout()
{
    // Leaves m_selected as it is; the callers clear or replace it afterwards.
    AnnotationView* view = m_views.value(m_selected);
    CalloutView* callout = view ? view->calloutView() : nullptr;
    if (callout && callout->contentView())
        callout->contentView()->hide();
}

void MapView::tap(const QPointF& point)
{
    // The topmost marker wins. One with a disabled view lets the tap through to what lies beneath,
    // and items drawn outside a view's frame do not take taps.
    for (auto it = m_annotations.crbegin(); it != m_annotations.crend(); ++it) {
        AnnotationView* view = m_views.value(*it);
        if (view->isEnabled() && view->frameAt(camera().toViewNearest((*it)->mapPoint())).contains(point)) {
            selectAnnotation(*it);
            return;
        }
    }
    // A tap beside all markers closes the open call-out; with nothing selected this does nothing.
    deselectAnnotation(m_selected);
}
