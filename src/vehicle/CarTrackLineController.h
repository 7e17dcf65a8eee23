#pragma once
// Live tracking of the current vehicle on the shared map (screen type 2): every 20 s while shown it
// asks for the position and collects each reply that is not older than the last one, draws the line
// through them with the start and the turned car marker, shows the latest fix in a strip over the
// map and, when there is one, a street-level panorama above it.

#include "net/Models.h"
#include "platform/map/PanoramaView.h"
#include "platform/ui/ImageButton.h"
#include "screenbase/FCBaseController.h"
#include "vehicle/TrackDetailStrip.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

class RepeatingTimer;
class ZVBaiduMapView;
struct ApiFailure;

class CarTrackLineController : public FCBaseController, public PanoramaViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kPollSeconds = 20.0;

    explicit CarTrackLineController(QObject* parent = nullptr);
    ~CarTrackLineController() override;

    // A panorama failure handed over by the opener; while set the panorama button only says so.
    std::optional<MapSearchError> error() const { return m_error; }
    void setError(std::optional<MapSearchError> error) { m_error = error; }

    const QString& currentTime() const { return m_currentTime; }
    // The collected fixes, oldest first, with lat and lng in map coordinates ("%f").
    const QList<CarLocationData>& dataArray() const { return m_dataArray; }

    TrackDetailStrip* detailView() const { return m_detailView; }
    ImageButton* mapTypeButton() const { return m_mapTypeButton; }
    ImageButton* panoButton() const { return m_panoButton; }
    PanoramaView* panoramaView() const { return m_panoramaView; }

    // One poll; the timer's action.
    void updateLocation();

    void panoramaViewDidLoad(PanoramaView* view) override;
    void panoramaViewDidFailToLoad(PanoramaView* view, MapSearchError error) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void leftItemClick(QObject* sender) override;

private:
    static ZVBaiduMapView* map();

    void createPanoramaView();
    void releasePanoramaView();
    void layoutSubviews(ImageButton* panoButton);
    void showSplit();
    void showFull();
    void placeStripAndButtons();
    void received(CarLocationData record);
    void pollFailed(const ApiFailure& failure);

    void updateMap();
    void addLine();
    void addPointAnnotation();
    void updateDetail();

    void changeMapType(ImageButton* button);
    void changePano(ImageButton* button);

    QString m_currentTime;
    QList<CarLocationData> m_dataArray;
    std::shared_ptr<RepeatingTimer> m_timer;
    QPointer<PanoramaView> m_panoramaView;
    QPointer<ImageButton> m_mapTypeButton;
    QPointer<ImageButton> m_panoButton;
    QPointer<TrackDetailStrip> m_detailView;
    std::optional<MapSearchError> m_error;
};
