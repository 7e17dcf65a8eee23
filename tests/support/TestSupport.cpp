#include "TestSupport.h"

#include "net/BuiltInSettings.h"
#include "platform/HttpClient.h"
#include "server/TrackServer.h"

#include <QEventLoop>
#include <QThread>

ManualScheduler* manualClock()
{
    return dynamic_cast<ManualScheduler*>(Scheduler::sharedInstance());
}

bool waitUntil(const std::function<bool()>& done, int limitMs)
{
    QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

bool waitForReplies(int limitMs)
{
    QDeadlineTimer deadline(limitMs);
    do {
        if (!waitUntil([] { return HttpClient::pendingCount() == 0; }, int(deadline.remainingTime())))
            return false;
        processPostedEvents();
    } while (HttpClient::pendingCount() > 0);
    return true;
}

NestingProbe::NestingProbe()
{
    m_timer.setInterval(0);
    QObject::connect(
        &m_timer, &QTimer::timeout, [this] { m_deepest = qMax(m_deepest, QThread::currentThread()->loopLevel()); });
    m_timer.start();
}

namespace {

// The server the running test started, if any.
TrackServer* server = nullptr;

} // namespace

TrackServer* startTrackServer()
{
    if (!server) {
        server = new TrackServer(QCoreApplication::instance());
        if (server->listen() == 0)
            qFatal("the tracking server could not listen on 127.0.0.1");
    }
    BuiltInSettings::setValue(BuiltInSettings::ServerBaseUrl, server->baseUrl());
    // Its map services too: no test reaches the public ones.
    BuiltInSettings::setValue(BuiltInSettings::MapTileUrl, server->mapBaseUrl() + QStringLiteral("/tiles/{type}/{z}/{x}/{y}{r}.png"));
    BuiltInSettings::setValue(BuiltInSettings::GeocodingUrl, server->mapBaseUrl() + QStringLiteral("/reverse"));
    BuiltInSettings::setValue(BuiltInSettings::RoutingUrl, server->mapBaseUrl() + QStringLiteral("/route/v1/driving"));
    return server;
}

void endTrackServer()
{
    delete server;
    server = nullptr;
}
