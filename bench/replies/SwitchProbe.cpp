// The client run live against a server given on the command line (bench/replies/live-switch.py puts
// a proxy with a costly vehicle list in front of the local server): logged in with the demo
// account, it waits for home, taps "Switch" and waits for the vehicle list to be drawn. Prints one
// line: the longest stretch the main thread stayed away from the event loop from the tap until the
// list was drawn, that wait's wall time, and the process's peak resident memory over the whole run.
//   switch-probe SERVER_URL

#include "../BenchSupport.h"
#include "../../tests/support/CostlyReplies.h"

#include "LiveClient.h"

#include "devices/TotalCarListController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "vehicle/HomeViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

int main(int argc, char** argv)
{
    QTemporaryDir data;
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    setUpDemoLogin(QString::fromLocal8Bit(argv[1]), data.path());

    AppDelegate delegate;
    delegate.didFinishLaunchingWithOptions({});
    HomeViewController* home = nullptr;
    if (!runUntil([&] { return (home = topOf<HomeViewController>(delegate)) && home->isViewLoaded(); }, 120000))
        return 1;
    // Home's own first requests settle.
    runUntil([] { return false; }, 2000);

    auto* switchItem = qobject_cast<QAbstractButton*>(home->navigationItem()->rightItem());
    if (!switchItem)
        return 1;
    StretchMeter meter;
    QElapsedTimer wall;
    bool drawn = false;
    QTimer::singleShot(0, [&] {
        wall.start();
        switchItem->click();
    });
    const bool shown = runUntil(
        [&] {
            auto* list = topOf<TotalCarListController>(delegate);
            if (!list || !list->isViewLoaded() || list->tableView()->visibleCells().isEmpty())
                return false;
            delegate.window()->repaint();
            return drawn = true;
        },
        600000);
    const double waited = wall.nsecsElapsed() / 1e6;
    runUntil([] { return false; }, 200);
    QTextStream(stdout) << (shown && drawn ? "" : "never shown ") << meter.longest() << " ms " << waited << " ms "
                        << CostlyReplies::peakResidentBytes() / (1024.0 * 1024.0) << " MiB\n";
    return 0;
}
