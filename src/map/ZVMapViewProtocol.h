#pragma once
// What every map screen may ask of the shared map. Screens never touch the map platform
// directly: they get the implementation from MapViewManager, install the one map view in their
// own view with a screen type and draw through these operations.
//
// Calling order every screen keeps: setParentView(this) and viewWillAppear(type) when it is about
// to appear, then drawing, then viewWillDisappear() (and stopLocation() where it started the
// location service) when it is about to disappear.

#include <QGeoCoordinate>
#include <QString>

#include <functional>

struct CarLocationData;
struct UserLocation;
class MapView;
class ViewController;

// How the shared map draws its markers and which behaviours run, set by viewWillAppear().
namespace MapScreenType {
constexpr qint64 LivePosition = 0;
constexpr qint64 FenceSetting = 1;
constexpr qint64 LiveTracking = 2;
constexpr qint64 TripPath = 3;
constexpr qint64 TripPlayback = 4;
constexpr qint64 FindCar = 5;
}

// Marker titles the screens use; markers are found again by their title.
namespace MapMarkerTitle {
inline const QString CurrentLocation = QStringLiteral("currentLocation");
inline const QString First = QStringLiteral("1");
inline const QString Last = QStringLiteral("2");
inline const QString Phone = QStringLiteral("3");
}

// Map types as the map-type buttons pass them.
namespace MapTypeCode {
constexpr qint64 Standard = 1;
constexpr qint64 Satellite = 2;
}

class ZVMapViewProtocol
{
public:
    // Called with each phone fix and YES while the location service runs.
    using LocationCallback = std::function<void(const UserLocation& location, bool success)>;

    virtual ~ZVMapViewProtocol() = default;

    virtual void viewWillAppear(qint64 screenType) = 0;
    virtual void viewWillDisappear() = 0;
    virtual void addAnnotation(const QGeoCoordinate& coordinate, const QString& title) = 0;
    virtual void addLine(const QGeoCoordinate* coordinates, qint64 count) = 0;
    virtual void addCircle(const QGeoCoordinate& center, double radius) = 0;
    virtual void setCenter(const QGeoCoordinate& coordinate, bool animated) = 0;
    virtual void setCenterToLocation() = 0;
    virtual void removeAllAnnotation() = 0;
    virtual void removeAllOverlay() = 0;
    virtual void removeAnnotationWithTitle(const QString& title) = 0;
    virtual void showAllAnnotationWithAnimated(bool animated) = 0;
    virtual void showLastAnnotationWithAnimated(bool animated) = 0;
    virtual void showFirstAnnotationWithAnimated(bool animated) = 0;
    virtual void showCurrentLocationAnnotationWithAnimated(bool animated) = 0;
    virtual void showCircleRect() = 0;
    virtual void showLineRect() = 0;
    virtual void saveFence() = 0;
    virtual void updateFence(float radius) = 0;
    virtual void moveFenceToCoor(const QGeoCoordinate& coordinate) = 0;
    virtual void moveLastAnnotationToCoord(const QGeoCoordinate& coordinate) = 0;
    virtual void isLastAnnotationOverVisibleRect() = 0;
    virtual void setParentView(ViewController* host) = 0;
    virtual MapView* getMapView() const = 0;
    virtual QGeoCoordinate getAnnotationCoor() const = 0;
    virtual QGeoCoordinate getAnnotationCoordWithTitle(const QString& title) const = 0;
    virtual void startLocationCompleteWithLocation(LocationCallback callback) = 0;
    virtual void stopLocation() = 0;
    virtual void bindData(const CarLocationData& data) = 0;
    virtual CarLocationData getBindData() const = 0;
    virtual void changeMapType(qint64 type) = 0;
    virtual void changeCarDirection(qint64 degrees) = 0;
    virtual void calculatePathLineWithStart(const QGeoCoordinate& start, const QGeoCoordinate& end) = 0;
};
