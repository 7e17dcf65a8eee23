#pragma once
// The live-position screen of the current vehicle, root of the driving-record stack: the vehicle
// with its call-out and the phone on the shared map (screen type 0), refreshed every 20 s while
// shown, a street-level panorama above the map, and the buttons for the map type, the panorama,
// the route to the car, the trip list and live tracking.

#include "platform/map/PanoramaView.h"
#include "platform/ui/ImageButton.h"
#include "screenbase/FCBaseController.h"
#include "vehicle/RecordBottomBar.h"

#include <QPointer>

#include <memory>
#include <optional>

class RepeatingTimer;
class ZVBaiduMapView;
struct ApiFailure;
struct CarLocationData;

class DrivingRecordViewController : public FCBaseController, public PanoramaViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kRefreshSeconds = 20.0;

    explicit DrivingRecordViewController(QObject* parent = nullptr);
    ~DrivingRecordViewController() override;

    ImageButton* mapTypeButton() const { return m_mapTypeButton; }
    ImageButton* panoButton() const { return m_panoButton; }
    ImageButton* findCarButton() const { return m_findCarButton; }
    RecordBottomBar* bottomBar() const { return m_bottomBar; }
    // While the screen is shown.
    PanoramaView* panoramaView() const { return m_panoramaView; }
    // The last failure of the panorama to load, cleared by a load and when the screen goes.
    std::optional<MapSearchError> panoramaError() const { return m_error; }

    // One refresh; the timer's action.
    void updateLocation();

    void panoramaViewDidLoad(PanoramaView* view) override;
    void panoramaViewDidFailToLoad(PanoramaView* view, MapSearchError error) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    static ZVBaiduMapView* map();

    void createPanoramaView();
    void releasePanoramaView();
    void layoutSubviews(ImageButton* panoButton);
    void placeButtons();
    void showSplit();
    void showFull();
    void refreshed(const CarLocationData& record);
    void refreshFailed(const ApiFailure& failure);
    void addPhoneMarker();

    void changeMapType(ImageButton* button);
    void changePano(ImageButton* button);
    void findCarMethod();
    void pathway();
    void track();

    std::shared_ptr<RepeatingTimer> m_timer;
    QPointer<PanoramaView> m_panoramaView;
    QPointer<ImageButton> m_mapTypeButton;
    QPointer<ImageButton> m_panoButton;
    QPointer<ImageButton> m_findCarButton;
    QPointer<RecordBottomBar> m_bottomBar;
    std::optional<MapSearchError> m_error;
};
