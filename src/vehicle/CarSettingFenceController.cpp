/*
 * Lets the user place and size a circular fence around a vehicle on the shared map. An appearance
 * asks for the stored fence and, separately, for the vehicle's position; a fence that is missing
 * or fails to load is replaced by one of default radius at the vehicle. The radius bar holds the
 * radius, and the map holds the fence being edited: bar and buttons pass their changes on to it,
 * and it does the saving. m_carFenceLocation is set when a fence is about to be drawn, so it also
 * tells whether there is one to save.
 */
#include "vehicle/CarSettingFenceController.h"

#include "map/MapViewManager.h"
#include "map/ZVBaiduMapView.h"
#include "net/ApiRequest.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/NavigationController.h"
#include "store/CarListManager.h"
#include "store/TSystemConfig.h"
#include "vehicle/FenceRadius.h"
#include "vehicle/FenceRadiusBar.h"
#include "vehicle/MapButtons.h"
#include "vehicle/MapScreenRules.h"
#include "widgets/JRHUDManager.h"

namespace {

// Shared by the button's first placing and by viewDidLayoutSubviews(), so both give the same spot
// for the same height.
constexpr int kSelectSide = 40;
constexpr int kSelectMargin = 30;

QSize screenSize()
{
    return DeviceEnv::sharedInstance()->mainScreenSize().toSize();
}

QString currentImei()
{
    return CarListManager::sharedInstance()->currentImei();
}

// The stored centre, drawn as it comes (it was saved from the map); none for a reply without one.
std::optional<QGeoCoordinate> storedCentre(const FencePackage& reply)
{
    if (!reply.data || reply.data->geom.point.isEmpty())
        return std::nullopt;
    // The fence is a circle, so the first point is taken as its centre and further ones are not
    // looked at.
    const PointDate& centre = reply.data->geom.point.first();
    return QGeoCoordinate(MapScreenRules::floatValue(centre.lat), MapScreenRules::floatValue(centre.lng));
}

} // namespace

CarSettingFenceController::CarSettingFenceController(QObject* parent)
    : FCBaseController(parent)
{
}

ZVBaiduMapView* CarSettingFenceController::map()
{
    return MapViewManager::sharedInstance()->manager();
}

void CarSettingFenceController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Set Geozone")));
    addNavigationLeftItemWithTitle(L(QStringLiteral("Back")));
    addNavigationRightItemWithTitle(L(QStringLiteral("Compete")));
    addSliderView();
    addSelectLocation();
    createChangeMapTypeButton();
}

void CarSettingFenceController::viewWillAppear(bool animated)
{
    FCBaseController::viewWillAppear(animated);
    map()->setParentView(this);
    map()->viewWillAppear(1);
    // Neither request waits for the other and the replies can come in either order. The fence is
    // marked with "2" and the vehicle with "1", so one does not take the other's marker title.
    getGeozoneInfo();
    getDeviceCurrentPosition();
    // The choice is stored for all map screens and may have changed on another one since the last
    // appearance.
    m_mapTypeButton->setSelected(MapScreenRules::storedSatellite());
}

void CarSettingFenceController::viewWillDisappear(bool animated)
{
    FCBaseController::viewWillDisappear(animated);
    map()->viewWillDisappear();
}

// The locate button keeps its place above the bottom edge whatever the view's height.
void CarSettingFenceController::viewDidLayoutSubviews()
{
    if (m_selectButton)
        m_selectButton->move(kSelectMargin, view()->height() - kSelectMargin - kSelectSide);
}

void CarSettingFenceController::leftItemClick(QObject*)
{
    navigationController()->popViewControllerAnimated(true);
}

// Until a fence is drawn there is none to save: the user is told why.
void CarSettingFenceController::rightItemClick(QObject*)
{
    if (!m_carFenceLocation) {
        // Tells a reply still to come from one that failed. The flag is cleared by drawFence() and
        // by the failure of placeDefaultFence().
        const QString why = m_fenceLoading ? QStringLiteral("Loading") : QStringLiteral("Aquire geo-fence data error");
        JRHUDManager::totastOnView(view(), L(why), 1.0);
        return;
    }
    // Needs no centre or radius, since the map was given each change as it was made.
    map()->saveFence();
}

void CarSettingFenceController::getGeozoneInfo()
{
    m_fenceLoading = true;
    ApiRequest::doGeoZoneInfo(
        this, TSystemConfig::sharedInstance()->userId(), currentImei(),
        [this](const FencePackage& reply) {
            const std::optional<QGeoCoordinate> centre = storedCentre(reply);
            // A fence from an earlier reply counts for more than the default: with m_fence set, a
            // later reply without a centre, or a failed request, changes nothing.
            if (!centre) {
                // A fence without a centre is no fence: start from the vehicle as without one.
                if (!m_fence)
                    placeDefaultFence();
                return;
            }
            m_fence = reply;
            m_carFenceLocation = *centre;
            // The bar is set before drawFence(), which takes the circle's radius from it.
            m_radiusBar->setValue(FenceRadius::fromText(reply.data->geom.radius));
            drawFence(*centre);
        },
        [this](const ApiFailure&) {
            if (!m_fence)
                placeDefaultFence();
        });
}

void CarSettingFenceController::placeDefaultFence()
{
    ApiRequest::doGetLocationUserId(
        this, TSystemConfig::sharedInstance()->userId(), currentImei(),
        [this](const CarLocationPackage& reply) {
            const CarLocationData record = reply.data.value_or(CarLocationData());
            // The vehicle's position goes through mapCoordinate(), while a stored centre is used
            // as it comes.
            const QGeoCoordinate centre = MapScreenRules::mapCoordinate(record.lat, record.lng);
            // m_fence stays empty, because it stands for a fence that came with a reply. At the
            // next appearance without one, the default is therefore placed again at the vehicle's
            // position of that time.
            m_carFenceLocation = centre;
            m_radiusBar->setValue(FenceRadius::kDefault);
            drawFence(centre);
        },
        [this](const ApiFailure& failure) {
            // Loading is over without a fence, so the right button now reports the error instead
            // of "Loading".
            m_fenceLoading = false;
            JRHUDManager::totastOnView(view(), failure.message(), 1.0);
            map()->setCenterToLocation();
        });
}

void CarSettingFenceController::drawFence(const QGeoCoordinate& centre)
{
    // Stored and default fences both end here, with the bar already showing their radius.
    m_fenceLoading = false;
    map()->addAnnotation(centre, QStringLiteral("2"));
    map()->addCircle(centre, m_radiusBar->value());
    map()->setCenter(centre, false);
    // Follows addCircle(), because the map is fitted to the circle.
    map()->showCircleRect();
}

void CarSettingFenceController::getDeviceCurrentPosition()
{
    ApiRequest::doGetLocationUserId(
        this, TSystemConfig::sharedInstance()->userId(), currentImei(),
        [this](const CarLocationPackage& reply) {
            const CarLocationData record = reply.data.value_or(CarLocationData());
            // Kept apart from the fence's centre: clickToLocation() needs both places to switch
            // between them.
            m_carGpsLocation = MapScreenRules::mapCoordinate(record.lat, record.lng);
            map()->addAnnotation(*m_carGpsLocation, QStringLiteral("1"));
        },
        [this](const ApiFailure& failure) { JRHUDManager::totastOnView(view(), failure.message()); });
}

void CarSettingFenceController::addSliderView()
{
    m_radiusBar = new FenceRadiusBar(view());
    // Leaves 20 on either side: on a screen 375 wide the bar is 335 wide.
    m_radiusBar->setGeometry(20, 20, screenSize().width() - 40, 50);
    // Gives the bar a valid radius until a fence reply or the default fence sets it.
    m_radiusBar->setValue(FenceRadius::kDefault);
    connect(m_radiusBar, &FenceRadiusBar::dragged, this, [this] { dragSlider(); });
    connect(m_radiusBar, &FenceRadiusBar::minusClicked, this, [this] { minuClick(); });
    connect(m_radiusBar, &FenceRadiusBar::plusClicked, this, [this] { plusClick(); });
}

void CarSettingFenceController::dragSlider()
{
    map()->updateFence(m_radiusBar->value());
}

void CarSettingFenceController::minuClick()
{
    m_radiusBar->setValue(FenceRadius::minus(m_radiusBar->value()));
    // Read back from the bar and not computed a second time, so the circle and the displayed
    // radius agree. plusClick() does the same.
    map()->updateFence(m_radiusBar->value());
}

void CarSettingFenceController::plusClick()
{
    m_radiusBar->setValue(FenceRadius::plus(m_radiusBar->value()));
    map()->updateFence(m_radiusBar->value());
}

void CarSettingFenceController::addSelectLocation()
{
    m_selectButton = new ImageButton(view());
    // The view takes its final height when it is shown (viewDidLayoutSubviews); under the bar it is
    // the screen's height less 64 points.
    const int viewHeight = screenSize().height() - 64;
    // On a screen 667 high viewHeight is 603, and the button's top is at 603 - 30 - 40 = 533.
    m_selectButton->setGeometry(kSelectMargin, viewHeight - kSelectMargin - kSelectSide, kSelectSide, kSelectSide);
    m_selectButton->setBackgroundImageNamed(QStringLiteral("地点刷新"));
    connect(m_selectButton, &ImageButton::clicked, this, [this] { clickToLocation(); });
}

// Alternates the fence between the vehicle and where it was first shown. A place not known yet
// (the vehicle's position has not arrived) leaves the fence and the button as they are.
void CarSettingFenceController::clickToLocation()
{
    // With the flag set the fence goes back to its first place, otherwise to the vehicle. The flag
    // is flipped after the move and not before the check, so a click without a known target does
    // not use up a turn.
    const std::optional<QGeoCoordinate>& target = m_fenceOrCarGps ? m_carFenceLocation : m_carGpsLocation;
    if (!target)
        return;
    m_selectButton->setSelected(!m_selectButton->isSelected());
    m_selectButton->setBackgroundImageNamed(
        m_selectButton->isSelected() ? QStringLiteral("汽车刷新") : QStringLiteral("地点刷新"));
    map()->moveFenceToCoor(*target);
    m_fenceOrCarGps = !m_fenceOrCarGps;
}

void CarSettingFenceController::createChangeMapTypeButton()
{
    m_mapTypeButton = MapButtons::makeMapTypeButton(view());
    // Right edge in line with the radius bar, 20 from the screen's side, and 10 below the bar,
    // which ends at 70.
    m_mapTypeButton->setGeometry(screenSize().width() - 60, 80, 40, 40);
    connect(m_mapTypeButton, &ImageButton::clicked, this, [this] { changeMapType(m_mapTypeButton); });
}

void CarSettingFenceController::changeMapType(ImageButton* button)
{
    button->setSelected(!button->isSelected());
    // Stored as well as applied, since viewWillAppear() sets the button from the stored value.
    MapScreenRules::storeSatellite(button->isSelected());
    map()->changeMapType(MapScreenRules::mapTypeFor(button->isSelected()));
}
