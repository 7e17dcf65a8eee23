#include "platform/SecureStore.h"

#include "platform/AppPaths.h"

#include <QDirIterator>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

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
    EXPECT_TRUE(store.setText(name, secret));
    EXPECT_EQ(store.text(name), secret);
    EXPECT_TRUE(store.setText(name, secret + QStringLiteral("-2")));
    EXPECT_EQ(store.text(name), secret + QStringLiteral("-2"));
    EXPECT_TRUE(store.setText(name, QString()));
    ASSERT_TRUE(store.text(name).has_value());
    EXPECT_TRUE(store.text(name)->isEmpty());
    EXPECT_TRUE(store.remove(name));
    EXPECT_FALSE(store.text(name).has_value());
    EXPECT_TRUE(store.remove(name)); // removing what is not there is fine
}

} // namespace

TEST(MemorySecureStore, SetReadRemove)
{
    MemorySecureStore store;
    expectRoundTrip(store, QStringLiteral("password"), QStringLiteral("pa55 wörd"));
    EXPECT_TRUE(store.setText(QStringLiteral("dewupppi"), QStringLiteral("JSESSIONID=1")));
    EXPECT_FALSE(store.text(QStringLiteral("password")).has_value());
}

TEST(KeychainSecureStore, RealSecretServiceKeepsSecretsOutOfTheDataFolder)
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "needs a D-Bus session with an unlocked gnome-keyring (run under dbus-run-session)";

    const QMap<QString, QByteArray> before = dataFolderFiles();
    const QString service = QStringLiteral("autowatch-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    const QString secret = QStringLiteral("secret-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    KeychainSecureStore store(service);

    expectRoundTrip(store, QStringLiteral("password"), secret);
    ASSERT_FALSE(store.usingMemoryFallback()) << "the secret service did not answer";

    // A second store of the same service reads what the first one wrote.
    ASSERT_TRUE(store.setText(QStringLiteral("dewupppi"), secret));
    KeychainSecureStore other(service);
    EXPECT_EQ(other.text(QStringLiteral("dewupppi")), secret);
    EXPECT_TRUE(other.remove(QStringLiteral("dewupppi")));
    EXPECT_FALSE(store.text(QStringLiteral("dewupppi")).has_value());

    const QMap<QString, QByteArray> after = dataFolderFiles();
    EXPECT_EQ(after.keys(), before.keys());
    for (const QByteArray& content : after)
        EXPECT_FALSE(content.contains(secret.toUtf8()));
}

TEST(KeychainSecureStore, WithoutSecretServiceFallsBackToMemoryWithoutLoggingTheSecret)
{
    // This process has not reached the session bus yet, so dropping the address leaves it without one.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/autowatch-bus");

    static QStringList messages;
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { messages << m; });
    const QString secret = QStringLiteral("secret-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    KeychainSecureStore store(QStringLiteral("autowatch-test-nobus"));
    expectRoundTrip(store, QStringLiteral("password"), secret);
    qInstallMessageHandler(previous);

    EXPECT_TRUE(store.usingMemoryFallback());
    EXPECT_EQ(messages.filter(QStringLiteral("no secret service")).size(), 1) << messages.join('\n').toStdString();
    for (const QString& message : messages)
        EXPECT_FALSE(message.contains(secret)) << message.toStdString();
    for (const QByteArray& content : dataFolderFiles())
        EXPECT_FALSE(content.contains(secret.toUtf8()));
}
