// The map canvas against a bare QPainter in the same run: one frame with a 100,000-point track
// line against drawPolyline of the same points with the same pen, and a frame while a 20,000-point
// line is panned. Tiles are off, as the grid is the canvas's own cost.

#include "platform/CoordinateConverter.h"
#include "platform/map/MapManager.h"
#include "platform/map/MapOverlay.h"
#include "platform/map/MapProjection.h"
#include "platform/map/MapView.h"
#include "platform/map/MapViewDelegate.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

const QSize viewSize(375, 667);
const QColor lineColour(0, 255, 0);

bool ensureApplication()
{
    static QApplication* application = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "benchmarks";
        static char* argv[] = { name, nullptr };
        return new QApplication(argc, argv);
    }();
    return application != nullptr;
}

class GreenLines : public MapViewDelegate
{
public:
    std::optional<OverlayView> viewForOverlay(MapView*, const MapOverlay*) override
    {
        return OverlayView { lineColour, 3, {} };
    }
};

// A drive that wanders over the whole view: a fix every few metres, turning gently.
QList<MapPoint> track(int points, const MapPoint& start, double stepMapPoints)
{
    QRandomGenerator random(604);
    QList<MapPoint> line;
    line.reserve(points);
    MapPoint at = start;
    double heading = 0.3;
    for (int i = 0; i < points; ++i) {
        heading += (random.generateDouble() - 0.5) * 0.2;
        at += MapPoint(std::cos(heading), std::sin(heading)) * stepMapPoints;
        line.append(at);
    }
    return line;
}

struct Scene
{
    bool application = ensureApplication(); // before any widget
    GreenLines delegate;
    MapView map;
    QImage frame { viewSize, QImage::Format_ARGB32_Premultiplied };
    QPolygonF viewPoints;

    explicit Scene(int points)
    {
        MapManager::sharedInstance()->setSettings(MapSettings());
        map.setDelegate(&delegate);
        map.resize(viewSize);
        const MapPoint home
            = MapProjection::mapPointForCoordinate(CoordinateConverter::convert(QGeoCoordinate(22.5410, 114.0620)));
        const QList<MapPoint> line = track(points, home, 4.0);
        map.addPolyline(line);
        map.setVisibleMapRect(map.overlays().first()->boundingMapRect());
        for (const MapPoint& point : line)
            viewPoints.append(map.convertCoordinate(MapProjection::coordinateForMapPoint(point), nullptr));
    }

    void drawMap() { map.render(&frame); }
    // The same points with the same pen, in one call or in pieces of a given length.
    void drawBare(qsizetype piece)
    {
        frame.fill(Qt::white);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(lineColour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (qsizetype first = 0; first + 1 < viewPoints.size(); first += piece)
            painter.drawPolyline(viewPoints.constData() + first, int(std::min(piece + 1, viewPoints.size() - first)));
    }
};

double millisecondsOf(const std::function<void()>& draw)
{
    const auto start = std::chrono::steady_clock::now();
    draw();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Alternates the frames so all see the same machine; reports each and the map's ratio to the bare
// drawPolyline. The bare line is also drawn in the pieces the map strokes, a floor without the
// map's own work (projection, thinning, grid).
void BM_Polyline100k_MapFrameVsBarePolyline(benchmark::State& state)
{
    Scene scene(100000);
    double map = 0;
    double bare = 0;
    double pieces = 0;
    for (auto _ : state) {
        map += millisecondsOf([&] { scene.drawMap(); });
        bare += millisecondsOf([&] { scene.drawBare(scene.viewPoints.size()); });
        pieces += millisecondsOf([&] { scene.drawBare(64); });
    }
    const double frames = double(state.iterations());
    state.counters["map_ms"] = map / frames;
    state.counters["bare_ms"] = bare / frames;
    state.counters["bare_pieces_ms"] = pieces / frames;
    state.counters["ratio"] = map / bare;
}

void BM_Pan20k_Frame(benchmark::State& state)
{
    Scene scene(20000);
    int step = 0;
    double total = 0;
    for (auto _ : state) {
        // A finger's move between frames: a few points across.
        const QGeoCoordinate next = scene.map.convertPoint(
            QPointF(viewSize.width() / 2.0 + (step++ % 2 ? -6 : 7), viewSize.height() / 2.0 + 3), nullptr);
        total += millisecondsOf([&] {
            scene.map.setCenterCoordinate(next);
            scene.drawMap();
        });
    }
    state.counters["frame_ms"] = total / double(state.iterations());
}

} // namespace

BENCHMARK(BM_Polyline100k_MapFrameVsBarePolyline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pan20k_Frame)->Unit(benchmark::kMillisecond);
