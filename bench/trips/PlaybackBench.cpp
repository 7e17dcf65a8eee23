// One frame of the trip playback on a 100,000-point trip, against a floor measured in the same run:
// a bare QPainter::drawPolyline of the drawn part (the same points, pen and antialiasing) on a widget
// of the map's size. A frame is one tick (the car's step, the line grown or its leg replaced) and
// the map drawn once. Main-thread CPU time, runs interleaved, medians.
//   playback-bench [frames]   (default 41)

#include "../BenchSupport.h"

#include "map/MapViewManager.h"
#include "map/ZVBaiduMapView.h"
#include "platform/LocationService.h"
#include "platform/ManualScheduler.h"
#include "platform/map/MapView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "vehicle/CarPathwayPlaybakController.h"

#include <QApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

constexpr int kPoints = 100000;
constexpr int kDrawnFrom = 99000;

// A long drive on a street grid: legs east, west, north and south of a few blocks, 10 m a fix.
QList<TrackByTime> drive()
{
    QRandomGenerator random(17);
    QList<TrackByTime> points;
    double lat = 22.54;
    double lng = 114.02;
    int heading = 0;
    while (points.size() < kPoints) {
        heading = (heading + (random.bounded(2) ? 1 : 3)) % 4;
        const int fixes = 20 + int(random.bounded(60));
        for (int i = 0; i < fixes && points.size() < kPoints; ++i) {
            lat += heading == 0 ? 0.0001 : heading == 2 ? -0.0001 : 0;
            lng += heading == 1 ? 0.0001 : heading == 3 ? -0.0001 : 0;
            // Stay inside the town.
            lat = std::clamp(lat, 22.50, 22.58);
            lng = std::clamp(lng, 113.98, 114.06);
            points.append({ QString::number(heading * 90), QStringLiteral("40"), QStringLiteral("2024-06-12 08:00:00"),
                QString::number(lat, 'f', 6), QString::number(lng, 'f', 6) });
        }
    }
    return points;
}

// The floor: the drawn part as one polyline on a bare widget of the map's size.
class BareLine : public QWidget
{
public:
    QPolygonF line;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 255, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(line);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int frames = argc > 1 ? std::max(5, atoi(argv[1])) : 41;
    auto* clock = new ManualScheduler;
    Scheduler::setSharedInstance(std::unique_ptr<Scheduler>(clock));
    LocationService::setSourceFactory([](QObject*) { return nullptr; });
    ViewController::setAnimationsEnabled(false);

    const QList<TrackByTime> points = drive();
    Window window;
    auto* playback = new CarPathwayPlaybakController;
    SegmentByTimeData trip;
    trip.distance = 1000000;
    trip.runTimeSecond = QStringLiteral("200000");
    playback->setSegment(trip);
    playback->setAllArray(points);
    playback->setRandomSource([] { return 1u; });
    auto* stack = new NavigationController(playback, &window);
    window.setRootViewController(stack);
    window.makeKeyAndVisible();
    drawNow(&window);
    // Paused: the bench runs the ticks itself.
    playback->playSwitch();
    playback->setPosition(kDrawnFrom);
    playback->dragSlider();
    MapView* map = MapViewManager::sharedInstance()->manager()->getMapView();
    MapViewManager::sharedInstance()->manager()->showLineRect();
    map->repaint();

    BareLine bare;
    bare.resize(map->size());
    bare.show();
    drawNow(&bare);

    std::vector<double> frameMs;
    std::vector<double> floorMs;
    for (int i = 0; i < frames; ++i) {
        frameMs.push_back(milliseconds([&] {
            playback->play();
            map->repaint();
        }));
        const int reached = playback->reached();
        bare.line.clear();
        for (int k = 0; k < reached; ++k)
            bare.line.append(map->convertCoordinate(QGeoCoordinate(points[k].lat.toDouble(), points[k].lng.toDouble()), map));
        floorMs.push_back(milliseconds([&] { bare.repaint(); }));
    }
    // For comparison: the whole line taken down and drawn again from the start, as on every tick of
    // a line that is not grown piece by piece.
    std::vector<double> rebuildMs;
    QVector<QGeoCoordinate> drawn;
    for (int k = 0; k <= playback->reached(); ++k)
        drawn.append(QGeoCoordinate(points[k].lat.toDouble(), points[k].lng.toDouble()));
    for (int i = 0; i < std::min(frames, 9); ++i) {
        rebuildMs.push_back(milliseconds([&] {
            ZVMapViewProtocol* shared = MapViewManager::sharedInstance()->manager();
            shared->removeAllOverlay();
            shared->addLine(drawn.constData(), drawn.size());
            map->repaint();
        }));
    }
    const double frame = median(frameMs);
    const double floor = median(floorMs);
    QTextStream out(stdout);
    out << "playback frame, " << playback->reached() << " of " << kPoints << " points drawn (" << frames
        << " frames, medians)\n";
    out << "  frame (tick + map drawn): " << QString::number(frame, 'f', 2) << " ms\n";
    out << "  floor (bare drawPolyline): " << QString::number(floor, 'f', 2) << " ms\n";
    out << "  ratio: " << QString::number(frame / floor, 'f', 2) << " (aim: at most 1.5)\n";
    out << "  (the line rebuilt from its start, for comparison: " << QString::number(median(rebuildMs), 'f', 2)
        << " ms)\n";
    out << "  line pieces on the map: " << playback->trackLine().pieceCount() << "\n";
    return 0;
}
