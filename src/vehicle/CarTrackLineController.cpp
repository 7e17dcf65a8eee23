/*
 * Polls the current vehicle's position and keeps a growing track of it on the map that other
 * screens also use. A repeating timer drives updateLocation, whose reply goes either to received,
 * which filters, converts and stores the fix before everything is redrawn from the stored list, or
 * to pollFailed, which falls back to a plain full-size map. The panorama answers separately
 * through its delegate calls, and these set the panorama button, whose selected state decides
 * between the split and the full layout. The map has to be attached to this screen before anything
 * is laid out or drawn, which is why viewWillAppear does that first.
 */
#include "vehicle/CarTrackLineController.h"

#include "map/MapViewManager.h"
#include "map/ZVBaiduMapView.h"
#include "net/ApiRequest.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/Scheduler.h"
#include "platform/map/MapManager.h"
#include "platform/map/MapView.h"
#include "platform/ui/FittingLabel.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/NavigationController.h"
#include "store/CarListManager.h"
#include "store/TSystemConfig.h"
#include "vehicle/MapButtons.h"
#include "vehicle/MapScreenRules.h"
#include "vehicle/StateValues.h"
#include "vehicle/TrackDetailStrip.h"
#include "vehicle/TrackLineRules.h"
#include "widgets/JRHUDManager.h"

#include <vector>

namespace {

constexpr int kPanoramaImageLevel = 4;

// The platform gives a fractional size; toSize rounds it to the whole pixels that the frame rules
// are called with.
QSize screenSize()
{
    return DeviceEnv::sharedInstance()->mainScreenSize().toSize();
}

// Reads a stored record back into a coordinate. The records in m_dataArray were already converted
// by received, so converting here again would shift the points.
QGeoCoordinate coordinateOf(const CarLocationData& record)
{
    return QGeoCoordinate(MapScreenRules::floatValue(record.lat), MapScreenRules::floatValue(record.lng));
}

} // namespace

CarTrackLineController::CarTrackLineController(QObject* parent)
    : FCBaseController(parent)
{
}

CarTrackLineController::~CarTrackLineController()
{
    // The panorama calls back into this object, so it must forget it before the object is gone.
    // The pointer is null when the screen has already left and released its panorama.
    if (m_panoramaView)
        m_panoramaView->setDelegate(nullptr);
    // The timer's action captures this object, so the timer must not fire after destruction.
    if (m_timer)
        m_timer->invalidate();
}

ZVBaiduMapView* CarTrackLineController::map()
{
    return MapViewManager::sharedInstance()->manager();
}

void CarTrackLineController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Tracking")));
    // Gives the first reply a time to be compared with, as no fix has been collected yet.
    m_currentTime = TrackLineRules::kStartTime;
    addNavigationLeftItemWithTitle(L(QStringLiteral("Back")));
    // The timer is created once and paused at once; viewWillAppear and viewWillDisappear then
    // resume and pause it, so no poll runs while the screen is hidden.
    m_timer = Scheduler::sharedInstance()->every(kPollSeconds, this, [this] { updateLocation(); });
    m_timer->pause();

    m_detailView = new TrackDetailStrip(view());
    m_detailView->hide();
    createPanoramaView();
    m_mapTypeButton = MapButtons::makeMapTypeButton(view());
    connect(m_mapTypeButton, &ImageButton::clicked, this, [this] { changeMapType(m_mapTypeButton); });
    m_panoButton = MapButtons::makePanoramaButton(view());
    connect(m_panoButton, &ImageButton::clicked, this, [this] { changePano(m_panoButton); });
    placeStripAndButtons();
}

void CarTrackLineController::viewWillAppear(bool animated)
{
    FCBaseController::viewWillAppear(animated);
    // The map is shared, so it is moved into this screen first; the layout below depends on whose
    // child the map view is.
    map()->setParentView(this);
    map()->viewWillAppear(2);
    // A screen shown again gets a panorama of its own again; the one it had went when it left.
    if (!m_panoramaView)
        createPanoramaView();
    m_timer->resume();
    // The map type is a stored setting that another screen may have changed since this button was
    // last shown.
    m_mapTypeButton->setSelected(MapScreenRules::storedSatellite());
    layoutSubviews(m_panoButton);
}

void CarTrackLineController::viewWillDisappear(bool animated)
{
    FCBaseController::viewWillDisappear(animated);
    map()->viewWillDisappear();
    m_timer->pause();
    releasePanoramaView();
}

void CarTrackLineController::leftItemClick(QObject*)
{
    navigationController()->popViewControllerAnimated(true);
}

void CarTrackLineController::createPanoramaView()
{
    m_panoramaView = new PanoramaView(MapManager::sharedInstance()->key(), view());
    m_panoramaView->setGeometry(MapScreenRules::panoramaFrame(screenSize()));
    m_panoramaView->setImageLevel(kPanoramaImageLevel);
    m_panoramaView->setDelegate(this);
    m_panoramaView->hide();
}

// Removes the delegate before deleting, so that no late callback arrives. Deleting also clears the
// QPointer, which is what lets viewWillAppear see that a new panorama is needed.
void CarTrackLineController::releasePanoramaView()
{
    if (!m_panoramaView)
        return;
    m_panoramaView->setDelegate(nullptr);
    delete m_panoramaView;
}

void CarTrackLineController::layoutSubviews(ImageButton* panoButton)
{
    if (panoButton->isSelected())
        showSplit();
    else
        showFull();
}

void CarTrackLineController::showSplit()
{
    map()->mapView()->setGeometry(MapScreenRules::splitMapFrame(screenSize()));
    if (m_panoramaView)
        m_panoramaView->show();
    placeStripAndButtons();
    // The map has just changed size, so the markers are fitted again to the new frame.
    map()->showAllAnnotationWithAnimated(false);
}

void CarTrackLineController::showFull()
{
    if (m_panoramaView)
        m_panoramaView->hide();
    map()->mapView()->setGeometry(view()->rect());
    placeStripAndButtons();
    map()->showAllAnnotationWithAnimated(false);
}

// The strip lies over the top of the map; the two buttons stand under it on the right.
void CarTrackLineController::placeStripAndButtons()
{
    const MapView* mapView = map()->mapView();
    // The strip follows the map's top edge, which moves down in the split layout. While the map
    // still sits in another screen its frame means nothing here, so 0 is used.
    const int top = mapView && mapView->parentWidget() == view() ? mapView->geometry().top() : 0;
    const int width = screenSize().width();
    m_detailView->setGeometry(MapScreenRules::stripFrame(width, top));
    m_detailView->layoutLabels(view()->width());
    m_detailView->raise();
    // QRect's bottom is the last row inside the rectangle, so 1 is added to get past it and 10
    // more for the gap: a strip from 0 with height 60 has bottom 59, and the buttons start at 70.
    const QList<QRect> column = MapScreenRules::buttonColumn(width, m_detailView->geometry().bottom() + 1 + 10, 2);
    m_mapTypeButton->setGeometry(column.at(0));
    m_panoButton->setGeometry(column.at(1));
}

void CarTrackLineController::updateLocation()
{
    // User and vehicle are read again at each poll, not remembered from when the screen opened. A
    // reply without data goes on as a default record.
    ApiRequest::doGetLocationUserId(
        this, TSystemConfig::sharedInstance()->userId(), CarListManager::sharedInstance()->currentImei(),
        [this](const CarLocationPackage& reply) { received(reply.data.value_or(CarLocationData())); },
        [this](const ApiFailure& failure) { pollFailed(failure); });
}

// Takes the record by value because lat and lng are overwritten with map coordinates before it is
// stored.
void CarTrackLineController::received(CarLocationData record)
{
    const QString time = record.time.value_or(QString());
    if (TrackLineRules::isCollected(time, m_currentTime)) {
        m_currentTime = time;
        const QGeoCoordinate car = MapScreenRules::mapCoordinate(record.lat, record.lng);
        // Six decimals are kept, so 22.5431234 is stored as 22.543123.
        record.lat = QString::asprintf("%f", car.latitude());
        record.lng = QString::asprintf("%f", car.longitude());
        m_dataArray.append(record);
        if (m_panoramaView)
            m_panoramaView->setPanorama(car.longitude(), car.latitude());
        updateMap();
        m_panoButton->show();
    }
    // An older reply is not drawn, but the next one is compared with it.
    m_currentTime = time;
}

// Brings back the full map without touching the collected fixes, so the track continues with the
// next good reply. The map is centred on the location only when there is no track to look at.
void CarTrackLineController::pollFailed(const ApiFailure& failure)
{
    m_panoButton->hide();
    if (m_panoramaView)
        m_panoramaView->hide();
    map()->mapView()->setGeometry(view()->rect());
    placeStripAndButtons();
    JRHUDManager::totastOnView(view(), failure.message());
    if (m_dataArray.isEmpty())
        map()->setCenterToLocation();
}

// Clears the map and redraws the whole track from m_dataArray, so nothing from an earlier drawing
// is left or doubled.
void CarTrackLineController::updateMap()
{
    map()->removeAllAnnotation();
    map()->removeAllOverlay();
    addLine();
    addPointAnnotation();
    updateDetail();
}

void CarTrackLineController::addLine()
{
    std::vector<QGeoCoordinate> points;
    points.reserve(m_dataArray.size());
    for (const CarLocationData& record : m_dataArray)
        points.push_back(coordinateOf(record));
    map()->addLine(points.data(), qint64(points.size()));
}

// Marks the oldest fix as "1" and, from two fixes on, the newest as "2". The direction is set
// after the second marker is added, and showing the last one comes at the end so that the view
// finishes on the newest position.
void CarTrackLineController::addPointAnnotation()
{
    if (m_dataArray.isEmpty())
        return;
    map()->addAnnotation(coordinateOf(m_dataArray.first()), QStringLiteral("1"));
    // The map keeps the zoom of the screen before, perhaps a whole city; one vehicle is shown at
    // street level, as on the live position.
    if (m_dataArray.size() == 1)
        map()->mapView()->setZoomLevel(ZVBaiduMapView::kStreetZoomLevel);
    map()->showFirstAnnotationWithAnimated(true);
    if (m_dataArray.size() < 2)
        return;
    const CarLocationData& last = m_dataArray.last();
    map()->addAnnotation(coordinateOf(last), QStringLiteral("2"));
    map()->changeCarDirection(StateValues::intValue(last.direction));
    map()->showLastAnnotationWithAnimated(true);
}

void CarTrackLineController::updateDetail()
{
    if (m_dataArray.isEmpty())
        return;
    const CarLocationData& last = m_dataArray.last();
    m_detailView->timeLabel()->setText(last.time.value_or(QString()));
    m_detailView->positionLabel()->setText(TrackLineRules::courseText(last));
    m_detailView->latLabel()->setText(TrackLineRules::latitudeText(last));
    m_detailView->lngLabel()->setText(TrackLineRules::longitudeText(last));
    m_detailView->speedLabel()->setText(TrackLineRules::speedText(last));
    // Fitting depends on the texts, so it follows the last setText.
    m_detailView->fitTexts();
    m_detailView->show();
}

// Selecting the button here keeps it in step with the split layout, which opens without a tap.
// Clearing the error makes the button work again after an earlier failure.
void CarTrackLineController::panoramaViewDidLoad(PanoramaView*)
{
    m_error.reset();
    m_panoButton->setSelected(true);
    showSplit();
}

void CarTrackLineController::panoramaViewDidFailToLoad(PanoramaView*, MapSearchError error)
{
    m_error = error;
    m_panoButton->setSelected(false);
    showFull();
}

// With a failure recorded, a tap only shows the message and the button keeps its state; otherwise
// the new state picks the layout.
void CarTrackLineController::changePano(ImageButton* button)
{
    if (m_error) {
        JRHUDManager::totastOnView(view(), L(QStringLiteral("No panoramic image")));
        return;
    }
    button->setSelected(!button->isSelected());
    layoutSubviews(button);
}

// The choice is stored as well as applied, since viewWillAppear sets the button from the stored
// value.
void CarTrackLineController::changeMapType(ImageButton* button)
{
    button->setSelected(!button->isSelected());
    MapScreenRules::storeSatellite(button->isSelected());
    map()->changeMapType(MapScreenRules::mapTypeFor(button->isSelected()));
}
