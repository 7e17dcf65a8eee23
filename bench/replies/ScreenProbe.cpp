// The client run live against a server given on the command line (bench/replies/live-screens.py puts
// a proxy in front of the local server that gives one member of one reply a text as long as a reply
// can be): logged in with the demo account, it opens the screen that shows that member the way a
// user does and waits until the screen has its reply and is drawn. Prints one line: the longest
// stretch the main thread stayed away from the event loop from the first tap until the screen was
// drawn (for home: from the launch through two status polls), that wait's wall time, the process's
// peak resident memory over the whole run, and the length of the longest text the screen's labels
// hold (a playback: how many of its points it drove while watched).
//   screen-probe SERVER_URL home|trips|playback|tracking PUSH_SOCKET

#include "../BenchSupport.h"
#include "../../tests/support/CostlyReplies.h"

#include "LiveClient.h"

#include "platform/HttpClient.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "vehicle/CarPathWayController.h"
#include "vehicle/CarPathwayPlaybakController.h"
#include "vehicle/CarTrackLineController.h"
#include "vehicle/HomeViewController.h"
#include "vehicle/TrackListViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int kLimitMs = 600000;
constexpr int kPlaybackWatchMs = 6000;

template <typename Screen> Screen* shownOf(AppDelegate& delegate)
{
    Screen* screen = topOf<Screen>(delegate);
    return screen && screen->isViewLoaded() ? screen : nullptr;
}

// Counts the replies the client is done with: each one is deleted later once its handlers ran (or
// it was dropped with its context), and every event of the main thread passes the application's
// filter. Counting, not sampling the pending requests, sees a request that went and came back
// between two looks.
class ReplyCounter : public QObject
{
public:
    explicit ReplyCounter(QCoreApplication* app)
        : QObject(app)
    {
        app->installEventFilter(this);
    }
    int done() const { return m_done; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::DeferredDelete && qobject_cast<QNetworkReply*>(watched))
            ++m_done;
        return false;
    }

private:
    int m_done = 0;
};

ReplyCounter* replies()
{
    static ReplyCounter* counter = new ReplyCounter(QCoreApplication::instance());
    return counter;
}

// Every request sent since the action has been answered: one is done since, and none is pending.
class Settled
{
public:
    bool operator()() const { return replies()->done() > m_before && HttpClient::pendingCount() == 0; }

private:
    int m_before = replies()->done();
};

// The longest text any label of the screen holds: what reached the screen of the long member.
qsizetype longestLabel(ViewController* screen)
{
    qsizetype longest = 0;
    if (screen && screen->isViewLoaded()) {
        for (const QLabel* label : screen->view()->findChildren<QLabel*>())
            longest = std::max(longest, label->text().size());
    }
    return longest;
}

struct Outcome
{
    bool shown = false;
    ViewController* screen = nullptr;
};

Outcome openTrips(AppDelegate& delegate, HomeViewController* home)
{
    home->clickMenuButton(HomeMenuItem::TrackList);
    TrackListViewController* list = nullptr;
    if (!runUntil([&] { return (list = shownOf<TrackListViewController>(delegate)) && !list->listState().isLoading(); },
            kLimitMs))
        return {};
    delegate.window()->repaint();
    // A list that holds no trip (its reply refused) is where the user stays.
    if (list->dataArray().isEmpty())
        return { true, list };
    list->didSelectRowAtIndexPath(list->table(), IndexPath { 0, 0 });
    Settled settled;
    CarPathWayController* path = nullptr;
    if (!runUntil([&] { return (path = shownOf<CarPathWayController>(delegate)) && settled(); }, kLimitMs))
        return {};
    delegate.window()->repaint();
    return { true, path };
}

Outcome openPlayback(AppDelegate& delegate, HomeViewController* home)
{
    const Outcome path = openTrips(delegate, home);
    auto* pathScreen = qobject_cast<CarPathWayController*>(path.screen);
    if (!pathScreen || pathScreen->dataArray().isEmpty())
        return path;
    auto* play = qobject_cast<QAbstractButton*>(pathScreen->navigationItem()->rightItem());
    if (!play)
        return {};
    play->click();
    CarPathwayPlaybakController* playback = nullptr;
    if (!runUntil([&] { return (playback = shownOf<CarPathwayPlaybakController>(delegate)); }, kLimitMs))
        return {};
    // The playback starts by itself: the first point (the long one) shows at once, then it drives
    // on. A point far from the next (a coordinate that reads as 0) is a leg of hours, so the drive
    // is watched for some points or a few seconds, whichever ends first.
    QElapsedTimer playing;
    playing.start();
    runUntil([&] {
        return !shownOf<CarPathwayPlaybakController>(delegate)
            || playback->reached() >= std::min<qsizetype>(20, playback->allArray().size())
            || playing.elapsed() > kPlaybackWatchMs;
    },
        kLimitMs);
    if (shownOf<CarPathwayPlaybakController>(delegate) != playback)
        return {};
    delegate.window()->repaint();
    return { true, playback };
}

// How far a playback drove while it was watched.
QString pointsReached(const Outcome& outcome)
{
    const auto* playback = qobject_cast<CarPathwayPlaybakController*>(outcome.screen);
    return playback ? QStringLiteral(",%1/%2-points").arg(playback->reached()).arg(playback->allArray().size())
                    : QString();
}

Outcome openTracking(AppDelegate& delegate, HomeViewController* home)
{
    home->clickMenuButton(HomeMenuItem::TrackLineOrCommands);
    Settled settled;
    CarTrackLineController* tracking = nullptr;
    if (!runUntil([&] { return (tracking = shownOf<CarTrackLineController>(delegate)) && settled(); }, kLimitMs))
        return {};
    delegate.window()->repaint();
    return { true, tracking };
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir data;
    QApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QString screen = QString::fromLocal8Bit(argv[2]);
    setUpDemoLogin(QString::fromLocal8Bit(argv[1]), data.path());
    BuiltInSettings::setValue(BuiltInSettings::PushSocket, QString::fromLocal8Bit(argv[3]));
    BuiltInSettings::setValue(BuiltInSettings::MapTilesOff, QStringLiteral("yes"));

    replies();
    // Home is measured from the launch: the vehicle list and the status poll are its own requests.
    StretchMeter meter;
    QElapsedTimer wall;
    wall.start();
    AppDelegate delegate;
    delegate.didFinishLaunchingWithOptions({});
    HomeViewController* home = nullptr;
    if (!runUntil([&] { return (home = shownOf<HomeViewController>(delegate)); }, 120000))
        return 1;

    Outcome outcome;
    if (screen == QLatin1String("home")) {
        delegate.window()->repaint();
        // Two status polls answered (or refused) after the first one.
        runUntil([] { return false; }, int(2.2 * HomeViewController::kPollSeconds * 1000));
        delegate.window()->repaint();
        outcome = { true, home };
    } else {
        // Home's own first requests settle before the tap.
        runUntil([] { return false; }, 2000);
        runUntil([&] { return HttpClient::pendingCount() == 0; }, 60000);
        meter.reset();
        wall.restart();
        if (screen == QLatin1String("trips"))
            outcome = openTrips(delegate, home);
        else if (screen == QLatin1String("playback"))
            outcome = openPlayback(delegate, home);
        else if (screen == QLatin1String("tracking"))
            outcome = openTracking(delegate, home);
        else
            return 2;
    }
    const double waited = wall.nsecsElapsed() / 1e6;
    const double longest = meter.longest();
    const qsizetype shownText = longestLabel(outcome.screen);
    QTextStream(stdout) << (outcome.shown ? "" : "never shown ") << longest << " ms " << waited << " ms "
                        << CostlyReplies::peakResidentBytes() / (1024.0 * 1024.0) << " MiB " << shownText
                        << " chars " << (outcome.screen ? outcome.screen->metaObject()->className() : "none")
                        << pointsReached(outcome)
                        << "\n";
    return 0;
}
