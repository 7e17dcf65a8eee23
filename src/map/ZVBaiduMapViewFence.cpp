// The fence editing of the shared map: the circle and its label, the fence that follows the map's
// centre, and saving it.

#include "map/MapFence.h"
#include "map/ZVBaiduMapView.h"
#include "net/ApiRequest.h"
#include "platform/Localizer.h"
#include "platform/map/AnnotationView.h"
#include "platform/map/MapItem.h"
#include "platform/map/MapView.h"
#include "platform/map/PointAnnotation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "store/CarListManager.h"
#include "store/ServerChange.h"
#include "store/TSystemConfig.h"
#include "widgets/JRHUDManager.h"

namespace {

// Leaves the editor after a save, unless the user has already left it or opened another screen.
void popIfOnTop(ViewController* host)
{
    NavigationController* stack = host->navigationController();
    if (stack && stack->topViewController() == host)
        stack->popViewControllerAnimated(true);
}

} // namespace

// Keeps one radius label at a time: the old one is deleted before a new one goes on the given
// marker view. m_valueLabel is a QPointer, so if the label is already destroyed this deletes null,
// which does nothing.
void ZVBaiduMapView::takeRadiusLabel(AnnotationView* view)
{
    delete m_valueLabel.data();
    MapLabelItem* label
        = MapFence::makeRadiusLabel(MapFence::builtLabelText(MapFence::firstCircleRadius(m_mapView->overlays())));
    view->addItem(label);
    m_valueLabel = label;
}

void ZVBaiduMapView::moveFence()
{
    QWidget* host = hostView();
    if (!host)
        return;
    // The midpoint is in host coordinates: a 400 by 600 host gives (200, 300).
    const QGeoCoordinate centre = m_mapView->convertPoint(QPointF(host->width() / 2.0, host->height() / 2.0), host);
    // Read the radius before removeAllOverlay(), since it is taken from the circle that call
    // removes.
    const double radius = MapFence::firstCircleRadius(m_mapView->overlays());
    removeAllOverlay();
    addCircle(centre, radius);
    for (PointAnnotation* annotation : annotationsWithTitle(MapMarkerTitle::Last))
        annotation->setCoordinate(centre);
}

void ZVBaiduMapView::updateFence(float radius)
{
    // With no marker titled "2" nothing is touched and the old circle stays. The overlays are
    // cleared on each pass, so with several such markers the last one's circle remains.
    for (PointAnnotation* annotation : annotationsWithTitle(MapMarkerTitle::Last)) {
        removeAllOverlay();
        addCircle(annotation->coordinate(), radius);
        showCircleRect();
    }
}

void ZVBaiduMapView::moveFenceToCoor(const QGeoCoordinate& coordinate)
{
    // Moves the map only; moveFence() is what redraws the circle and the "2" markers at the
    // centre.
    m_mapView->setCenterCoordinate(coordinate);
}

void ZVBaiduMapView::saveFence()
{
    // Without a request there is nothing to send, so this leaves before the busy message goes up.
    const std::optional<MapFence::SaveRequest> request
        = MapFence::saveRequest(m_mapView->annotations(), m_mapView->overlays());
    if (!request)
        return;
    JRHUDManager* hud = JRHUDManager::sharedInstance();
    // Both callbacks copy this hold, so it outlives this function while the save runs.
    const JRHUDManager::BusyHold busy = hud->busy(Window::keyWindow(), L(QStringLiteral("saving")));
    // The save is the session's; what it shows belongs to the screen showing the map.
    ViewController* host = m_currentController;
    // The user id and imei are copied here, so choosing another car during the save does not
    // redirect it.
    ServerChange::start<BasePackage>(
        host,
        [userId = TSystemConfig::sharedInstance()->userId(), imei = CarListManager::sharedInstance()->currentImei(),
            request = *request](QObject* change, auto success, auto failure) {
            ApiRequest::doSaveGeoZone(change, userId, imei, request.radius, request.geom, success, failure);
        },
        {},
        [host, busy](const BasePackage&) {
            JRHUDManager::sharedInstance()->succeeded(L(QStringLiteral("Saved")), host, [host] { popIfOnTop(host); });
        },
        [busy](
            const ApiFailure& failure) { JRHUDManager::sharedInstance()->failed(failure.message()); });
}
