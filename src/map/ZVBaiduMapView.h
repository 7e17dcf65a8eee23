#pragma once
// The shared map of every map screen, on the map platform of src/platform/map: one map view for
// the process, moved from host screen to host screen, drawing the markers of each screen type and
// running the call-out, the fence that follows the centre, the route to the car and the phone's
// heading.

#include "map/ZVMapViewProtocol.h"
#include "net/Models.h"
#include "platform/map/MapViewDelegate.h"

#include <QObject>
#include <QPointer>

class MapItem;
class MapLabelItem;
class MapOverlay;
class MapVehicleCallout;
class RouteToCar;
class UserLocationService;
class ViewController;

class ZVBaiduMapView : public QObject, public ZVMapViewProtocol, private MapViewDelegate
{
public:
    // Street level: the live position's zoom, and the zoom round the phone.
    static constexpr double kStreetZoomLevel = 19;

    static ZVBaiduMapView* sharedInstance();
    // Ends the process's map, so the next use makes one as at launch (not yet loaded, the phone not
    // yet located): the screenshot tool renders several states in one process.
    static void discardSharedInstance();
    ~ZVBaiduMapView() override;

    // The same view as getMapView(); hosts read and set its frame.
    MapView* mapView() const { return getMapView(); }

    void viewWillAppear(qint64 screenType) override;
    void viewWillDisappear() override;
    void addAnnotation(const QGeoCoordinate& coordinate, const QString& title) override;
    void addLine(const QGeoCoordinate* coordinates, qint64 count) override;
    void addCircle(const QGeoCoordinate& center, double radius) override;
    void setCenter(const QGeoCoordinate& coordinate, bool animated) override;
    void setCenterToLocation() override;
    void removeAllAnnotation() override;
    void removeAllOverlay() override;
    void removeAnnotationWithTitle(const QString& title) override;
    void showAllAnnotationWithAnimated(bool animated) override;
    void showLastAnnotationWithAnimated(bool animated) override;
    void showFirstAnnotationWithAnimated(bool animated) override;
    void showCurrentLocationAnnotationWithAnimated(bool animated) override;
    void showCircleRect() override;
    void showLineRect() override;
    void saveFence() override;
    void updateFence(float radius) override;
    void moveFenceToCoor(const QGeoCoordinate& coordinate) override;
    void moveLastAnnotationToCoord(const QGeoCoordinate& coordinate) override;
    // The vehicle "2" back in the part of the map the user sees, when it does not show whole there.
    void isLastAnnotationOverVisibleRect() override;
    // Whether the vehicle "2" shows whole in that part.
    bool isLastAnnotationInVisibleRect() const;
    // Fits the map to the positions (a whole trip) in the part the user sees, with room for a
    // marker at each.
    void showCoordinates(const QList<QGeoCoordinate>& coordinates);
    void setParentView(ViewController* host) override;
    MapView* getMapView() const override;
    QGeoCoordinate getAnnotationCoor() const override;
    QGeoCoordinate getAnnotationCoordWithTitle(const QString& title) const override;
    void startLocationCompleteWithLocation(LocationCallback callback) override;
    void stopLocation() override;
    void bindData(const CarLocationData& data) override;
    CarLocationData getBindData() const override;
    void changeMapType(qint64 type) override;
    void changeCarDirection(qint64 degrees) override;
    void calculatePathLineWithStart(const QGeoCoordinate& start, const QGeoCoordinate& end) override;

private:
    ZVBaiduMapView();

    void mapViewDidFinishLoading(MapView* mapView) override;
    void mapStatusDidChange(MapView* mapView) override;
    std::unique_ptr<AnnotationView> viewForAnnotation(MapView* mapView, PointAnnotation* annotation) override;
    std::optional<OverlayView> viewForOverlay(MapView* mapView, const MapOverlay* overlay) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void layoutFrame(QWidget* hostView);
    void watchHostView(QWidget* hostView);
    QWidget* hostView() const;
    PointAnnotation* firstAnnotation(const QString& title) const;
    QList<PointAnnotation*> annotationsWithTitle(const QString& title) const;
    void showOnly(PointAnnotation* annotation);
    const MapOverlay* firstOverlay() const;
    bool isUsable(const QGeoCoordinate& coordinate) const;
    void takeRadiusLabel(AnnotationView* view);
    void moveFence();
    void locationUpdated(const UserLocation& location);
    void locationFailed();
    void headingUpdated(double magneticHeading);
    void clickRemove();
    void clickDetail();

    MapView* m_mapView;
    UserLocationService* m_locService;
    MapVehicleCallout* m_callout;
    RouteToCar* m_route;
    bool m_isOK = false;
    qint64 m_controllerType = MapScreenType::LivePosition;
    QPointer<ViewController> m_currentController;
    // The view the map is pinned to.
    QPointer<QWidget> m_hostView;
    QMetaObject::Connection m_hostGone;
    LocationCallback m_locationBlock;
    QPointer<MapItem> m_imageView;
    QPointer<MapLabelItem> m_valueLabel;
    CarLocationData m_currentLocation;
};
