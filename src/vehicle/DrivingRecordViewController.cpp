/*
 * Drives a screen around one shared map that it borrows while visible. Appearing claims the map,
 * resumes the timer, starts locating and makes a new panorama view; disappearing undoes these.
 * Each timer tick requests the vehicle's position, and the reply redraws the markers and points
 * the panorama at the vehicle. The panorama's load result then selects the split or the full
 * layout through its delegate calls. The panorama button's selected state and m_error are what the
 * layout and the toggle go by.
 */
#include "vehicle/DrivingRecordViewController.h"

#include "map/MapViewManager.h"
#include "map/ZVBaiduMapView.h"
#include "net/ApiRequest.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/Scheduler.h"
#include "platform/map/MapManager.h"
#include "platform/map/MapView.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/NavigationController.h"
#include "store/CarListManager.h"
#include "store/TSystemConfig.h"
#include "vehicle/CarTrackLineController.h"
#include "vehicle/FindCarViewController.h"
#include "vehicle/MapButtons.h"
#include "vehicle/MapScreenRules.h"
#include "vehicle/RecordBottomBar.h"
#include "vehicle/TrackListViewController.h"
#include "widgets/JRHUDManager.h"

namespace {

constexpr int kPanoramaImageLevel = 4;
constexpr int kNavigationBarHeight = 64;

QSize screenSize()
{
    return DeviceEnv::sharedInstance()->mainScreenSize().toSize();
}

} // namespace

DrivingRecordViewController::DrivingRecordViewController(QObject* parent)
    : FCBaseController(parent)
{
}

DrivingRecordViewController::~DrivingRecordViewController()
{
    // Either member can be null here: the timer until viewDidLoad() has run, the panorama while
    // the screen is not shown. Clearing the delegate keeps a panorama view that is still alive
    // from calling a destroyed object.
    if (m_panoramaView)
        m_panoramaView->setDelegate(nullptr);
    if (m_timer)
        m_timer->invalidate();
}

// The map belongs to MapViewManager, not to this screen, so it may sit under another parent when
// this screen is hidden.
ZVBaiduMapView* DrivingRecordViewController::map()
{
    return MapViewManager::sharedInstance()->manager();
}

void DrivingRecordViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Driving logs")));
    addSideMenuOrBackNavigationItem();
    m_timer = Scheduler::sharedInstance()->every(kRefreshSeconds, this, [this] { updateLocation(); });
    // Created paused so that no refresh runs before viewWillAppear() resumes it.
    m_timer->pause();

    m_mapTypeButton = MapButtons::makeMapTypeButton(view());
    connect(m_mapTypeButton, &ImageButton::clicked, this, [this] { changeMapType(m_mapTypeButton); });
    m_panoButton = MapButtons::makePanoramaButton(view());
    connect(m_panoButton, &ImageButton::clicked, this, [this] { changePano(m_panoButton); });
    m_findCarButton = MapButtons::makeFindCarButton(view());
    connect(m_findCarButton, &ImageButton::clicked, this, [this] { findCarMethod(); });
    placeButtons();

    const QSize screen = screenSize();
    m_bottomBar = new RecordBottomBar(view());
    // The height of the navigation bar is taken off because y counts from the top of the view, not
    // of the screen.
    m_bottomBar->setGeometry(
        0, screen.height() - RecordBottomBar::kHeight - kNavigationBarHeight, screen.width(), RecordBottomBar::kHeight);
    connect(m_bottomBar, &RecordBottomBar::pathClicked, this, [this] { pathway(); });
    connect(m_bottomBar, &RecordBottomBar::trackClicked, this, [this] { track(); });
}

void DrivingRecordViewController::viewWillAppear(bool animated)
{
    FCBaseController::viewWillAppear(animated);
    // Claims the shared map before the layout below, since placeButtons() counts the map's top
    // only while the map is a child of this view.
    map()->setParentView(this);
    map()->viewWillAppear(0);
    m_timer->resume();
    map()->startLocationCompleteWithLocation([this](const UserLocation&, bool success) {
        if (!success)
            JRHUDManager::totastOnView(view(), L(QStringLiteral("Locationing failure")));
    });
    createPanoramaView();
    m_mapTypeButton->setSelected(MapScreenRules::storedSatellite());
    // The panorama button keeps its selection from the last visit, so this restores that layout
    // until the new panorama reports its own result.
    layoutSubviews(m_panoButton);
}

void DrivingRecordViewController::viewWillDisappear(bool animated)
{
    FCBaseController::viewWillDisappear(animated);
    map()->viewWillDisappear();
    m_timer->pause();
    releasePanoramaView();
    // The error belongs to the panorama just released; keeping it would block the toggle for the
    // next one.
    m_error.reset();
    map()->stopLocation();
}

void DrivingRecordViewController::createPanoramaView()
{
    // Makes a repeated call replace the old panorama view instead of leaving two in the screen.
    releasePanoramaView();
    m_panoramaView = new PanoramaView(MapManager::sharedInstance()->key(), view());
    m_panoramaView->setGeometry(MapScreenRules::panoramaFrame(screenSize()));
    QPalette colours = m_panoramaView->palette();
    colours.setColor(QPalette::Window, Qt::green);
    m_panoramaView->setPalette(colours);
    m_panoramaView->setImageLevel(kPanoramaImageLevel);
    m_panoramaView->setDelegate(this);
    m_panoramaView->show();
}

void DrivingRecordViewController::releasePanoramaView()
{
    if (!m_panoramaView)
        return;
    m_panoramaView->hide();
    // Cleared before the delete so that no callback arrives during destruction. The QPointer turns
    // null afterwards, which the checks elsewhere rely on.
    m_panoramaView->setDelegate(nullptr);
    delete m_panoramaView;
}

void DrivingRecordViewController::layoutSubviews(ImageButton* panoButton)
{
    if (panoButton->isSelected())
        showSplit();
    else
        showFull();
}

void DrivingRecordViewController::showSplit()
{
    // The order matters here and in showFull(): the map is resized first, because placeButtons()
    // reads its top edge and the final fit has to use its new size.
    map()->mapView()->setGeometry(MapScreenRules::splitMapFrame(screenSize()));
    if (m_panoramaView)
        m_panoramaView->show();
    placeButtons();
    map()->showAllAnnotationWithAnimated(false);
}

void DrivingRecordViewController::showFull()
{
    if (m_panoramaView)
        m_panoramaView->hide();
    map()->mapView()->setGeometry(view()->rect());
    placeButtons();
    map()->showAllAnnotationWithAnimated(false);
}

// The three buttons stand under each other 10 points below the top of the map.
void DrivingRecordViewController::placeButtons()
{
    const MapView* mapView = map()->mapView();
    // When the map is missing or sits in another view, as it may during viewDidLoad(), the top
    // counts as 0. With the map at 300 the column starts at 310.
    const int top = mapView && mapView->parentWidget() == view() ? mapView->geometry().top() : 0;
    const QList<QRect> column = MapScreenRules::buttonColumn(screenSize().width(), top + 10, 3);
    m_mapTypeButton->setGeometry(column.at(0));
    m_panoButton->setGeometry(column.at(1));
    m_findCarButton->setGeometry(column.at(2));
}

void DrivingRecordViewController::updateLocation()
{
    // A reply without data is passed on as a default CarLocationData, so refreshed() runs for it
    // as well.
    ApiRequest::doGetLocationUserId(
        this, TSystemConfig::sharedInstance()->userId(), CarListManager::sharedInstance()->currentImei(),
        [this](const CarLocationPackage& reply) { refreshed(reply.data.value_or(CarLocationData())); },
        [this](const ApiFailure& failure) { refreshFailed(failure); });
}

void DrivingRecordViewController::refreshed(const CarLocationData& record)
{
    map()->bindData(record);
    // This removes the phone's marker along with the vehicle's, so both are added again below.
    map()->removeAllAnnotation();
    const QGeoCoordinate car = MapScreenRules::mapCoordinate(record.lat, record.lng);
    // Longitude comes first here, the reverse of QGeoCoordinate's own order.
    if (m_panoramaView)
        m_panoramaView->setPanorama(car.longitude(), car.latitude());
    map()->addAnnotation(car, QStringLiteral("1"));
    addPhoneMarker();
    if (m_panoramaView)
        m_panoramaView->show();
    // Brings back the two buttons that an earlier failed refresh may have hidden.
    m_panoButton->show();
    m_findCarButton->show();
}

// Falls back to a map that fills the view and shows at most the phone. The panorama and find-car
// buttons are hidden because both depend on a vehicle position.
void DrivingRecordViewController::refreshFailed(const ApiFailure& failure)
{
    m_panoButton->hide();
    m_findCarButton->hide();
    JRHUDManager::totastOnView(view(), failure.message());
    // Refreshing stops at the first failure, so the message is not repeated every 20 s;
    // viewWillAppear() resumes the timer.
    m_timer->pause();
    if (m_panoramaView)
        m_panoramaView->hide();
    map()->mapView()->setGeometry(view()->rect());
    // Only this button is still visible, so it gets a column of one, 10 points below the top of
    // the full-size map.
    m_mapTypeButton->setGeometry(MapScreenRules::buttonColumn(screenSize().width(), 10, 1).first());
    map()->removeAllAnnotation();
    addPhoneMarker();
    map()->showCurrentLocationAnnotationWithAnimated(false);
}

// A phone whose position is unknown (a desktop without a position source) has no marker, so the
// fits show the vehicle alone.
void DrivingRecordViewController::addPhoneMarker()
{
    const CarListManager* cars = CarListManager::sharedInstance();
    if (cars->hasLocationCoor())
        map()->addAnnotation(cars->locationCoor(), QStringLiteral("currentLocation"));
}

void DrivingRecordViewController::panoramaViewDidLoad(PanoramaView*)
{
    m_error.reset();
    // Selected from code so that the button matches the split layout and the next click on it
    // leads back to the full map.
    m_panoButton->setSelected(true);
    showSplit();
}

void DrivingRecordViewController::panoramaViewDidFailToLoad(PanoramaView*, MapSearchError error)
{
    // Held until a later load succeeds or the screen disappears; meanwhile changePano() refuses to
    // switch.
    m_error = error;
    m_panoButton->setSelected(false);
    showFull();
}

void DrivingRecordViewController::changePano(ImageButton* button)
{
    // Returns before the selection is flipped, so the button stays unselected and in step with the
    // full map.
    if (m_error) {
        JRHUDManager::totastOnView(view(), L(QStringLiteral("No panoramic image")));
        return;
    }
    button->setSelected(!button->isSelected());
    layoutSubviews(button);
}

void DrivingRecordViewController::changeMapType(ImageButton* button)
{
    // Flipped first, because both the stored choice and the map type are taken from the new state.
    // viewWillAppear() reads the stored choice back.
    button->setSelected(!button->isSelected());
    MapScreenRules::storeSatellite(button->isSelected());
    map()->changeMapType(MapScreenRules::mapTypeFor(button->isSelected()));
}

void DrivingRecordViewController::findCarMethod()
{
    navigationController()->pushViewController(new FindCarViewController, true);
}

void DrivingRecordViewController::pathway()
{
    navigationController()->pushViewController(new TrackListViewController, true);
}

void DrivingRecordViewController::track()
{
    auto* tracking = new CarTrackLineController;
    // Handed over before the push, since viewWillDisappear() clears m_error when this screen goes.
    tracking->setError(m_error);
    navigationController()->pushViewController(tracking, true);
}
