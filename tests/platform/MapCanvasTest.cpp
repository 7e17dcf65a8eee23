// The map canvas against local tile servers: which tiles it asks for and how (two at a time, its
// own User-Agent, nothing ahead), the memory and disk caches, the grid where tiles fail or are
// switched off, the end of loading, status changes after every camera change, and conversions.

#include "MapTestSupport.h"

#include "platform/CoordinateConverter.h"
#include "platform/map/MapManager.h"
#include "platform/map/MapProjection.h"
#include "platform/map/MapRenderer.h"
#include "platform/map/MapTileSource.h"
#include "platform/map/TileLoader.h"
#include "server/MapApi.h"
#include "server/TrackServer.h"
#include "support/ImageServer.h"
#include "support/TestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The demo car's home street: tile 53532/28554 of level 16, about a third into it from the left
// and somewhat above its middle. A 256-point view there spans four tiles.
const QGeoCoordinate home = CoordinateConverter::convert(QGeoCoordinate(22.5410, 114.0620));
// Tests take entry 0 as the tile under the home point. Home lies about 85 points from that tile's
// left edge, so a view reaching 128 points to each side crosses into the tile on the left but not
// the one on the right. The same holds upwards and not downwards, which gives the other three
// entries.
const QStringList homeTiles { QStringLiteral("/t/standard/16/53532/28554.png"),
    QStringLiteral("/t/standard/16/53531/28554.png"), QStringLiteral("/t/standard/16/53532/28553.png"),
    QStringLiteral("/t/standard/16/53531/28553.png") };
const QColor tileColour(200, 30, 30);

// Replaces the shared manager's settings as a whole, so whatever is not the address goes back to
// its default, tilesOff included. Several tests pass an empty address to get a map that has
// nothing to load.
void useTiles(const QString& tileUrl)
{
    MapSettings settings;
    settings.tileUrl = tileUrl;
    MapManager::sharedInstance()->setSettings(settings);
}

// Looked up again at each use, so no test keeps a loader pointer across a change of settings.
TileLoader* loader()
{
    return MapManager::sharedInstance()->tileLoader();
}

// Both states end a request, so waiting on this also finishes where the server has no picture for
// a tile. Tests that care which of the two it was check the state afterwards. An empty list counts
// as done.
bool allLoadedOrFailed(const QStringList& urls)
{
    return std::all_of(urls.begin(), urls.end(), [](const QString& url) {
        const TileLoader::State state = loader()->state(url);
        return state == TileLoader::State::Loaded || state == TileLoader::State::Failed;
    });
}

// Every pixel is the plain background or its grid.
bool onlyGrid(const QImage& image)
{
    // Colours are compared exactly, so a single blended or foreign pixel is enough to fail. An
    // image without pixels passes, since neither loop runs.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour != MapRenderer::landColor() && colour != MapRenderer::gridColor())
                return false;
        }
    }
    return true;
}

} // namespace

class MapCanvasTest : public ::testing::Test
{
protected:
    // Size, level and centre are set before the map is shown. A hidden map fetches nothing, so the
    // first requests are already for the final view and the request counts stay exact. Level 16 is
    // the level of homeTiles.
    void showAtHome(int size = 256)
    {
        m_map.resize(size, size);
        m_map.setZoomLevel(16);
        m_map.setCenterCoordinate(home);
        m_map.show();
    }

    // The loader knows a tile by its full address, the picture server counts by path. This turns
    // the paths of homeTiles into the loader's keys, in the same order.
    QStringList homeUrls() const
    {
        QStringList urls;
        for (const QString& path : homeTiles)
            urls.append(m_tiles.address(path));
        return urls;
    }

    // Declared before the map, so it is destroyed after it: the server is still there while the
    // map goes away.
    ImageServer m_tiles;
    MapView m_map;
};

TEST_F(MapCanvasTest, AsksForTheTilesUnderTheViewNearestFirstTwoAtATimeWithItsOwnUserAgent)
{
    useTiles(m_tiles.address(QStringLiteral("/t/{type}/{z}/{x}/{y}.png")));
    // With the answers held back, the first two requests keep their connections busy and a third
    // cannot start. Without this the count could run past 2 before it is looked at.
    m_tiles.hold();
    showAtHome();
    ASSERT_TRUE(waitUntil([&] { return m_tiles.totalRequests() == 2; }));
    EXPECT_EQ(m_tiles.requests(homeTiles[0]), 1);
    EXPECT_EQ(loader()->loadingCount(), TileLoader::maxConnections);
    EXPECT_EQ(m_tiles.header(homeTiles[0], "user-agent"), MapManager::userAgent());
    // qVersion gives the version of the Qt library in use at run time, so the expected text
    // follows the installed Qt instead of naming one.
    EXPECT_EQ(MapManager::userAgent(), QByteArray("autowatch/1.0.0 Qt/") + qVersion());

    // Releasing an answer frees a connection for the next tile. With entries 0 and 1 under way,
    // releasing 0 lets 2 go out and releasing 1 lets 3 go out. Waiting for the request before
    // releasing it keeps the loop in step with the loader.
    for (const QString& path : homeTiles) {
        ASSERT_TRUE(waitUntil([&] { return m_tiles.requests(path) == 1; })) << path.toStdString();
        m_tiles.release(path);
    }
    // No picture was set for these paths, so Failed is as good an end as Loaded here. What counts
    // is that nothing is left to ask for when the total is taken.
    ASSERT_TRUE(waitUntil([&] { return allLoadedOrFailed(homeUrls()); }));
    // Only what the view shows: nothing around it is fetched ahead.
    EXPECT_EQ(m_tiles.totalRequests(), 4);
}

TEST_F(MapCanvasTest, DrawsALoadedTileAndKeepsItInMemory)
{
    // A picture is set for the middle tile alone. The other three fail, which does not matter
    // because the colour is read at the home point.
    m_tiles.setBody(homeTiles[0], ImageServer::png(tileColour, 256));
    useTiles(m_tiles.address(QStringLiteral("/t/{type}/{z}/{x}/{y}.png")));
    showAtHome();
    ASSERT_TRUE(waitUntil([&] { return loader()->state(homeUrls()[0]) == TileLoader::State::Loaded; }));
    // Worked out once and used again after the trip to level 12, which holds because size, centre
    // and level are then the same as now.
    const QPointF centre = m_map.convertCoordinate(home, nullptr);
    EXPECT_EQ(colourAt(m_map.grab().toImage(), centre), tileColour);

    // Away and back: the tile comes from memory.
    m_map.setZoomLevel(12);
    m_map.setZoomLevel(16);
    // Waiting until nothing is loading also lets the requests of level 12 run out. A second
    // request for the middle tile would have reached the server by then and would show in the
    // count below.
    ASSERT_TRUE(waitUntil([&] { return allLoadedOrFailed(homeUrls()) && loader()->loadingCount() == 0; }));
    EXPECT_EQ(m_tiles.requests(homeTiles[0]), 1);
    EXPECT_EQ(colourAt(m_map.grab().toImage(), centre), tileColour);
}

TEST_F(MapCanvasTest, TheDiskCacheKeepsTilesAsLongAsTheirCacheHeadersAllow)
{
    // The demo server marks its tiles fresh for a day; the picture server sends no cache headers.
    TrackServer* server = startTrackServer();
    const QString demoTiles = MapApi::tileAddress(server->mapBaseUrl());
    // One tile server with its own way of counting requests for the middle tile. The last number
    // is the total after the memory is cleared, the first request included: 1 means the disk
    // answered, 2 means the server was asked again.
    struct Case
    {
        QString tileUrl;
        std::function<int()> requests;
        int afterMemoryIsCleared;
    };
    const QString centreTile = QStringLiteral("/16/53532/28554.png");
    // The demo server keeps a list of what it was asked. Filtering by the tile's path leaves out
    // its other requests, and the number left is the count for this tile.
    const auto demoCount = [server, centreTile] {
        return int(server->mapApi().requests().filter(QStringLiteral("/map/tiles/standard") + centreTile).size());
    };
    const auto pictureCount
        = [this, centreTile] { return m_tiles.requests(QStringLiteral("/t/standard") + centreTile); };
    m_tiles.setBody(QStringLiteral("/t/standard") + centreTile, ImageServer::png(tileColour, 256));
    for (const Case& test : { Case { demoTiles, demoCount, 1 },
             Case { m_tiles.address(QStringLiteral("/t/{type}/{z}/{x}/{y}.png")), pictureCount, 2 } }) {
        SCOPED_TRACE(test.tileUrl.toStdString());
        useTiles(test.tileUrl);
        // Built from the settings just made current, so it has to come after useTiles. Going
        // through MapTileSource fills in the placeholders of either server's address, which gives
        // the key to ask the loader for.
        const QString url
            = MapTileSource(MapManager::sharedInstance()->settings(), MapType::Standard).url(16, 53532, 28554);
        showAtHome();
        ASSERT_TRUE(waitUntil([&] { return loader()->state(url) == TileLoader::State::Loaded; }));
        EXPECT_EQ(test.requests(), 1);

        // Clears the memory and leaves the disk cache alone, so the next look at the tile shows
        // whether the disk had kept it.
        loader()->clearMemory();
        // Setting the level it already has would change nothing and ask for nothing. Going to 15
        // and back makes the map look for the level 16 tiles again.
        m_map.setZoomLevel(15);
        m_map.setZoomLevel(16);
        ASSERT_TRUE(waitUntil([&] { return loader()->state(url) == TileLoader::State::Loaded; }));
        EXPECT_EQ(test.requests(), test.afterMemoryIsCleared);
    }
}

TEST_F(MapCanvasTest, WhereTilesFailThePlainGridShowsAndTheyAreAskedAgainOnlyAfterAWhile)
{
    // No picture is set on the server, so the four home tiles all end as Failed.
    useTiles(m_tiles.address(QStringLiteral("/t/{type}/{z}/{x}/{y}.png")));
    showAtHome();
    ASSERT_TRUE(waitUntil([&] { return allLoadedOrFailed(homeUrls()); }));
    EXPECT_EQ(loader()->state(homeUrls()[0]), TileLoader::State::Failed);
    EXPECT_TRUE(onlyGrid(m_map.grab().toImage()));

    m_map.setZoomLevel(15);
    m_map.setZoomLevel(16);
    // Checked at once, without waiting: coming back to the level must not put the tile into
    // loading again while its retry time is still running. The request count below confirms it
    // from the server's side.
    EXPECT_EQ(loader()->state(homeUrls()[0]), TileLoader::State::Failed);
    EXPECT_EQ(m_tiles.requests(homeTiles[0]), 1);

    // The test's own clock moves on, so the retry time passes without real waiting. Exactly
    // retrySeconds is already enough for a new attempt. The picture is set before the map asks
    // again, and the total of 2 is the failed attempt and the good one.
    manualClock()->advance(TileLoader::retrySeconds);
    m_tiles.setBody(homeTiles[0], ImageServer::png(tileColour, 256));
    m_map.setZoomLevel(15);
    m_map.setZoomLevel(16);
    ASSERT_TRUE(waitUntil([&] { return loader()->state(homeUrls()[0]) == TileLoader::State::Loaded; }));
    EXPECT_EQ(m_tiles.requests(homeTiles[0]), 2);
}

// What a picture of the map waits for: the state of each tile the view shows now, a failed one as such.
TEST_F(MapCanvasTest, TellsTheStateOfEachTileItShowsNow)
{
    m_tiles.setBody(homeTiles[0], ImageServer::png(tileColour, 256));
    useTiles(m_tiles.address(QStringLiteral("/t/{type}/{z}/{x}/{y}.png")));
    showAtHome();
    ASSERT_TRUE(waitUntil([&] { return allLoadedOrFailed(homeUrls()); }));
    const QList<TileLoader::State> states = m_map.tileStates();
    EXPECT_EQ(states.size(), homeTiles.size());
    EXPECT_EQ(states.count(TileLoader::State::Loaded), 1);
    // The three tiles without a picture stay in the list as Failed instead of dropping out of it,
    // so someone waiting for the view can tell a failed tile from one still to come.
    EXPECT_EQ(states.count(TileLoader::State::Failed), homeTiles.size() - 1);

    // A level further in shows tiles nobody has asked for yet.
    m_map.viewWillDisappear();
    // The map has been told that it disappears, so it does not start fetching for the new level.
    // Otherwise the tiles could be loading by the time their states are read.
    m_map.setZoomLevel(17);
    EXPECT_EQ(m_map.tileStates().count(TileLoader::State::Missing), m_map.tileStates().size());
    // Needed beside the check above, which an empty list would also pass with 0 equal to 0.
    EXPECT_FALSE(m_map.tileStates().isEmpty());

    // Starts from the current settings so that the address stays in place. The list then becomes
    // empty because of the switch and not because there is no server.
    MapSettings off = MapManager::sharedInstance()->settings();
    off.tilesOff = true;
    MapManager::sharedInstance()->setSettings(off);
    EXPECT_TRUE(m_map.tileStates().isEmpty());
}

TEST_F(MapCanvasTest, WithTilesSwitchedOffItAsksForNothingAndShowsTheGrid)
{
    MapSettings settings;
    // A working address is given on purpose: that no request arrives is then due to tilesOff
    // alone.
    settings.tileUrl = m_tiles.address(QStringLiteral("/t/{type}/{z}/{x}/{y}.png"));
    settings.tilesOff = true;
    MapManager::sharedInstance()->setSettings(settings);
    RecordingMapDelegate delegate;
    m_map.setDelegate(&delegate);
    showAtHome();
    // With no tiles to wait for, loading still ends and is reported. Waiting for that report first
    // gives the map its chance to ask, so the zero below means something.
    ASSERT_TRUE(waitUntil([&] { return delegate.finishedLoading == 1; }));
    EXPECT_EQ(m_tiles.totalRequests(), 0);
    const QImage shown = m_map.grab().toImage();
    EXPECT_TRUE(onlyGrid(shown));
    EXPECT_TRUE(
        shown.pixelColor(0, 0) == MapRenderer::gridColor() || shown.pixelColor(0, 0) == MapRenderer::landColor());
}

TEST_F(MapCanvasTest, OpenStreetMapTilesShowTheirAttributionOthersDoNot)
{
    // Drawn while hidden, so nothing is fetched from the public servers.
    m_map.resize(300, 200);
    // Looks for the text in the right half of the lowest 20 rows and wants the upper 170 rows
    // plain. Rows 170 to 179 and the lower left are not looked at, which leaves room for a
    // somewhat larger text. It is false as well when something is drawn higher up.
    const auto attributionShown = [this] {
        const QImage shown = m_map.grab().toImage();
        return !onlyGrid(shown.copy(150, 180, 150, 20)) && onlyGrid(shown.copy(0, 0, 300, 170));
    };
    useTiles(QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png"));
    EXPECT_TRUE(attributionShown());
    EXPECT_EQ(loader()->loadingCount(), 0);
    useTiles(m_tiles.address(QStringLiteral("/t/{type}/{z}/{x}/{y}.png")));
    EXPECT_FALSE(attributionShown());
}

// A map whose parent clips its bottom, with a bar along the parent's bottom and a button column
// on its right: the user sees the map above the bar and left of the buttons, and the attribution
// sits in that part's corner.
TEST_F(MapCanvasTest, TheUncoveredPartLeavesOutTheClippedAndCoveredEdgesAndHoldsTheAttribution)
{
    QWidget host;
    host.resize(300, 240);
    // The host owns the map and the widgets below and deletes them with itself. They are created
    // after the map, so they are stacked over it.
    auto* map = new MapView(&host);
    map->viewWillDisappear(); // nothing is fetched from the public servers
    // The map is 20 points taller than the host, so its rows from 240 on are clipped. The bar
    // covers 190 to 240, and together they leave the rows above 190.
    map->setGeometry(0, 0, 300, 260);
    auto* bar = new QWidget(&host);
    bar->setGeometry(0, 190, 300, 50);
    auto* button = new QWidget(&host);
    // Leaving out the right edge costs 300 - 250 = 50 points and leaving out the top costs 10 + 40
    // = 50 as well. The expected width of 250 shows that the side is taken.
    button->setGeometry(250, 10, 40, 40);
    auto* hidden = new QWidget(&host);
    hidden->setGeometry(0, 0, 300, 30);
    // The host is never shown, so none of these widgets is on screen. The explicit hide is what
    // sets this one apart; if it counted, the uncovered part would start at y = 30.
    hidden->hide();
    EXPECT_EQ(map->uncoveredRect(), QRectF(0, 0, 250, 190));

    useTiles(QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png"));
    // Grabbing the map paints the map without its siblings, so the rows under the bar and the
    // column under the button can be checked for stray text too.
    const QImage shown = map->grab().toImage();
    EXPECT_FALSE(onlyGrid(shown.copy(100, 170, 150, 20)));
    EXPECT_TRUE(onlyGrid(shown.copy(0, 190, 300, 70)));
    EXPECT_TRUE(onlyGrid(shown.copy(250, 0, 50, 190)));
}

TEST_F(MapCanvasTest, ReportsTheEndOfLoadingOnceWhenItsTilesHaveComeWhileItHasADelegate)
{
    useTiles(m_tiles.address(QStringLiteral("/t/{type}/{z}/{x}/{y}.png")));
    // Keeps loading from ending before the delegate is set further down.
    m_tiles.hold();
    RecordingMapDelegate delegate;
    showAtHome();
    ASSERT_TRUE(waitUntil([&] { return m_tiles.totalRequests() == 2; }));
    m_map.setDelegate(&delegate);
    // Gives a report posted too early the chance to arrive, so the zero that follows is a real
    // one.
    processPostedEvents();
    EXPECT_EQ(delegate.finishedLoading, 0);

    for (const QString& path : homeTiles) {
        ASSERT_TRUE(waitUntil([&] { return m_tiles.requests(path) == 1; }));
        m_tiles.release(path);
    }
    ASSERT_TRUE(waitUntil([&] { return delegate.finishedLoading == 1; }));
    // A step within the same tiles: everything is there at once, and it is not told again.
    m_map.setCenterCoordinate(m_map.convertPoint(QPointF(129, 128), nullptr));
    // The centre moved one point to the right, far less than the 40 or so points left before the
    // next tile comes into view, so these are still the tiles shown.
    EXPECT_TRUE(allLoadedOrFailed(homeUrls()));
    processPostedEvents();
    EXPECT_EQ(delegate.finishedLoading, 1);
}

TEST_F(MapCanvasTest, WithoutADelegateTheEndOfLoadingWaitsForOne)
{
    useTiles(QString());
    showAtHome();
    // The end of loading falls into this turn, while there is nobody to tell. It has to be kept
    // for the delegate set next.
    processPostedEvents();
    RecordingMapDelegate delegate;
    m_map.setDelegate(&delegate);
    EXPECT_EQ(delegate.finishedLoading, 0) << "told on the next turn, not inside the setter";
    processPostedEvents();
    EXPECT_EQ(delegate.finishedLoading, 1);

    // A delegate that goes before the news arrives is not told, and the next one is.
    MapView other;
    other.resize(100, 100);
    other.show();
    auto gone = std::make_unique<RecordingMapDelegate>();
    other.setDelegate(gone.get());
    // The delegate is destroyed without being taken off the map first. The report already on its
    // way must then neither reach the dead object nor count as given.
    gone.reset();
    processPostedEvents();
    RecordingMapDelegate next;
    other.setDelegate(&next);
    processPostedEvents();
    EXPECT_EQ(next.finishedLoading, 1);
}

TEST_F(MapCanvasTest, EveryCameraChangeGivesOneStatusChange)
{
    useTiles(QString());
    RecordingMapDelegate delegate;
    m_map.setDelegate(&delegate);
    showAtHome(300);
    PointAnnotation* a = m_map.addAnnotation(home, QStringLiteral("a"));
    PointAnnotation* b
        = m_map.addAnnotation(QGeoCoordinate(home.latitude() + 0.01, home.longitude() + 0.02), QStringLiteral("b"));
    const QGeoCoordinate elsewhere(home.latitude() - 0.05, home.longitude() + 0.05);
    const MapRect block = MapProjection::mapRectForCircle(elsewhere, 400);

    // One camera call, the number of status changes it must give, and a check of where the camera
    // ended up. The steps run on the same map and build on each other: zooming out gives 18
    // because the step before left it at 19.
    struct Step
    {
        const char* what;
        std::function<void()> act;
        int changes;
        std::function<bool()> holds;
    };
    const Step steps[] = {
        { "centre", [&] { m_map.setCenterCoordinate(elsewhere); }, 1,
            [&] { return std::abs(m_map.centerCoordinate().latitude() - elsewhere.latitude()) < 1e-8; } },
        { "the same centre again", [&] { m_map.setCenterCoordinate(m_map.centerCoordinate()); }, 0,
            [] { return true; } },
        { "zoom level", [&] { m_map.setZoomLevel(19); }, 1, [&] { return m_map.zoomLevel() == 19; } },
        { "the same zoom level", [&] { m_map.setZoomLevel(19); }, 0, [] { return true; } },
        { "zoom out", [&] { EXPECT_TRUE(m_map.zoomOut()); }, 1, [&] { return m_map.zoomLevel() == 18; } },
        { "visible rect", [&] { m_map.setVisibleMapRect(block); }, 1,
            [&] {
                const MapRect shown = m_map.visibleMapRect();
                // The width has to fit exactly. For the position the block is shrunk by one map
                // unit on each side, so rounding at its edges does not matter.
                return std::abs(shown.width() - block.width()) < 1e-6 && shown.contains(block.adjusted(1, 1, -1, -1));
            } },
        { "show annotations",
            [&] {
                m_map.showAnnotations({ a, b });
            },
            1,
            [&] {
                // Both markers must lie at least 30 points inside the view's edges, not merely
                // somewhere in it.
                const QRectF inside = QRectF(m_map.rect()).adjusted(30, 30, -30, -30);
                return inside.contains(m_map.convertCoordinate(a->coordinate(), nullptr))
                    && inside.contains(m_map.convertCoordinate(b->coordinate(), nullptr));
            } },
        { "show one annotation", [&] { m_map.showAnnotations({ b }); }, 1,
            [&] { return std::abs(m_map.centerCoordinate().longitude() - b->coordinate().longitude()) < 1e-8; } },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Counting the difference keeps out the changes made by showAtHome and by the steps
        // before.
        const int before = delegate.statusChanges;
        step.act();
        EXPECT_EQ(delegate.statusChanges - before, step.changes);
        EXPECT_TRUE(step.holds());
    }
}

TEST_F(MapCanvasTest, DragsPanTheMapWithAStatusChangePerMoveAndTheWheelZoomsAboutThePointer)
{
    useTiles(QString());
    RecordingMapDelegate delegate;
    m_map.setDelegate(&delegate);
    showAtHome(300);
    delegate.statusChanges = 0;
    const QGeoCoordinate underStart = m_map.convertPoint(QPointF(100, 100), nullptr);
    // The event is delivered directly and handled before the call returns, so counts and positions
    // can be read straight after it.
    const auto send = [this](QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, m_map.mapToGlobal(at), button, held, {});
        QCoreApplication::sendEvent(&m_map, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    for (const QPoint& to : { QPoint(102, 101), QPoint(110, 100), QPoint(130, 120), QPoint(150, 140) })
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(150, 140), Qt::LeftButton, Qt::NoButton);
    // The first, small move is still within a tap.
    EXPECT_EQ(delegate.statusChanges, 3);
    // What was under the pointer has moved with it.
    const QPointF now = m_map.convertCoordinate(underStart, nullptr);
    // The drag went from (100, 100) to (150, 140). The match to a millionth of a point shows that
    // the first small move, which changed nothing at the time, is made up for once the drag
    // begins.
    EXPECT_NEAR(now.x(), 150, 1e-6);
    EXPECT_NEAR(now.y(), 140, 1e-6);

    const QGeoCoordinate underPointer = m_map.convertPoint(QPointF(60, 200), nullptr);
    // An angle of 120 is one notch of an ordinary wheel and takes the map one level in, from 16 to
    // 17. The pointer is well away from the middle at (150, 150), so zooming about the centre
    // would move the coordinate under it.
    QWheelEvent wheel(QPointF(60, 200), m_map.mapToGlobal(QPointF(60, 200)), QPoint(), QPoint(0, 120), Qt::NoButton, {},
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&m_map, &wheel);
    EXPECT_EQ(delegate.statusChanges, 4);
    EXPECT_EQ(m_map.zoomLevel(), 17);
    const QPointF stayed = m_map.convertCoordinate(underPointer, nullptr);
    EXPECT_NEAR(stayed.x(), 60, 1e-6);
    EXPECT_NEAR(stayed.y(), 200, 1e-6);
}

TEST_F(MapCanvasTest, ConvertsBetweenCoordinatesAndThePointsOfAnyWidget)
{
    useTiles(QString());
    QWidget host;
    host.resize(320, 480);
    m_map.setParent(&host);
    m_map.setGeometry(0, 100, 320, 380);
    m_map.setZoomLevel(17);
    m_map.setCenterCoordinate(home);
    host.show();

    // A null widget means the map's own points. The map is 320 by 380, so its centre is at (160,
    // 190); in the host, where it starts 100 lower, the same place is at y = 290.
    const QPointF inMap = m_map.convertCoordinate(home, nullptr);
    EXPECT_NEAR(inMap.x(), 160, 1e-6);
    EXPECT_NEAR(inMap.y(), 190, 1e-6);
    const QPointF inHost = m_map.convertCoordinate(home, &host);
    EXPECT_NEAR(inHost.x(), 160, 1e-6);
    EXPECT_NEAR(inHost.y(), 290, 1e-6);

    // The first point lies above the map, at y = -100 in its own points, so conversion must also
    // work outside its area. The second has fractions, which must not be rounded away.
    for (const QPointF& point : { QPointF(0, 0), QPointF(17.5, 333.25), QPointF(320, 480) }) {
        const QGeoCoordinate coordinate = m_map.convertPoint(point, &host);
        const QPointF back = m_map.convertCoordinate(coordinate, &host);
        EXPECT_NEAR(back.x(), point.x(), 1e-6);
        EXPECT_NEAR(back.y(), point.y(), 1e-6);
    }
    // The middle of the host is not the middle of the map when the map is lower down.
    const QGeoCoordinate hostMiddle = m_map.convertPoint(QPointF(160, 240), &host);
    // The host's middle, y = 240, is y = 140 in the map. That is 50 points above the map's centre,
    // hence further north.
    EXPECT_GT(hostMiddle.latitude(), home.latitude());
    // The map is a member of the fixture. Left as a child, it would be deleted by the host's
    // destructor and then destroyed a second time with the fixture.
    m_map.setParent(nullptr);
}
