/*
 * Runs a chain of asynchronous steps on each appearance: a location fix starts refreshCarLocation,
 * whose success asks for the vehicle's position, whose reply hands both ends of the route to the
 * map. The list and position calls hang on the context of m_visitRequests, which viewWillDisappear
 * cancels; the location callback hangs on the map and is ended with stopLocation. The map is a
 * shared object, so it is taken over in viewWillAppear and let go in viewWillDisappear.
 */
#include "vehicle/FindCarViewController.h"

#include "map/MapViewManager.h"
#include "map/ZVBaiduMapView.h"
#include "net/ApiRequest.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/NavigationController.h"
#include "store/CarListManager.h"
#include "store/TSystemConfig.h"
#include "vehicle/MapButtons.h"
#include "vehicle/MapScreenRules.h"
#include "widgets/JRHUDManager.h"

FindCarViewController::FindCarViewController(QObject* parent)
    : FCBaseController(parent)
{
}

ZVBaiduMapView* FindCarViewController::map()
{
    return MapViewManager::sharedInstance()->manager();
}

void FindCarViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Route planning")));
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    const int screenWidth = int(DeviceEnv::sharedInstance()->mainScreenSize().width());
    m_mapTypeButton = MapButtons::makeMapTypeButton(view());
    m_mapTypeButton->setGeometry(MapScreenRules::buttonColumn(screenWidth, 10, 1).first());
    connect(m_mapTypeButton, &ImageButton::clicked, this, [this] { changeMapType(m_mapTypeButton); });
}

void FindCarViewController::viewWillAppear(bool animated)
{
    FCBaseController::viewWillAppear(animated);
    map()->setParentView(this);
    map()->viewWillAppear(5);
    CarListManager::sharedInstance()->setIsOutFindCar(0);
    ++m_visit;
    // The choice is kept in the user defaults, so the button is set from there each time and not
    // from its own last state.
    m_mapTypeButton->setSelected(MapScreenRules::storedSatellite());
    // Only the first fix after each appearance plans a route.
    map()->startLocationCompleteWithLocation([this](const UserLocation&, bool success) {
        // A failure returns before stopLocation, so locating goes on until a fix arrives or the
        // screen disappears.
        if (!success) {
            JRHUDManager::totastOnView(view(), L(QStringLiteral("Locationing failure")));
            return;
        }
        refreshCarLocation();
        map()->stopLocation();
    });
}

void FindCarViewController::viewWillDisappear(bool animated)
{
    FCBaseController::viewWillDisappear(animated);
    CarListManager::sharedInstance()->setIsOutFindCar(1);
    m_visitRequests.cancel();
    map()->viewWillDisappear();
    map()->stopLocation();
}

void FindCarViewController::leftItemClick(QObject*)
{
    goBack();
}

void FindCarViewController::refreshCarLocation()
{
    // When the list cannot be reloaded, no position is asked for and the map is just centred on
    // the phone.
    CarListManager::sharedInstance()->refreshCarListSuccess(
        m_visitRequests.context(), [this] { requestCarPosition(); }, [] { map()->setCenterToLocation(); });
}

void FindCarViewController::requestCarPosition()
{
    ApiRequest::doGetLocationUserId(
        m_visitRequests.context(), TSystemConfig::sharedInstance()->userId(),
        CarListManager::sharedInstance()->currentImei(),
        [](const CarLocationPackage& reply) {
            const CarLocationData record = reply.data.value_or(CarLocationData());
            // The vehicle's end is converted from GPS here; the phone's end is passed as stored,
            // because HomeViewController converts it before storing.
            const QGeoCoordinate car = MapScreenRules::mapCoordinate(record.lat, record.lng);
            map()->calculatePathLineWithStart(CarListManager::sharedInstance()->locationCoor(), car);
        },
        [this](const ApiFailure& failure) { JRHUDManager::totastOnView(view(), failure.message()); });
}

void FindCarViewController::changeMapType(ImageButton* button)
{
    // Flipped first, because the stored choice and the map type are both read from the button.
    button->setSelected(!button->isSelected());
    MapScreenRules::storeSatellite(button->isSelected());
    map()->changeMapType(MapScreenRules::mapTypeFor(button->isSelected()));
}
