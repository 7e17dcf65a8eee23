#include "platform/SecureStore.h"

#include "platform/AppPaths.h"
#include "support/TestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// Every file under the data folder with its content.
QMap<QString, QByteArray> dataFolderFiles()
{
    QMap<QString, QByteArray> files;
    QDirIterator it(AppPaths::dataDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(file.fileName(), file.readAll());
    }
    return files;
}

void expectRoundTrip(SecureStore& store, const QString& name, const QString& secret)
{
    EXPECT_FALSE(store.text(name).has_value());
    store.setText(name, secret);
    EXPECT_EQ(store.text(name), secret);
    store.setText(name, secret + QStringLiteral("-2"));
    EXPECT_EQ(store.text(name), secret + QStringLiteral("-2"));
    store.setText(name, QString());
    ASSERT_TRUE(store.text(name).has_value());
    EXPECT_TRUE(store.text(name)->isEmpty());
    store.remove(name);
    EXPECT_FALSE(store.text(name).has_value());
    store.remove(name); // removing what is not there is fine
    EXPECT_FALSE(store.text(name).has_value());
}

bool hasSecretService()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

QString uniqueService()
{
    return QStringLiteral("autowatch-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
}

// A fresh service whose "password" an earlier store wrote and flushed.
QString serviceHoldingPassword(const QString& password)
{
    const QString service = uniqueService();
    KeychainSecureStore(service).setText(QStringLiteral("password"), password);
    return service;
}

// The session bus, once reached, serves the process to its end, so a test of a process that has no
// usable bus runs its body in a child process of its own, where it is the first to reach for one.
constexpr char kChildVariable[] = "AUTOWATCH_KEYCHAIN_CHILD";

bool inChildProcess()
{
    return qEnvironmentVariableIsSet(kChildVariable);
}

// Runs KeychainSecureStoreChild.<test> in a child process and expects it to pass.
void expectPassesInAChildProcess(const char* test)
{
    const ChildRun run
        = runInAChildProcess(QStringLiteral("KeychainSecureStoreChild.") + QLatin1String(test), kChildVariable);
    EXPECT_TRUE(run.passed && !run.skipped) << run.output;
}

} // namespace

TEST(MemorySecureStore, SetReadRemove)
{
    MemorySecureStore store;
    expectRoundTrip(store, QStringLiteral("password"), QStringLiteral("pa55 wörd"));
    store.setText(QStringLiteral("dewupppi"), QStringLiteral("JSESSIONID=1"));
    EXPECT_FALSE(store.text(QStringLiteral("password")).has_value());
}

TEST(KeychainSecureStore, WithoutSecretServiceFallsBackToMemoryWithoutLoggingTheSecret)
{
    expectPassesInAChildProcess("WithoutSecretServiceFallsBackToMemoryWithoutLoggingTheSecret");
}

TEST(KeychainSecureStoreChild, WithoutSecretServiceFallsBackToMemoryWithoutLoggingTheSecret)
{
    if (!inChildProcess())
        GTEST_SKIP() << "run by KeychainSecureStore.WithoutSecretServiceFallsBackToMemoryWithoutLoggingTheSecret";
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/autowatch-bus");

    static QStringList messages;
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { messages << m; });
    const QString secret = QStringLiteral("secret-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    KeychainSecureStore store(QStringLiteral("autowatch-test-nobus"));
    expectRoundTrip(store, QStringLiteral("password"), secret);
    qInstallMessageHandler(previous);
    if (address.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    EXPECT_TRUE(store.usingMemoryFallback());
    EXPECT_EQ(messages.filter(QStringLiteral("no secret service")).size(), 1) << messages.join('\n').toStdString();
    for (const QString& message : messages)
        EXPECT_FALSE(message.contains(secret)) << message.toStdString();
    for (const QByteArray& content : dataFolderFiles())
        EXPECT_FALSE(content.contains(secret.toUtf8()));
}

// A session bus that takes the connection and never says a word: the secret service's jobs never
// answer, as when GLib autolaunches a bus that never comes up.
class SilentSessionBus
{
public:
    SilentSessionBus()
        : m_previous(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
    {
        m_server.listen(m_dir.filePath(QStringLiteral("bus")));
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_server.fullServerName().toUtf8());
    }
    // Closing the bus ends the connection attempt, so the jobs left waiting answer late.
    ~SilentSessionBus()
    {
        if (m_previous.isEmpty())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_previous);
    }
    bool reached() const { return m_server.hasPendingConnections(); }
    bool listening() const { return m_server.isListening(); }

private:
    QByteArray m_previous;
    QTemporaryDir m_dir;
    QLocalServer m_server;
};

// Every message logged meanwhile, from any thread.
class LogCapture
{
public:
    LogCapture() { m_previous = qInstallMessageHandler(&LogCapture::note); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    QStringList messages() const
    {
        const std::lock_guard lock(s_mutex);
        return s_messages;
    }

private:
    static void note(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        const std::lock_guard lock(s_mutex);
        s_messages << message;
    }
    static inline std::mutex s_mutex;
    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};

// A secret service that never answers counts as none after answerLimit: the store keeps what is set
// in memory, and neither a read nor the flush at quit waits past the limit, however many jobs were
// asked for behind the one left unanswered.
TEST(KeychainSecureStore, AServiceThatNeverAnswersCountsAsNoneWithinTheLimit)
{
    expectPassesInAChildProcess("AServiceThatNeverAnswersCountsAsNoneWithinTheLimit");
}

TEST(KeychainSecureStoreChild, AServiceThatNeverAnswersCountsAsNoneWithinTheLimit)
{
    if (!inChildProcess())
        GTEST_SKIP() << "run by KeychainSecureStore.AServiceThatNeverAnswersCountsAsNoneWithinTheLimit";
    SilentSessionBus bus;
    ASSERT_TRUE(bus.listening());
    LogCapture log;
    const QString secret = QStringLiteral("secret-%1").arg(QUuid::createUuid().toString(QUuid::Id128));

    // On a thread of its own, so that a store that waits for good fails the test instead of hanging it.
    std::atomic<bool> ended = false;
    bool fellBack = false;
    QStringList readBack;
    std::thread user([&] {
        KeychainSecureStore store(uniqueService());
        store.prefetch(QStringLiteral("password"));
        store.setText(QStringLiteral("dewupppi"), secret);
        store.remove(QStringLiteral("gkecisto"));
        store.setText(QStringLiteral("account"), QStringLiteral("13800138000"));
        readBack << store.text(QStringLiteral("password")).value_or(QStringLiteral("absent"));
        store.flush();
        store.setText(QStringLiteral("password"), secret);
        for (const char* name : { "password", "dewupppi", "account", "gkecisto" })
            readBack << store.text(QLatin1String(name)).value_or(QStringLiteral("absent"));
        fellBack = store.usingMemoryFallback();
        ended = true;
    });
    // One job waits the limit; the four behind it would double it if each waited in turn.
    const bool endedInTime = waitUntil([&ended] { return ended.load(); },
        int(2 * KeychainSecureStore::answerLimit.count()));
    if (!endedInTime) {
        user.detach();
        FAIL() << "the store still waits for the secret service";
    }
    user.join();
    ASSERT_TRUE(bus.reached()) << "the store never asked the session bus";

    EXPECT_TRUE(fellBack);
    EXPECT_EQ(readBack,
        QStringList({ QStringLiteral("absent"), secret, secret, QStringLiteral("13800138000"), QStringLiteral("absent") }));
    const QStringList messages = log.messages();
    EXPECT_EQ(messages.filter(QStringLiteral("no secret service")).size(), 1) << messages.join('\n').toStdString();
    for (const QString& message : messages)
        EXPECT_FALSE(message.contains(secret)) << message.toStdString();
}

TEST(KeychainSecureStore, RealSecretServiceKeepsSecretsOutOfTheDataFolder)
{
    if (!hasSecretService())
        GTEST_SKIP() << "needs a D-Bus session with an unlocked gnome-keyring (run under dbus-run-session)";

    const QMap<QString, QByteArray> before = dataFolderFiles();
    const QString service = uniqueService();
    const QString secret = QStringLiteral("secret-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    KeychainSecureStore store(service);

    expectRoundTrip(store, QStringLiteral("password"), secret);
    ASSERT_FALSE(store.usingMemoryFallback()) << "the secret service did not answer";

    // What one store wrote reaches the service: a store of the same service that starts later
    // reads it, and what that one removes is gone for the next.
    store.setText(QStringLiteral("dewupppi"), secret);
    {
        KeychainSecureStore other(service);
        EXPECT_EQ(other.text(QStringLiteral("dewupppi")), secret);
        other.remove(QStringLiteral("dewupppi"));
    }
    EXPECT_FALSE(KeychainSecureStore(service).text(QStringLiteral("dewupppi")).has_value());

    const QMap<QString, QByteArray> after = dataFolderFiles();
    EXPECT_EQ(after.keys(), before.keys());
    for (const QByteArray& content : after)
        EXPECT_FALSE(content.contains(secret.toUtf8()));
}

// Reads and writes never turn an event loop inside the call, so no other reply handler or timer
// runs in the middle of the caller's work; a write is known to the process at once and reaches the
// service afterwards.
TEST(KeychainSecureStore, CallsTurnNoEventLoopAndWritesGoThroughWithoutWaiting)
{
    if (!hasSecretService())
        GTEST_SKIP() << "needs a D-Bus session with an unlocked gnome-keyring (run under dbus-run-session)";

    const QString service = uniqueService();
    KeychainSecureStore store(service);
    NestingProbe probe;
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(0);

    EXPECT_FALSE(store.text(QStringLiteral("password")).has_value());
    store.setText(QStringLiteral("password"), QStringLiteral("first"));
    store.setText(QStringLiteral("password"), QStringLiteral("second"));
    EXPECT_EQ(store.text(QStringLiteral("password")), QStringLiteral("second"));
    store.remove(QStringLiteral("gkecisto"));
    EXPECT_EQ(ticks, 0); // nothing else ran meanwhile
    ASSERT_FALSE(store.usingMemoryFallback()) << "the secret service did not answer";

    // The writes reached the service in the order asked.
    store.flush();
    EXPECT_EQ(KeychainSecureStore(service).text(QStringLiteral("password")), QStringLiteral("second"));
    waitUntil([&ticks] { return ticks > 0; });
    EXPECT_EQ(probe.deepestLevel(), 0);
    store.remove(QStringLiteral("password"));
}

// A read started ahead answers the text() that follows; a write made meanwhile wins over it.
TEST(KeychainSecureStore, APrefetchedReadAnswersLaterAndNeverOutlivesAWrite)
{
    if (!hasSecretService())
        GTEST_SKIP() << "needs a D-Bus session with an unlocked gnome-keyring (run under dbus-run-session)";

    const QString service = serviceHoldingPassword(QStringLiteral("stored"));
    KeychainSecureStore store(service);
    store.prefetch(QStringLiteral("password"));
    store.prefetch(QStringLiteral("password"));
    EXPECT_EQ(store.text(QStringLiteral("password")), QStringLiteral("stored"));

    KeychainSecureStore other(service);
    other.prefetch(QStringLiteral("password"));
    other.setText(QStringLiteral("password"), QStringLiteral("newer"));
    EXPECT_EQ(other.text(QStringLiteral("password")), QStringLiteral("newer"));
    other.prefetch(QStringLiteral("absent"));
    other.remove(QStringLiteral("absent"));
    EXPECT_FALSE(other.text(QStringLiteral("absent")).has_value());
    ASSERT_FALSE(other.usingMemoryFallback()) << "the secret service did not answer";
    other.remove(QStringLiteral("password"));
}

// The main thread never waits for the secret service: the handler runs after the call returns,
// once the read has ended, and not at all when its context is gone.
TEST(KeychainSecureStore, ReadingWithAHandlerReturnsAtOnceAndAnswersLater)
{
    if (!hasSecretService())
        GTEST_SKIP() << "needs a D-Bus session with an unlocked gnome-keyring (run under dbus-run-session)";

    const QString service = serviceHoldingPassword(QStringLiteral("stored"));
    KeychainSecureStore store(service);
    QObject context;
    auto gone = std::make_unique<QObject>();
    QStringList answers;
    bool goneAnswered = false;
    store.readText(QStringLiteral("password"), &context,
        [&answers](const std::optional<QString>& value) { answers << value.value_or(QStringLiteral("none")); });
    store.readText(QStringLiteral("password"), gone.get(), [&goneAnswered](const std::optional<QString>&) {
        goneAnswered = true;
    });
    gone.reset();
    EXPECT_TRUE(answers.isEmpty()) << "answered inside the call";
    ASSERT_TRUE(waitUntil([&answers] { return !answers.isEmpty(); }));
    EXPECT_EQ(answers, QStringList{ QStringLiteral("stored") });
    EXPECT_FALSE(goneAnswered);

    // Known now: answered at once.
    store.readText(QStringLiteral("password"), &context,
        [&answers](const std::optional<QString>& value) { answers << value.value_or(QStringLiteral("none")); });
    EXPECT_EQ(answers.size(), 2);
    store.remove(QStringLiteral("password"));
}
