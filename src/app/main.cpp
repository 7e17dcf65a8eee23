/*
 * One executable has two roles, chosen from the raw arguments: it either hands a push payload to a
 * running client and exits, or runs the client itself. In both roles BuiltInSettings::load takes
 * the arguments first, and the code works on what it returns. The client then applies the position
 * settings and installs the signal handling before the delegate launches and the event loop
 * starts.
 */
#include "app/AppDelegate.h"
#include "net/BuiltInSettings.h"
#include "platform/LocationService.h"
#include "platform/PushChannel.h"

#include <QApplication>
#include <QDebug>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const char* const kPushOption = "--push";

// Reads argv directly because the choice between QCoreApplication and QApplication must be made
// before either exists.
bool wantsPush(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kPushOption) == 0)
            return true;
    }
    return false;
}

// "autowatch --push '<json>'": hands one payload to the running client and exits.
int sendPush(const QStringList& arguments)
{
    QTextStream err(stderr);
    // The payload is the argument right after the option. With "--push" and "{}" the index is 0
    // and the payload is at 1; with "--push" alone, 0 + 1 reaches the size 1 and the usage is
    // shown.
    const int at = int(arguments.indexOf(QString::fromLatin1(kPushOption)));
    if (at < 0 || at + 1 >= arguments.size()) {
        err << "usage: autowatch --push '<json object>'\n";
        return 2;
    }
    QString error;
    if (!PushChannel::send(BuiltInSettings::value(BuiltInSettings::PushSocket), arguments[at + 1].toUtf8(), &error)) {
        err << "push not delivered: " << error << "\n";
        return 1;
    }
    return 0;
}

// An empty list means that help was asked for, which exits with 0; unknown arguments are named
// first and exit with 2.
int usage(const QStringList& unknown)
{
    QTextStream err(stderr);
    if (!unknown.isEmpty())
        err << "unknown arguments: " << unknown.join(QLatin1Char(' ')) << "\n";
    err << "usage: autowatch [options]\n"
        << BuiltInSettings::usage() << "  --push JSON   hand a push payload to the running client\n";
    return unknown.isEmpty() ? 0 : 2;
}

// The setting as the user gave it, for a line in the log: "--option (VARIABLE) VALUE".
QString settingText(BuiltInSettings::Key key)
{
    return QStringLiteral("%1 (%2) \"%3\"")
        .arg(BuiltInSettings::optionName(key), BuiltInSettings::environmentName(key), BuiltInSettings::value(key));
}

// A position setting that cannot work is said once here; the phone's position is then unknown.
void configurePosition()
{
    const QString problem = LocationService::setNmeaSource(BuiltInSettings::value(BuiltInSettings::PositionNmea));
    if (!problem.isEmpty())
        qWarning().noquote() << settingText(BuiltInSettings::PositionNmea) << "is no position source:" << problem
                             << "- the phone's position stays unknown";
    // Both tests are needed: "abc" fails the conversion, while "0" converts but is not above 0.
    bool valid = false;
    const double timeout = BuiltInSettings::value(BuiltInSettings::PositionTimeout).toDouble(&valid);
    if (valid && timeout > 0)
        LocationService::setFixTimeout(timeout);
    else
        qWarning().noquote() << settingText(BuiltInSettings::PositionTimeout)
                             << "is no number of seconds above 0 - the time-out stays"
                             << LocationService::kDefaultFixTimeoutSeconds << "s";
}

// The signal handler writes to the first socket and the event loop reads from the second. They are
// global because a signal handler receives no context of its own.
int s_quitSockets[2] = { -1, -1 };

// Runs in signal context, where few calls are allowed; write is one of them, quitting Qt is not.
// The byte only wakes the notifier, which then quits from the event loop.
void requestQuit(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(s_quitSockets[0], &byte, 1);
}

// Ctrl-C or a plain kill ends the run as closing the window does: the push socket is removed.
void quitOnTerminationSignals(QCoreApplication& app)
{
    // Without the socket pair the signals keep their default action and end the process directly.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, s_quitSockets) != 0)
        return;
    auto* notifier = new QSocketNotifier(s_quitSockets[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action = {};
    action.sa_handler = requestQuit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // The handlers are installed last, once the sockets and the notifier they depend on exist.
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    // The sender needs no window, so it also runs without a display.
    if (wantsPush(argc, argv)) {
        QCoreApplication app(argc, argv);
        return sendPush(BuiltInSettings::load(app.arguments().mid(1)));
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("autowatch"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    const QStringList rest = BuiltInSettings::load(app.arguments().mid(1));
    if (!rest.isEmpty())
        return usage(rest == QStringList{QStringLiteral("--help")} ? QStringList() : rest);
    configurePosition();

    // Set up before the launch, so a signal that arrives during it leaves its byte waiting in the
    // socket for the event loop.
    quitOnTerminationSignals(app);
    // Declared after app, so it is destroyed before the application object.
    AppDelegate delegate;
    delegate.didFinishLaunchingWithOptions(QVariantMap());
    return app.exec();
}
