// The demo back end: the tracking server on 127.0.0.1 with a world seeded for today.

#include "server/DemoWorld.h"
#include "server/DrivingDemoCar.h"
#include "server/MapApi.h"
#include "server/MovingVehicle.h"
#include "server/NmeaWalk.h"
#include "server/PanoramaApi.h"
#include "server/TrackServer.h"
#include "server/WorldAlerts.h"

#include <QCommandLineParser>
#include <QSaveFile>
#include <QGuiApplication>
#include <QTextStream>
#include <QTimer>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr quint16 defaultPort = 8080;

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

std::optional<quint16> portOption(const QCommandLineParser& parser)
{
    bool ok = false;
    const uint port = parser.value(u"port"_s).toUInt(&ok);
    if (!ok || port == 0 || port > 65535)
        return std::nullopt;
    return quint16(port);
}

constexpr int walkSeconds = 2 * 3600;

// The phone's walk near the demo car, for the client's --position-nmea.
bool writeWalk(const QString& path, DemoWorld& world)
{
    const QJsonObject& car = world.vehicle(DemoWorld::carImei)->position;
    const QGeoCoordinate place(car.value(u"lat"_s).toString().toDouble(), car.value(u"lng"_s).toString().toDouble());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(NmeaWalk::log(place, QDateTime::currentDateTime(), walkSeconds));
    return file.commit();
}

} // namespace

int main(int argc, char** argv)
{
    // A GUI application object (without a window) gives the tile renderer its fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"autowatch-server"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Local tracking server for the Autowatch client (127.0.0.1 only)."_s);
    parser.addHelpOption();
    parser.addOption({ u"port"_s, u"Port to listen on (default 8080)."_s, u"N"_s, QString::number(defaultPort) });
    parser.addOption({ u"nmea-walk"_s, u"Write a phone's walk near the demo car as an NMEA log to FILE."_s, u"FILE"_s });
    parser.addOption({ u"push-socket"_s, u"The client's push socket: alerts the demo world raises are pushed there."_s,
        u"NAME"_s });
    parser.process(app);

    const std::optional<quint16> port = portOption(parser);
    if (!port) {
        QTextStream(stderr) << "autowatch-server: --port needs a number from 1 to 65535\n";
        return 2;
    }

    // Seeded once, for today: the world is most of the start-up.
    TrackServer server(DemoWorld(QDateTime::currentDateTime()));
    if (parser.isSet(u"nmea-walk"_s) && !writeWalk(parser.value(u"nmea-walk"_s), server.world())) {
        QTextStream(stderr) << "autowatch-server: cannot write " << parser.value(u"nmea-walk"_s) << '\n';
        return 1;
    }
    // The demo car drives round its block on its own clock, so every screen sees it live; each alert
    // it raises is pushed to the client.
    server.movingVehicle().setImei(DemoWorld::carImei);
    WorldAlerts alerts(server.world());
    alerts.setPushSocket(parser.value(u"push-socket"_s));
    DrivingDemoCar car(server, alerts);
    QTimer steps;
    steps.callOnTimeout([&car] { car.step(); });
    steps.start(int(MovingVehicle::kStepSeconds * 1000));
    QObject::connect(
        &server, &TrackServer::answered, [](const QString& verb, const QString& path, const QString& method, int code) {
            out() << verb << ' ' << path << ' ' << method << " -> " << code << Qt::endl;
        });
    if (server.listen(*port) == 0) {
        QTextStream(stderr) << "autowatch-server: cannot listen on 127.0.0.1:" << *port << '\n';
        return 1;
    }
    out() << "autowatch-server listening on " << server.baseUrl() << Qt::endl;
    out() << "map tiles " << MapApi::tileAddress(server.mapBaseUrl()) << ", geocoding "
          << MapApi::geocodingAddress(server.mapBaseUrl()) << ", routes " << MapApi::routingAddress(server.mapBaseUrl())
          << ", panoramas " << PanoramaApi::panoramaAddress(server.mapBaseUrl()) << Qt::endl;
    out() << "demo account " << DemoWorld::demoAccount << ", password " << DemoWorld::demoPassword << Qt::endl;
    return app.exec();
}
