#include "map/ZVBaiduMapView.h"

#include "map/MapFence.h"
#include "map/MapMarkerViews.h"
#include "map/MapOverlayStyles.h"
#include "map/MapVehicleCallout.h"
#include "map/RouteToCar.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ProcessWide.h"
#include "platform/Scheduler.h"
#include "platform/map/MapItem.h"
#include "platform/map/MapLog.h"
#include "platform/map/MapOverlay.h"
#include "platform/map/MapProjection.h"
#include "platform/map/MapView.h"
#include "platform/map/UserLocationService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "screenbase/AppNavigator.h"
#include "store/CarListManager.h"
#include "vehicle/StateValues.h"
#include "widgets/JRHUDManager.h"

#include <QEvent>

#include <algorithm>
#include <numbers>
#include <optional>
#include <utility>

namespace {

// Room round a fitted overlay: the markers at a line's ends (35 points tall) show whole.
constexpr double kEdgePadding = 40;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

} // namespace

namespace {

// Made on first use on the main thread.
ProcessWide<ZVBaiduMapView>* instanceSlot = nullptr;

} // namespace

ZVBaiduMapView* ZVBaiduMapView::sharedInstance()
{
    static ProcessWide<ZVBaiduMapView> slot([] { return new ZVBaiduMapView; });
    instanceSlot = &slot;
    return slot.get();
}

void ZVBaiduMapView::discardSharedInstance()
{
    if (instanceSlot)
        instanceSlot->set(nullptr);
}

ZVBaiduMapView::~ZVBaiduMapView()
{
    // The view is no child of this object; a host still holding it lets it go first.
    disconnect(m_hostGone);
    delete m_mapView;
}

ZVBaiduMapView::ZVBaiduMapView()
    : m_mapView(new MapView)
    , m_locService(new UserLocationService(this))
    , m_callout(new MapVehicleCallout(this))
    , m_route(new RouteToCar(*this, this))
{
    m_mapView->resize(DeviceEnv::sharedInstance()->mainScreenSize().toSize());
    connect(m_locService, &UserLocationService::locationUpdated, this, &ZVBaiduMapView::locationUpdated);
    connect(m_locService, &UserLocationService::headingUpdated, this, &ZVBaiduMapView::headingUpdated);
    connect(m_locService, &UserLocationService::locationFailed, this, &ZVBaiduMapView::locationFailed);
    // The phone's position is known once the first fix came; the service then rests until a
    // screen needs it. It rests after a failure too, so the next screen's start asks afresh.
    startLocationCompleteWithLocation([this](const UserLocation&, bool) { stopLocation(); });
}

void ZVBaiduMapView::viewWillAppear(qint64 screenType)
{
    m_controllerType = screenType;
    m_mapView->viewWillAppear();
    m_mapView->setDelegate(this);
    if (QWidget* host = hostView())
        layoutFrame(host);
    if (screenType == MapScreenType::LivePosition)
        m_mapView->setZoomLevel(kStreetZoomLevel);
}

void ZVBaiduMapView::viewWillDisappear()
{
    m_mapView->viewWillDisappear();
    removeAllOverlay();
    removeAllAnnotation();
    m_mapView->setDelegate(nullptr);
    m_route->reset();
}

void ZVBaiduMapView::layoutFrame(QWidget* host)
{
    watchHostView(host);
    m_mapView->setParent(host);
    m_mapView->lower();
    m_mapView->setGeometry(host->rect());
    m_mapView->show();
}

// The map is pinned to its host's edges; and it outlives every host, so a host view that goes
// lets the map go before it would take the map with it.
void ZVBaiduMapView::watchHostView(QWidget* host)
{
    if (m_hostView == host)
        return;
    if (m_hostView)
        m_hostView->removeEventFilter(this);
    disconnect(m_hostGone);
    m_hostView = host;
    host->installEventFilter(this);
    m_hostGone = connect(host, &QObject::destroyed, this, [this](QObject* gone) {
        if (m_mapView->parent() == gone) {
            m_mapView->hide();
            m_mapView->setParent(nullptr);
        }
    });
}

bool ZVBaiduMapView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == m_hostView && m_mapView->parent() == watched)
        m_mapView->setGeometry(m_hostView->rect());
    return QObject::eventFilter(watched, event);
}

QWidget* ZVBaiduMapView::hostView() const
{
    return m_currentController ? m_currentController->view() : nullptr;
}

void ZVBaiduMapView::addAnnotation(const QGeoCoordinate& coordinate, const QString& title)
{
    if (!isUsable(coordinate))
        return;
    PointAnnotation* annotation = m_mapView->addAnnotation(coordinate, title);
    if (m_controllerType == MapScreenType::LivePosition && title != MapMarkerTitle::CurrentLocation)
        m_mapView->selectAnnotation(annotation);
}

void ZVBaiduMapView::addLine(const QGeoCoordinate* coordinates, qint64 count)
{
    if (!coordinates || count <= 0)
        return;
    m_mapView->addPolyline(QList<QGeoCoordinate>(coordinates, coordinates + count));
}

void ZVBaiduMapView::addCircle(const QGeoCoordinate& center, double radius)
{
    if (radius == 0)
        return;
    m_mapView->addCircle(center, radius);
    if (m_valueLabel)
        m_valueLabel->setText(MapFence::circleLabelText(radius));
}

void ZVBaiduMapView::setCenter(const QGeoCoordinate& coordinate, bool)
{
    m_mapView->setCenterCoordinate(coordinate);
}

// An unknown phone position leaves the map where it is.
void ZVBaiduMapView::setCenterToLocation()
{
    const CarListManager* cars = CarListManager::sharedInstance();
    if (!cars->hasLocationCoor())
        return;
    m_mapView->setCenterCoordinate(cars->locationCoor());
    m_mapView->setZoomLevel(kStreetZoomLevel);
}

void ZVBaiduMapView::removeAllAnnotation()
{
    m_mapView->removeAnnotations(m_mapView->annotations());
}

void ZVBaiduMapView::removeAllOverlay()
{
    m_mapView->removeOverlays(m_mapView->overlays());
}

void ZVBaiduMapView::removeAnnotationWithTitle(const QString& title)
{
    m_mapView->removeAnnotations(annotationsWithTitle(title));
}

void ZVBaiduMapView::showAllAnnotationWithAnimated(bool)
{
    m_mapView->showAnnotations(m_mapView->annotations());
}

void ZVBaiduMapView::showLastAnnotationWithAnimated(bool)
{
    showOnly(firstAnnotation(MapMarkerTitle::Last));
}

void ZVBaiduMapView::showFirstAnnotationWithAnimated(bool)
{
    showOnly(firstAnnotation(MapMarkerTitle::First));
}

void ZVBaiduMapView::showCurrentLocationAnnotationWithAnimated(bool)
{
    showOnly(firstAnnotation(MapMarkerTitle::CurrentLocation));
}

void ZVBaiduMapView::showOnly(PointAnnotation* annotation)
{
    if (annotation)
        m_mapView->showAnnotations({ annotation });
}

// The fence follows the middle of the map, so its circle is fitted about the middle.
void ZVBaiduMapView::showCircleRect()
{
    if (const MapOverlay* first = firstOverlay())
        m_mapView->setVisibleMapRectCentred(first->boundingMapRect(), kEdgePadding);
}

void ZVBaiduMapView::showCoordinates(const QList<QGeoCoordinate>& coordinates)
{
    std::optional<MapRect> bounds;
    for (const QGeoCoordinate& coordinate : coordinates) {
        if (!coordinate.isValid())
            continue;
        const MapPoint point = MapProjection::mapPointForCoordinate(coordinate);
        // Not QRectF::united, which passes over a rect of no size.
        bounds = bounds ? MapRect(QPointF(std::min(bounds->left(), point.x()), std::min(bounds->top(), point.y())),
                     QPointF(std::max(bounds->right(), point.x()), std::max(bounds->bottom(), point.y())))
                        : MapRect(point, QSizeF(0, 0));
    }
    if (bounds)
        m_mapView->setVisibleMapRect(*bounds, kEdgePadding);
}

void ZVBaiduMapView::showLineRect()
{
    if (const MapOverlay* first = firstOverlay())
        m_mapView->setVisibleMapRect(first->boundingMapRect(), kEdgePadding);
}

// Without an overlay there is nothing to fit, and the map stays where it is.
const MapOverlay* ZVBaiduMapView::firstOverlay() const
{
    const QList<MapOverlay*> overlays = m_mapView->overlays();
    return overlays.isEmpty() ? nullptr : overlays.first();
}

void ZVBaiduMapView::moveLastAnnotationToCoord(const QGeoCoordinate& coordinate)
{
    PointAnnotation* last = firstAnnotation(MapMarkerTitle::Last);
    if (!last)
        addAnnotation(coordinate, MapMarkerTitle::Last);
    else if (isUsable(coordinate))
        last->setCoordinate(coordinate);
}

// Measured against the part of the map that the bars, panels and buttons over it leave free; the
// vehicle comes back to the middle of that part at the same zoom.
void ZVBaiduMapView::isLastAnnotationOverVisibleRect()
{
    PointAnnotation* last = firstAnnotation(MapMarkerTitle::Last);
    if (last && !m_mapView->showsWhole(last))
        showOnly(last);
}

bool ZVBaiduMapView::isLastAnnotationInVisibleRect() const
{
    PointAnnotation* last = firstAnnotation(MapMarkerTitle::Last);
    return last && m_mapView->showsWhole(last);
}

// A position off the earth (a server's latitude past a pole) has no place on the map: the screen
// says so rather than showing an empty map.
bool ZVBaiduMapView::isUsable(const QGeoCoordinate& coordinate) const
{
    if (coordinate.isValid())
        return true;
    qCInfo(lcMap) << "unusable position" << coordinate.latitude() << coordinate.longitude();
    JRHUDManager::totastOnView(hostView(), L(QStringLiteral("Locationing failure")));
    return false;
}

void ZVBaiduMapView::setParentView(ViewController* host)
{
    m_currentController = host;
}

MapView* ZVBaiduMapView::getMapView() const
{
    return m_mapView;
}

QGeoCoordinate ZVBaiduMapView::getAnnotationCoor() const
{
    const QList<PointAnnotation*> annotations = m_mapView->annotations();
    return annotations.isEmpty() ? QGeoCoordinate(0, 0) : annotations.first()->coordinate();
}

QGeoCoordinate ZVBaiduMapView::getAnnotationCoordWithTitle(const QString& title) const
{
    const PointAnnotation* annotation = firstAnnotation(title);
    return annotation ? annotation->coordinate() : QGeoCoordinate(0, 0);
}

PointAnnotation* ZVBaiduMapView::firstAnnotation(const QString& title) const
{
    for (PointAnnotation* annotation : m_mapView->annotations()) {
        if (annotation->title() == title)
            return annotation;
    }
    return nullptr;
}

QList<PointAnnotation*> ZVBaiduMapView::annotationsWithTitle(const QString& title) const
{
    QList<PointAnnotation*> found;
    for (PointAnnotation* annotation : m_mapView->annotations()) {
        if (annotation->title() == title)
            found.append(annotation);
    }
    return found;
}

void ZVBaiduMapView::bindData(const CarLocationData& data)
{
    m_currentLocation = data;
    // An address found for the vehicle bound before must not reach this one's detail.
    m_callout->clearAddress();
}

CarLocationData ZVBaiduMapView::getBindData() const
{
    return m_currentLocation;
}

void ZVBaiduMapView::changeMapType(qint64 type)
{
    if (type == MapTypeCode::Standard || type == MapTypeCode::Satellite)
        m_mapView->setMapType(static_cast<MapType>(type));
}

void ZVBaiduMapView::changeCarDirection(qint64 degrees)
{
    PointAnnotation* last = firstAnnotation(MapMarkerTitle::Last);
    AnnotationView* view = last ? m_mapView->viewForAnnotation(last) : nullptr;
    if (MapItem* image = view ? view->itemWithTag(MapMarkerViews::kVehicleImageTag) : nullptr)
        image->setRotation(radians(double(degrees)));
}

void ZVBaiduMapView::calculatePathLineWithStart(const QGeoCoordinate& start, const QGeoCoordinate& end)
{
    m_route->search(start, end);
}

void ZVBaiduMapView::startLocationCompleteWithLocation(LocationCallback callback)
{
    m_locService->start();
    m_locationBlock = std::move(callback);
}

void ZVBaiduMapView::stopLocation()
{
    m_locService->stop();
    m_locationBlock = nullptr;
}

void ZVBaiduMapView::locationUpdated(const UserLocation& location)
{
    CarListManager::sharedInstance()->setLocationCoor(location.coordinate);
    // The callback may stop the service, which drops the kept callback while it runs.
    if (const LocationCallback block = m_locationBlock)
        block(location, true);
}

// While the phone's position is unknown (a desktop without a position source) the screen hears of
// the failure, so it can say so rather than wait; afterwards the last position stands.
void ZVBaiduMapView::locationFailed()
{
    qCInfo(lcMap) << "失败定位";
    if (CarListManager::sharedInstance()->hasLocationCoor())
        return;
    if (const LocationCallback block = m_locationBlock)
        block(UserLocation(), false);
}

void ZVBaiduMapView::headingUpdated(double magneticHeading)
{
    if (m_imageView)
        m_imageView->setRotation(radians(magneticHeading));
}

void ZVBaiduMapView::mapViewDidFinishLoading(MapView*)
{
    m_isOK = true;
}

void ZVBaiduMapView::mapStatusDidChange(MapView*)
{
    if (m_controllerType == MapScreenType::FenceSetting && m_isOK)
        moveFence();
}

std::unique_ptr<AnnotationView> ZVBaiduMapView::viewForAnnotation(MapView*, PointAnnotation* annotation)
{
    const MapMarkerViews::Context context { StateValues::intValue(m_currentLocation.status) != 0,
        MapMarkerViews::prefersEnglishImages(DeviceEnv::sharedInstance()->preferredLanguages()) };
    const std::optional<MapMarkerViews::Look> look
        = MapMarkerViews::lookFor(m_controllerType, annotation->title(), context);
    if (!look)
        return nullptr;
    std::unique_ptr<AnnotationView> view = MapMarkerViews::build(*look, annotation);
    if (look->headingImage)
        m_imageView = view->items().value(0);
    if (look->radiusLabel)
        takeRadiusLabel(view.get());
    if (look->vehicleCallout)
        m_callout->attach(
            view.get(), m_currentLocation, [this] { clickRemove(); }, [this] { clickDetail(); });
    return view;
}

std::optional<OverlayView> ZVBaiduMapView::viewForOverlay(MapView*, const MapOverlay* overlay)
{
    return MapOverlayStyles::viewFor(overlay);
}

void ZVBaiduMapView::clickRemove()
{
    const QList<PointAnnotation*> annotations = m_mapView->annotations();
    if (!annotations.isEmpty())
        m_mapView->deselectAnnotation(annotations.first());
}

// Pushed on the next turn: the push clears the map, and with it the call-out whose tap is still
// being handled.
void ZVBaiduMapView::clickDetail()
{
    Scheduler::sharedInstance()->post(
        [this] {
            NavigationController* stack = m_currentController ? m_currentController->navigationController() : nullptr;
            AppNavigator* navigator = AppNavigator::current();
            if (!stack || !navigator)
                return;
            navigator->showVehicleDetail(stack, m_currentLocation, m_callout->address());
        },
        this);
}
