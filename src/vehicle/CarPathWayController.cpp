/*
 * Shows the track of one trip on the map object that the screens share, with the trip's figures in
 * a panel under it. An appearance moves the map into this screen, asks for the points between the
 * segment's start and end times and fills the panel from the same segment, so the segment has to
 * be set before. The reply comes later: its points are converted to map coordinates, kept and
 * drawn. The playback screen receives these converted points and must not convert them again.
 */
#include "vehicle/CarPathWayController.h"

#include "map/MapViewManager.h"
#include "map/ZVBaiduMapView.h"
#include "net/ApiRequest.h"
#include "platform/CoordinateConverter.h"
#include "platform/Localizer.h"
#include "platform/map/MapView.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/NavigationController.h"
#include "store/CarListManager.h"
#include "vehicle/CarPathwayPlaybakController.h"
#include "vehicle/PathwayBottomView.h"
#include "vehicle/PathwaySummary.h"
#include "vehicle/PlaybackRules.h"
#include "vehicle/TripIndicator.h"
#include "vehicle/TripMapTypeSwitch.h"
#include "widgets/JRHUDManager.h"

#include <QVector>

namespace {

void fill(PathwayBottomView* panel, const PathwaySummary& summary)
{
    panel->f_speedUp()->setText(summary.f_speedUp);
    panel->speedUp()->setText(summary.speedUp);
    panel->f_speedDown()->setText(summary.f_speedDown);
    panel->speedDown()->setText(summary.speedDown);
    panel->f_speedOver()->setText(summary.f_speedOver);
    panel->speedOver()->setText(summary.speedOver);
    panel->f_noCutoff()->setText(summary.f_noCutoff);
    panel->noCutoff()->setText(summary.noCutoff);
    panel->oilUsed()->setText(summary.oilUsed);
    panel->driveLength()->setText(summary.driveLength);
    panel->perOilUsed()->setText(summary.perOilUsed);
    panel->perSpeed()->setText(summary.perSpeed);
    panel->driveHours()->setText(summary.driveHours);
}

} // namespace

CarPathWayController::CarPathWayController(QObject* parent)
    : FCBaseController(parent)
{
}

ZVMapViewProtocol* CarPathWayController::map()
{
    return MapViewManager::sharedInstance()->manager();
}

void CarPathWayController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Driving path")));
    addNavigationLeftItemWithTitle(L(QStringLiteral("Back")));
    addNavigationRightItemWithTitle(L(QStringLiteral("Play")));
    m_dataArray.clear();
    // The same place is set again in viewDidLayoutSubviews(), so a new offset has to go into both.
    m_mapTypeButton = TripMapTypeSwitch::makeButton(view());
    m_mapTypeButton->move(view()->width() - 50, 10);
    connect(m_mapTypeButton, &ImageButton::clicked, this, [this] { TripMapTypeSwitch::toggle(m_mapTypeButton); });
}

void CarPathWayController::viewWillAppear(bool animated)
{
    FCBaseController::viewWillAppear(animated);
    // The playback screen pushed from here takes the same map object for itself, so the map is
    // fetched back at every appearance and not once in viewDidLoad().
    map()->setParentView(this);
    map()->viewWillAppear(MapScreenType::TripPath);
    // Returns before the reply is there. Points of an earlier appearance stay in m_dataArray until
    // a new reply replaces them, also when the request fails.
    refreshData();
    addBottomViews();
    // Comes after setParentView() and addBottomViews(), because it places the map and the panel
    // that those two put into the view.
    layoutMap();
    TripMapTypeSwitch::restore(m_mapTypeButton);
}

void CarPathWayController::viewWillDisappear(bool animated)
{
    FCBaseController::viewWillDisappear(animated);
    map()->viewWillDisappear();
}

void CarPathWayController::viewDidLayoutSubviews()
{
    if (m_mapTypeButton)
        m_mapTypeButton->move(view()->width() - 50, 10);
    layoutMap();
}

void CarPathWayController::layoutMap()
{
    if (m_bottomView)
        m_bottomView->setGeometry(0, view()->height() - PathwayBottomView::kHeight, view()->width(),
            PathwayBottomView::kHeight);
    // The map ends where the panel begins.
    MapView* mapView = map()->getMapView();
    // The shared map can stand in another screen while this one is laid out; its size is then that
    // screen's matter.
    if (mapView && mapView->parentWidget() == view())
        mapView->setGeometry(0, 0, view()->width(), view()->height() - PathwayBottomView::kHeight);
}

void CarPathWayController::refreshData()
{
    ApiRequest::doTrackByTime(
        this, CarListManager::sharedInstance()->currentImei(), m_segment.startTime, m_segment.endTime,
        [this](const TrackByTimePackage& reply) {
            // updateMap() draws from m_dataArray, so the points are stored first.
            takePoints(reply.data);
            updateMap();
        },
        [this](const ApiFailure& failure) {
            TripIndicator::showFailureOn(navigationController() ? navigationController()->view() : view(),
                failure.message());
            map()->setCenterToLocation();
        });
}

void CarPathWayController::takePoints(const QList<TrackByTime>& points)
{
    m_dataArray = points;
    for (TrackByTime& point : m_dataArray) {
        const QGeoCoordinate converted
            = CoordinateConverter::convert(PlaybackRules::positionOf(point), CoordinateConverter::Gps);
        // Six decimals keep the point to about a tenth of a metre: 22.54312345 is stored as
        // "22.543123". The fields are texts, so the converted values go back in the form the reply
        // had.
        point.lat = QString::asprintf("%f", converted.latitude());
        point.lng = QString::asprintf("%f", converted.longitude());
    }
}

void CarPathWayController::updateMap()
{
    // Clearing comes before the check for an empty track, so an empty reply also takes the
    // previous line and markers away.
    map()->removeAllAnnotation();
    map()->removeAllOverlay();
    // An empty track draws nothing: no line to fit the map to.
    if (m_dataArray.isEmpty())
        return;
    QVector<QGeoCoordinate> line;
    line.reserve(m_dataArray.size());
    for (const TrackByTime& point : std::as_const(m_dataArray))
        line.append(PlaybackRules::positionOf(point));
    map()->addLine(line.constData(), line.size());
    map()->showLineRect();
    map()->addAnnotation(line.first(), MapMarkerTitle::First);
    // With a single point the first and the last are the same place, which then carries the First
    // marker alone.
    if (line.size() >= 2)
        map()->addAnnotation(line.last(), MapMarkerTitle::Last);
}

void CarPathWayController::addBottomViews()
{
    // The panel is made once and filled again at later appearances. It is raised because the map
    // has just been put into the same view.
    if (!m_bottomView)
        m_bottomView = new PathwayBottomView(view());
    fill(m_bottomView, PathwaySummary::fromSegment(m_segment));
    m_bottomView->show();
    m_bottomView->raise();
}

void CarPathWayController::leftItemClick(QObject*)
{
    goBack();
}

void CarPathWayController::rightItemClick(QObject*)
{
    // Also the case while the first reply is still on its way, since the points arrive after the
    // screen is shown.
    if (m_dataArray.isEmpty()) {
        JRHUDManager::totastOnView(view(), L(QStringLiteral("Trace is null")), 1.0);
        return;
    }
    if (!navigationController())
        return;
    auto* playback = new CarPathwayPlaybakController;
    // Segment and points are handed over before the push: the playback sizes its slider by the
    // points and starts from them when it appears.
    playback->setSegment(m_segment);
    playback->setAllArray(m_dataArray);
    navigationController()->pushViewController(playback, true);
}
