// The map canvas with the local server's tiles and offline (tiles off): a trip's line with its
// start and end, the moving car, the phone, the vehicle with its call-out open, a fence with its
// centre and radius, and the buttons laid over the map.

#include "DemoSession.h"
#include "ScreenshotRegistry.h"

#include "map/PaoPaoView.h"
#include "net/Models.h"

#include "platform/CoordinateConverter.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/map/AnnotationView.h"
#include "platform/map/CalloutView.h"
#include "platform/map/MapItem.h"
#include "platform/map/MapManager.h"
#include "platform/map/MapOverlay.h"
#include "platform/map/MapView.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/map/PointAnnotation.h"
#include "platform/ui/Images.h"
#include "platform/ui/Window.h"
#include "server/DemoRoads.h"
#include "server/TrackServer.h"

#include <QPushButton>

namespace {

const DemoRoads::Position tripStart { 22.5410, 114.0620 };
const DemoRoads::Position tripEnd { 22.5466, 114.0705 };
const QColor fenceColour(14, 128, 250);

// Looks at the first preferred language alone. With zh-Hans-CN first this is false, with en-US it
// is true, and an empty list or any other language counts as English too.
bool english()
{
    const QStringList languages = DeviceEnv::sharedInstance()->preferredLanguages();
    return languages.isEmpty() || !languages.first().contains(QLatin1String("zh"));
}

QString languageVariant(const QString& name)
{
    return english() ? name + QStringLiteral("_英文") : name;
}

// Positions written down or routed on the demo roads pass through here before they go on the map.
// Coordinates from MapView::convertPoint are the map's own already and must not be converted
// again.
QGeoCoordinate onMap(const DemoRoads::Position& position)
{
    return CoordinateConverter::convert(QGeoCoordinate(position.lat, position.lng));
}

// Joins the points of all route steps, in step order, into one line in map coordinates. Without a
// route the list is empty, and tripShot reads its first and last points, so the demo roads have to
// connect the two trip ends.
QList<QGeoCoordinate> tripLine()
{
    QList<QGeoCoordinate> line;
    for (const DemoRoads::Step& step : DemoRoads().route(tripStart, tripEnd).value_or(QList<DemoRoads::Step>())) {
        for (const DemoRoads::Position& point : step.points)
            line.append(onMap(point));
    }
    return line;
}

// The vehicle call-out as the live-position map opens it, with a looked-up address.
QWidget* callout()
{
    auto* view = new PaoPaoView(QRect(0, 0, 260, 160));
    CarLocationData item;
    item.plateNum = QStringLiteral("粤B·8M261");
    item.status = QStringLiteral("1");
    item.acc = QStringLiteral("1");
    item.time = QStringLiteral("2024-06-12 19:58:31");
    item.addres = QString();
    view->setItem(item);
    view->setAddress(QStringLiteral("福田区深南大道6008号"));
    return view;
}

// The size serves for both the picture and the view. The offset shifts the view's centre off its
// coordinate: a pin 35 high moved by -17.5 has its lower edge on the place it marks. Views leave
// here disabled, and viewForAnnotation enables the car's again.
std::unique_ptr<AnnotationView> imageView(PointAnnotation* annotation, const QString& image, QSizeF size, QPointF offset)
{
    auto view = std::make_unique<AnnotationView>(annotation);
    view->setImage(Images::named(image, size.toSize()));
    view->setSize(size);
    view->setCenterOffset(offset);
    view->setEnabled(false);
    return view;
}

// The map screens' drawing rules for the titles of these shots.
class ShotMap : public QObject, public MapViewDelegate
{
public:
    using QObject::QObject;
    bool loaded = false;
    // In metres. Set before the fence annotation is added, because its label is written from this
    // value when the view is made.
    double fenceRadius = 0;

    void mapViewDidFinishLoading(MapView*) override { loaded = true; }

    std::optional<OverlayView> viewForOverlay(MapView*, const MapOverlay* overlay) override
    {
        // A circle is the fence, filled with its line colour at half opacity. Every other overlay
        // is drawn as the trip's green line without a fill.
        if (dynamic_cast<const MapCircle*>(overlay)) {
            QColor fill = fenceColour;
            fill.setAlphaF(0.5);
            return OverlayView { fenceColour, 3, fill };
        }
        return OverlayView { QColor(0, 255, 0), 3, {} };
    }

    // The title is the key that the shots pass to addAnnotation. A title without a branch of its
    // own, such as car, falls through to the vehicle pin at the end.
    std::unique_ptr<AnnotationView> viewForAnnotation(MapView*, PointAnnotation* annotation) override
    {
        const QString title = annotation->title();
        const QSizeF pin(28, 35);
        if (title == QLatin1String("start"))
            return imageView(annotation, languageVariant(QStringLiteral("行车轨迹_起点")), pin, QPointF(0, -17.5));
        if (title == QLatin1String("end"))
            return imageView(annotation, languageVariant(QStringLiteral("行车轨迹_终点")), pin, QPointF(0, -17.5));
        if (title == QLatin1String("offline"))
            return imageView(annotation, QStringLiteral("行车轨迹_离线.png"), pin, QPointF(0, -17.5));
        if (title == QLatin1String("moving")) {
            auto view = imageView(annotation, QString(), QSizeF(25, 40), QPointF());
            auto* car = new MapImageItem(QRectF(0, 0, 25, 40), Images::named(QStringLiteral("跟踪_汽车"), QSize(25, 40)));
            car->setTag(101);
                        view->addItem(car);
            return view;
        }
        if (title == QLatin1String("phone")) {
            auto view = imageView(annotation, QStringLiteral("导航_起点"), pin, QPointF(0, -17.5));
            // The second picture begins 15 down and is 35 high, so it ends at 50, which is 15
            // below the pin's own 35.
            view->addItem(new MapImageItem(QRectF(0, 15, 35, 35), Images::named(QStringLiteral("导航_当前"), QSize(35, 35))));
            return view;
        }
        if (title == QLatin1String("fence")) {
            auto view = imageView(annotation, QStringLiteral("围栏标注.png"), QSizeF(30, 30), QPointF());
            // 100 wide from -35 puts the label's middle at 15, the middle of the 30 wide picture;
            // 30 high from -30 ends it at the picture's top edge.
            auto* label = new MapLabelItem(QRectF(-35, -30, 100, 30));
            label->setTextColor(Qt::red);
            label->setAlignment(Qt::AlignCenter);
            label->setText(QStringLiteral("%1%2").arg(int(fenceRadius)).arg(L(QStringLiteral("Meter"))));
            view->addItem(label);
            return view;
        }
        auto view = imageView(annotation, QStringLiteral("行车记录定位.png"), pin, QPointF(0, -17.5));
        view->setEnabled(true);
        view->setCalloutView(new CalloutView(callout()));
        return view;
    }
};

// The settings belong to the shared MapManager and replace the former ones whole, so each Scene
// sets them again instead of relying on what an earlier shot left.
void useTiles(bool tiles)
{
    MapSettings settings;
    settings.tileUrl = DemoSession::server()->mapBaseUrl() + QStringLiteral("/tiles/{type}/{z}/{x}/{y}{r}.png");
    settings.tilesOff = !tiles;
    MapManager::sharedInstance()->setSettings(settings);
}

// Buttons as the map screens lay them: 40 x 40 along the right edge, 10 from the top and the edge.
void addButtons(QWidget* window, const QStringList& images, double top)
{
    for (int i = 0; i < images.size(); ++i) {
        auto* button = new QPushButton(window);
        button->setFlat(true);
        // 45 a row leaves 5 between buttons: from top 10, three of them stand at 10, 55 and 100.
        button->setGeometry(window->width() - 50, int(top) + i * 45, 40, 40);
        button->setIconSize(QSize(40, 40));
        button->setIcon(QIcon(Images::named(images[i], QSize(40, 40))));
        button->setStyleSheet(QStringLiteral("border: none;"));
    }
}

// Window, drawing rules and map for one shot. The Scene is a local of the shot function, but the
// window outlives it and is the parent of the other two, so returning the window hands over
// everything. Members are made in declared order, so window has to stay first.
struct Scene
{
    Window* window = new Window;
    ShotMap* delegate = new ShotMap(window);
    MapView* map = new MapView(window);

    explicit Scene(bool tiles)
    {
        useTiles(tiles);
        map->setGeometry(window->rect());
        map->setDelegate(delegate);
    }

    QWidget* shown()
    {
        window->makeKeyAndVisible();
        map->viewWillAppear();
        DemoSession::waitFor([this] { return delegate->loaded; }, QStringLiteral("the map's loading"));
        ScreenshotRegistry::settle();
        return window;
    }
};

QWidget* tripShot(bool tiles)
{
    Scene scene(tiles);
    const QList<QGeoCoordinate> line = tripLine();
    scene.map->addPolyline(line);
    scene.map->setVisibleMapRect(scene.map->overlays().first()->boundingMapRect());
    // Zooms out from the tight fit to leave a margin round the line. It follows setVisibleMapRect
    // because that call sets the zoom itself.
    scene.map->setZoomLevel(scene.map->zoomLevel() - 0.6);
    // The trip a little low, so the open call-out has the upper left to itself.
    const QSizeF size = scene.map->size();
    // The spot 60 above the middle becomes the new centre, which moves everything down by 60.
    // convertPoint reads the present camera, so the zoom must be final by now.
    scene.map->setCenterCoordinate(scene.map->convertPoint(QPointF(size.width() / 2, size.height() / 2 - 60), nullptr));
    scene.map->addAnnotation(line.first(), QStringLiteral("start"));
    scene.map->addAnnotation(line.last(), QStringLiteral("end"));
    // The car has just turned north onto the last street.
    const QGeoCoordinate corner = line.value(line.size() - 2);
    // 12 percent of the way from the corner to the end: with latitudes 22.5400 and 22.5500 the car
    // would stand at 22.5412. The end's longitude keeps it on the last street, which runs north.
    scene.map->addAnnotation(QGeoCoordinate(corner.latitude() + (line.last().latitude() - corner.latitude()) * 0.12,
                                 line.last().longitude()),
        QStringLiteral("moving"));
    scene.map->addAnnotation(onMap({ 22.5395, 114.0690 }), QStringLiteral("phone"));
    scene.map->addAnnotation(onMap({ 22.5386, 114.0640 }), QStringLiteral("offline"));
    // Placed by its spot in the picture, not by a road position, so the call-out keeps its place
    // in the frame. This needs the camera moves above to be done.
    PointAnnotation* car = scene.map->addAnnotation(scene.map->convertPoint(QPointF(140, 250), nullptr), QStringLiteral("car"));
    scene.map->selectAnnotation(car);
    addButtons(scene.window, { QStringLiteral("3D@2x_03"), QStringLiteral("关闭全景"), QStringLiteral("寻车") }, 10);
    return scene.shown();
}

QWidget* fenceShot(bool tiles)
{
    Scene scene(tiles);
    const QGeoCoordinate centre = onMap(tripStart);
    scene.delegate->fenceRadius = 500;
    scene.map->addCircle(centre, scene.delegate->fenceRadius);
    scene.map->setVisibleMapRect(scene.map->overlays().first()->boundingMapRect());
    scene.map->setZoomLevel(scene.map->zoomLevel() - 0.5);
    scene.map->addAnnotation(onMap({ 22.5432, 114.0645 }), QStringLiteral("car"));
    scene.map->addAnnotation(centre, QStringLiteral("fence"));
    addButtons(scene.window, { QStringLiteral("平面@2x_03") }, 80);
    auto* locate = new QPushButton(scene.window);
    locate->setGeometry(30, scene.window->height() - 70, 40, 40);
    locate->setIconSize(QSize(40, 40));
    locate->setIcon(QIcon(Images::named(QStringLiteral("地点刷新"), QSize(40, 40))));
    locate->setStyleSheet(QStringLiteral("border: none;"));
    return scene.shown();
}

// The factories run when their shot is shown, not at registration. Names must differ between all
// groups, since a later factory replaces an earlier one of the same name.
const ScreenshotGroup group([](ScreenshotRegistry& r) {
    r.add(QStringLiteral("map-trip-callout-tiles"), [] { return tripShot(true); });
    r.add(QStringLiteral("map-trip-callout-offline"), [] { return tripShot(false); });
    r.add(QStringLiteral("map-fence-tiles"), [] { return fenceShot(true); });
    r.add(QStringLiteral("map-fence-offline"), [] { return fenceShot(false); });
});

} // namespace
