/*
 * Runs the screenshots' in-process server and turns the Qt event loop until a condition holds. The
 * waits share one helper, which stops at the limit, or at once when the shot has already failed,
 * and its false result becomes a ScreenshotRegistry failure. The server lives in a process-wide
 * slot: starting a world empties the slot, and the next call for the server fills it again and
 * points the client at the new address. Login therefore asks for the server before it sends
 * anything.
 */
#include "DemoSession.h"

#include "ScreenshotRegistry.h"

#include "map/ZVBaiduMapView.h"
#include "net/ApiRequest.h"
#include "net/BuiltInSettings.h"
#include "platform/HttpClient.h"
#include "platform/LocationService.h"
#include "platform/ManualScheduler.h"
#include "platform/ProcessWide.h"
#include "platform/map/HttpMapServices.h"
#include "platform/map/MapManager.h"
#include "platform/map/MapSettings.h"
#include "platform/map/MapView.h"
#include "platform/map/TileLoader.h"
#include "platform/ui/ImageLoader.h"
#include "server/TrackServer.h"
#include "store/CarListManager.h"
#include "store/TSystemConfig.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// The demo world's server, process-wide: a test run renews it with the other process-wide objects.
struct DemoServer
{
    TrackServer* server = nullptr;
    ~DemoServer() { delete server; }
};

// Returns the slot itself by reference, so that startWorld can empty it and server() can fill it.
TrackServer*& demoServer()
{
    static ProcessWide<DemoServer> demo;
    return demo->server;
}
int s_limitMs = DemoSession::kLimitMs;

struct UnderWay
{
    int requests = 0;
    int pictures = 0;
    int tiles = 0;
    int searches = 0;

    static UnderWay now()
    {
        UnderWay underWay;
        // A held answer still counts as pending at the client. Without the subtraction, a shot
        // that holds a reply would never become quiet: 3 pending with 1 held gives 2 under way, 1
        // pending with 1 held gives 0.
        const int held = demoServer() ? demoServer()->heldCount() : 0;
        underWay.requests = qMax(0, HttpClient::pendingCount() - held);
        underWay.pictures = ImageLoader::sharedInstance()->pendingCount();
        MapManager* maps = MapManager::sharedInstance();
        underWay.tiles = maps->tileLoader()->loadingCount();
        const auto* services = dynamic_cast<const HttpMapServices*>(maps->services());
        underWay.searches = services ? services->pendingCount() : 0;
        return underWay;
    }

    bool any() const { return requests + pictures + tiles + searches > 0; }

    QString toString() const
    {
        return QStringLiteral("%1 requests, %2 pictures, %3 map tiles, %4 map searches")
            .arg(requests)
            .arg(pictures)
            .arg(tiles)
            .arg(searches);
    }
};

// Runs the event loop until done; false when the limit passed first or the shot has failed already.
bool runUntil(const std::function<bool()>& done)
{
    // After a failure, later waits return at once instead of each running to the limit.
    if (ScreenshotRegistry::failed())
        return false;
    const QDeadlineTimer deadline(DemoSession::limitMs());
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // The 10 ms bound returns control regularly, so that done and the deadline are checked
        // again.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

bool hasAllTiles(const MapView* map)
{
    // A map without tile states counts as complete, since all_of is true for an empty list. A tile
    // in a state other than Loaded keeps the wait going.
    const QList<TileLoader::State> states = map->tileStates();
    return std::all_of(
        states.begin(), states.end(), [](TileLoader::State state) { return state == TileLoader::State::Loaded; });
}

} // namespace

int DemoSession::limitMs()
{
    return s_limitMs;
}

void DemoSession::setLimitMs(int ms)
{
    s_limitMs = ms;
}

void DemoSession::startWorld()
{
    // The slot is null before the destructor runs, so the drain below finds no server and
    // subtracts no held answers.
    delete std::exchange(demoServer(), nullptr);
    // With its server gone, what the shot before left under way fails at once: its handlers run now,
    // not in this shot.
    runEvents();
    LocationService::setSourceFactory([](QObject*) { return nullptr; });
    ZVBaiduMapView::discardSharedInstance();
    // The map is reset after the drain, so handlers that ran there cannot change the fresh state.
    MapManager* maps = MapManager::sharedInstance();
    maps->setSettings(MapSettings());
    maps->setServices(nullptr);
    maps->tileLoader()->clearMemory();
}

TrackServer* DemoSession::server()
{
    TrackServer*& server = demoServer();
    if (!server) {
        server = new TrackServer(QCoreApplication::instance());
        server->listen();
        BuiltInSettings::setValue(BuiltInSettings::ServerBaseUrl, server->baseUrl());
    }
    return server;
}

QString DemoSession::emptyAccount()
{
    const QString account = QStringLiteral("13900139000");
    if (!server()->world().accountByLogin(account))
        server()->world().createAccount(account, DemoWorld::demoPassword);
    return account;
}

void DemoSession::logIn(const QString& account)
{
    server();
    bool ended = false;
    ApiRequest::doLogin(
        qApp, account, DemoWorld::demoPassword,
        [&](const LoginPackage& reply) {
            // An answer without data leaves the stored user as it was, but still ends the wait.
            if (reply.data)
                TSystemConfig::sharedInstance()->setUser(*reply.data);
            ended = true;
        },
        [&](const ApiFailure&) { ended = true; });
    waitFor([&] { return ended; }, QStringLiteral("the login's answer"));
    // Cleared for the second wait, which would otherwise end before the vehicle list arrived.
    ended = false;
    CarListManager::sharedInstance()->refreshCarListSuccess(
        qApp, [&] { ended = true; }, [&] { ended = true; });
    waitFor([&] { return ended; }, QStringLiteral("the vehicle list"));
}

void DemoSession::holdReply(const QString& method)
{
    server()->forceHold(method);
}

void DemoSession::waitFor(const std::function<bool()>& done, const QString& what)
{
    if (!runUntil(done))
        ScreenshotRegistry::fail(QStringLiteral("%1 did not come within %2 s").arg(what).arg(limitMs() / 1000));
}

void DemoSession::runEvents()
{
    // A reply's handler may send the next request from a posted turn: quiet twice in a row.
    int quietTurns = 0;
    const bool quiet = runUntil([&quietTurns] {
        ScreenshotRegistry::clock()->advance(0);
        // Work found under way restarts the count: quiet, busy, quiet, quiet counts 1, 0, 1, 2 and
        // ends on the fourth check.
        quietTurns = UnderWay::now().any() ? 0 : quietTurns + 1;
        return quietTurns >= 2;
    });
    if (!quiet) {
        ScreenshotRegistry::fail(
            QStringLiteral("still under way after %1 s: %2").arg(limitMs() / 1000).arg(UnderWay::now().toString()));
    }
}

void DemoSession::waitForTiles(const QWidget* window)
{
    // Handlers run during the wait may delete a map. Its QPointer then turns null and the map
    // counts as done. Maps added after this point are not waited for.
    QList<QPointer<MapView>> maps;
    for (MapView* map : window->findChildren<MapView*>())
        maps.append(map);
    waitFor(
        [&maps] {
            return std::all_of(maps.begin(), maps.end(),
                [](const QPointer<MapView>& map) { return !map || !map->isVisible() || hasAllTiles(map); });
        },
        QStringLiteral("every tile of the map shown"));
}
