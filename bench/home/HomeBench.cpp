// Main-thread CPU time of the home screen, against a floor measured in the same run: a bare window with
// as many labels as the home window has widgets. Runs interleave candidate and floor; medians.
//   home build     the vehicle list has arrived: the screen is made, shown and drawn once
//                  (cold: the picture cache emptied first; warm: pictures drawn before)
//   state change   an OBD alert opens or closes a door: the car is redrawn and the window drawn once
//                  (cold: the door's new picture not drawn before)
// The floors: the bare window made, shown and drawn; its labels' texts changed and the window drawn.
//   home-bench [runs]   (default 15)

#include "../BenchSupport.h"

#include "net/ApiRequest.h"
#include "net/BuiltInSettings.h"
#include "net/NotificationNames.h"
#include "platform/AppPaths.h"
#include "platform/HttpClient.h"
#include "platform/LocationService.h"
#include "platform/NotificationCenter.h"
#include "platform/SecureStore.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "server/TrackServer.h"
#include "store/CarListManager.h"
#include "store/SOSMessageService.h"
#include "store/TSystemConfig.h"
#include "vehicle/HomeViewController.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// Every server request sent so far has been answered and handled.
bool quiet()
{
    return HttpClient::pendingCount() == 0;
}

bool logIn(TrackServer& server)
{
    BuiltInSettings::setValue(BuiltInSettings::ServerBaseUrl, server.baseUrl());
    bool loggedIn = false;
    ApiRequest::doLogin(
        qApp, DemoWorld::demoAccount, DemoWorld::demoPassword,
        [&](const LoginPackage& reply) {
            TSystemConfig::sharedInstance()->setUser(*reply.data);
            loggedIn = true;
        },
        [](const ApiFailure&) {});
    if (!runUntil([&] { return loggedIn; }))
        return false;
    bool listed = false;
    CarListManager::sharedInstance()->refreshCarListSuccess(
        qApp, [&] { listed = true; }, [] {});
    if (!runUntil([&] { return listed; }))
        return false;
    CarListManager::sharedInstance()->setCurrentImei(DemoWorld::carImei);
    return true;
}

// The home screen on its stack in a window, as the shell shows it.
struct HomeWindow
{
    std::unique_ptr<Window> window = std::make_unique<Window>();

    void build()
    {
        auto* stack = new NavigationController(new HomeViewController, window.get());
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        drawNow(window.get());
    }
};

// The floor: a bare window of the phone's size holding count labels.
struct BareWindow
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QList<QLabel*> labels;

    void build(int count)
    {
        window->resize(375, 667);
        for (int i = 0; i < count; ++i) {
            auto* label = new QLabel(QStringLiteral("Label %1").arg(i), window.get());
            label->setGeometry((i % 5) * 75, (i / 5) * 20, 75, 20);
            labels.append(label);
        }
        window->show();
        drawNow(window.get());
    }

    void change(int round)
    {
        for (QLabel* label : std::as_const(labels))
            label->setText(QStringLiteral("Label %1").arg(round));
        window->repaint();
    }
};

void postObd(const QString& status)
{
    auto item = std::make_shared<AlarmItemData>();
    item->imei = DemoWorld::carImei;
    item->status = status;
    NotificationCenter::sharedInstance()->post(NotificationNames::updateCarStatusObd, QVariant::fromValue(item));
}

struct Row
{
    QString measure;
    std::vector<double> client;
    std::vector<double> floor;
};

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir data;
    QApplication app(argc, argv);
    AppPaths::setDataDir(data.path());
    SecureStore::setSharedInstance(std::make_unique<MemorySecureStore>());
    ViewController::setAnimationsEnabled(false);
    // The platform's position source (a D-Bus service) is not the screen's work.
    LocationService::setSourceFactory([](QObject*) { return nullptr; });
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;

    TrackServer server;
    if (server.listen() == 0 || !logIn(server))
        return 1;

    // The fonts are loaded once per process, by whatever screen comes first.
    {
        HomeWindow first;
        first.build();
        runUntil(quiet);
    }
    runUntil(quiet);
    int widgets = 0;
    Row coldBuild { QStringLiteral("home build, pictures not drawn before"), {}, {} };
    Row coldBuildWall { QStringLiteral("the same in wall time (pictures drawn on worker threads)"), {}, {} };
    Row warmBuild { QStringLiteral("home build, pictures drawn before"), {}, {} };
    Row coldChange { QStringLiteral("car-state change, picture not drawn before"), {}, {} };
    Row warmChange { QStringLiteral("car-state change, picture drawn before"), {}, {} };
    for (int run = 0; run < runs; ++run) {
        // A home screen on a cold picture cache, then one that finds every picture drawn.
        Images::clearCache();
        auto cold = std::make_unique<HomeWindow>();
        double wall = 0;
        coldBuild.client.push_back(milliseconds([&] { wall = wallMilliseconds([&] { cold->build(); }); }));
        coldBuildWall.client.push_back(wall);
        runUntil(quiet);
        cold.reset();
        runUntil(quiet);
        HomeWindow home;
        warmBuild.client.push_back(milliseconds([&] { home.build(); }));
        widgets = int(home.window->findChildren<QWidget*>().size());
        // The first poll's answer is drawn before the door opens, closes and opens again: the open
        // door's picture is drawn the first time only.
        runUntil(quiet);
        const auto change = [&](const char* status) {
            return milliseconds([&] {
                postObd(QString::fromLatin1(status));
                home.window->repaint();
            });
        };
        coldChange.client.push_back(change("statusLeftFrontDoors_1"));
        warmChange.client.push_back(change("statusLeftFrontDoors_0"));
        warmChange.client.push_back(change("statusLeftFrontDoors_1"));
        home.window.reset();
        runUntil(quiet);

        for (Row* row : { &coldBuild, &warmBuild }) {
            BareWindow bare;
            double bareWall = 0;
            row->floor.push_back(milliseconds([&] { bareWall = wallMilliseconds([&] { bare.build(widgets); }); }));
            if (row == &coldBuild)
                coldBuildWall.floor.push_back(bareWall);
            runUntil(quiet);
            if (row == &warmBuild) {
                for (int round = 0; round < 3; ++round)
                    (round == 0 ? coldChange : warmChange).floor.push_back(milliseconds([&] { bare.change(round); }));
            }
        }
    }

    QTextStream out(stdout);
    out << "home screen, " << runs << " interleaved runs, medians; floor: a bare window with " << widgets
        << " labels\n";
    out << "measure | client ms | floor ms | ratio\n";
    for (const Row& row : { coldBuild, coldBuildWall, warmBuild, coldChange, warmChange }) {
        const double client = median(row.client);
        const double floor = median(row.floor);
        out << row.measure << " | " << QString::number(client, 'f', 2) << " | " << QString::number(floor, 'f', 2)
            << " | " << QString::number(client / floor, 'f', 1) << "x\n";
    }
    out << "picture cache: " << Images::cacheCostKb() << " KiB\n";
    return 0;
}
