#pragma once
// Placing and sizing the current vehicle's circular geo-fence on the shared map (screen type 1):
// the stored fence or a 200-metre one around the vehicle, the radius bar, the locate button that
// moves the fence to the vehicle and back, and "Compete", which has the map save it.

#include "net/BasePackage.h"
#include "platform/ui/ImageButton.h"
#include "screenbase/FCBaseController.h"
#include "vehicle/FenceRadiusBar.h"

#include <QGeoCoordinate>
#include <QPointer>

#include <optional>

class ZVBaiduMapView;

class CarSettingFenceController : public FCBaseController
{
    Q_OBJECT
public:
    explicit CarSettingFenceController(QObject* parent = nullptr);

    FenceRadiusBar* radiusBar() const { return m_radiusBar; }
    ImageButton* selectButton() const { return m_selectButton; }
    ImageButton* mapTypeButton() const { return m_mapTypeButton; }
    const std::optional<FencePackage>& fence() const { return m_fence; }
    // The vehicle's position and the first-shown fence centre, in map coordinates, once known.
    const std::optional<QGeoCoordinate>& carGpsLocation() const { return m_carGpsLocation; }
    const std::optional<QGeoCoordinate>& carFenceLocation() const { return m_carFenceLocation; }
    // false: the next locate tap goes to the vehicle; true: back to the first-shown centre.
    bool fenceOrCarGps() const { return m_fenceOrCarGps; }

    void getGeozoneInfo();
    void getDeviceCurrentPosition();
    void clickToLocation();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void leftItemClick(QObject* sender) override;
    void rightItemClick(QObject* sender) override;

private:
    static ZVBaiduMapView* map();

    void addSliderView();
    void addSelectLocation();
    void createChangeMapTypeButton();
    void placeDefaultFence();
    void drawFence(const QGeoCoordinate& centre);
    void dragSlider();
    void minuClick();
    void plusClick();
    void changeMapType(ImageButton* button);

    QPointer<FenceRadiusBar> m_radiusBar;
    QPointer<ImageButton> m_selectButton;
    QPointer<ImageButton> m_mapTypeButton;
    std::optional<FencePackage> m_fence;
    std::optional<QGeoCoordinate> m_carGpsLocation;
    std::optional<QGeoCoordinate> m_carFenceLocation;
    bool m_fenceOrCarGps = false;
    // The stored fence, or the vehicle's place for a new one, has not come yet.
    bool m_fenceLoading = false;
};
