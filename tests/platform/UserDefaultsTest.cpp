/*
 * Checks a key-value store through its one shared instance: what goes in as a bool, text or bytes
 * must come out unchanged, an absent key must differ from an empty value, and what was written
 * must reach defaults.ini in the data folder. The first tests read back through the store; the
 * later ones open the file by its path, after synchronize() and flush() or after a child process
 * has ended. As the instance is shared, the tests count on starting without keys left by another
 * one: one expects an absent key, another exactly three entries.
 */
#include "platform/UserDefaults.h"

#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

UserDefaults* defaults()
{
    return UserDefaults::sharedInstance();
}

QString defaultsFile()
{
    return AppPaths::dataDir() + QStringLiteral("/defaults.ini");
}

} // namespace

TEST(UserDefaults, KeysWithSpacesDotsAndSlashesStayApart)
{
    defaults()->setBool(QStringLiteral("show or not"), true);
    defaults()->setText(QStringLiteral("button.selected"), QStringLiteral("2"));
    defaults()->setText(QStringLiteral("button"), QStringLiteral("plain"));
    defaults()->setText(QStringLiteral("a/b"), QStringLiteral("slash"));
    // QSettings takes a slash as a group separator, so "a/b" could be read as key b in group a.
    // The plain key "a" beside it must keep its own value.
    defaults()->setText(QStringLiteral("a"), QStringLiteral("group?"));

    EXPECT_TRUE(defaults()->boolValue(QStringLiteral("show or not")));
    EXPECT_FALSE(defaults()->contains(QStringLiteral("show")));
    EXPECT_EQ(defaults()->text(QStringLiteral("button.selected")), QStringLiteral("2"));
    EXPECT_EQ(defaults()->text(QStringLiteral("button")), QStringLiteral("plain"));
    EXPECT_EQ(defaults()->text(QStringLiteral("a/b")), QStringLiteral("slash"));
    EXPECT_EQ(defaults()->text(QStringLiteral("a")), QStringLiteral("group?"));
}

TEST(UserDefaults, ValuesRoundTrip)
{
    // The length is given because the bytes hold a zero, at which a C string would end: without
    // the 8 only four bytes would be stored.
    const QByteArray picture("\x89PNG\0\xff\r\n", 8);
    const QString name = QStringLiteral("张三 O'Brien = x; [y]");
    defaults()->setBool(QStringLiteral("Tracker"), true);
    defaults()->setBool(QStringLiteral("isHandleNoti"), false);
    defaults()->setText(QStringLiteral("userName"), name);
    defaults()->setBytes(QStringLiteral("backgroundimage"), picture);

    EXPECT_TRUE(defaults()->boolValue(QStringLiteral("Tracker")));
    EXPECT_FALSE(defaults()->boolValue(QStringLiteral("isHandleNoti")));
    // A stored false counts as present. boolValue() gives false for an absent key too, so only
    // contains() tells the two apart.
    EXPECT_TRUE(defaults()->contains(QStringLiteral("isHandleNoti")));
    EXPECT_EQ(defaults()->text(QStringLiteral("userName")), name);
    EXPECT_EQ(defaults()->bytes(QStringLiteral("backgroundimage")), picture);
}

TEST(UserDefaults, AbsentDiffersFromEmpty)
{
    const QString key = QStringLiteral("CurrentImei");
    EXPECT_FALSE(defaults()->contains(key));
    EXPECT_FALSE(defaults()->text(key).has_value());
    EXPECT_FALSE(defaults()->bytes(key).has_value());
    EXPECT_FALSE(defaults()->boolValue(key));

    // A null QString is stored as a present, empty text and does not remove the key; remove() does
    // that.
    defaults()->setText(key, QString());
    EXPECT_TRUE(defaults()->contains(key));
    ASSERT_TRUE(defaults()->text(key).has_value());
    EXPECT_TRUE(defaults()->text(key)->isEmpty());

    defaults()->remove(key);
    EXPECT_FALSE(defaults()->contains(key));
    EXPECT_FALSE(defaults()->text(key).has_value());
}

TEST(UserDefaults, TextReadAsBool)
{
    // Text set with setText() must also answer boolValue(): 2 counts as true like 1, while abc and
    // the empty text count as false.
    const std::pair<const char*, bool> cases[] = { { "1", true }, { "0", false }, { "YES", true }, { "true", true },
        { "", false }, { "abc", false }, { "2", true } };
    for (const auto& [text, expected] : cases) {
        defaults()->setText(QStringLiteral("sound"), QString::fromLatin1(text));
        EXPECT_EQ(defaults()->boolValue(QStringLiteral("sound")), expected) << '"' << text << '"';
    }
}

TEST(UserDefaults, PersistsInTheDataFolder)
{
    defaults()->setBool(QStringLiteral("show or not"), true);
    defaults()->setText(QStringLiteral("button.selected"), QStringLiteral("1"));
    defaults()->setBytes(QStringLiteral("Show Pattern"), QByteArray("\0\1", 2));
    defaults()->synchronize();
    defaults()->flush();

    QSettings file(defaultsFile(), QSettings::IniFormat);
    QHash<QString, QVariant> stored;
    // Keys stand percent-encoded in the file, so they are decoded before the look-up:
    // Show%20Pattern becomes Show Pattern.
    for (const QString& key : file.allKeys())
        stored.insert(QUrl::fromPercentEncoding(key.toLatin1()), file.value(key));
    EXPECT_EQ(stored.size(), 3);
    EXPECT_EQ(stored.value(QStringLiteral("show or not")).toString(), QStringLiteral("true"));
    EXPECT_EQ(stored.value(QStringLiteral("button.selected")).toString(), QStringLiteral("1"));
    EXPECT_EQ(stored.value(QStringLiteral("Show Pattern")).toByteArray(), QByteArray("\0\1", 2));
}

// The file holds the phone number and the user's picture: owner-only, also after a rewrite and when
// an older run left it readable by others.
TEST(UserDefaults, TheFileIsReadableByItsOwnerOnly)
{
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QString path = AppPaths::dataDir() + QStringLiteral("/defaults.ini");
    defaults()->setText(QStringLiteral("userName"), QStringLiteral("13800138000"));
    defaults()->synchronize();
    defaults()->flush();
    // The mask 0x7077 keeps the owner, group and other bits and drops Qt's 0x0700 bits, which tell
    // what the current user may do. Owner read and write give 0x6000; group and other read would
    // make it 0x6044.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, ownerOnly);

    QFile::setPermissions(path, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    defaults()->setText(QStringLiteral("userName"), QStringLiteral("13800138001"));
    defaults()->synchronize();
    defaults()->flush();
    EXPECT_EQ(QFile::permissions(path) & 0x7077, ownerOnly);
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(QStringLiteral("userName")).toString(),
              QStringLiteral("13800138001"));
}

// Run by the next test in a process of its own: writes a value and exits normally at once.
TEST(UserDefaultsChild, WritesAndExits)
{
    const QString dir = qEnvironmentVariable("AUTOWATCH_DEFAULTS_CHILD_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "run by UserDefaults.ValueWrittenJustBeforeExitIsThereOnTheNextStart";
    AppPaths::setDataDir(dir);
    defaults()->setText(QStringLiteral("button.selected"), QStringLiteral("2"));
    // flush() is not called: the value has to reach the file by way of the normal exit.
    defaults()->synchronize();
}

TEST(UserDefaults, ValueWrittenJustBeforeExitIsThereOnTheNextStart)
{
    QTemporaryDir dir;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable tells the child which folder to use and keeps it from skipping its test.
    environment.insert(QStringLiteral("AUTOWATCH_DEFAULTS_CHILD_DIR"), dir.path());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--gtest_filter=UserDefaultsChild.*") });
    ASSERT_TRUE(child.waitForFinished(30000));
    // A skipped test also ends with exit code 0, so this line shows only that nothing failed; the
    // value in the file shows that the child wrote it.
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();

    const QSettings file(dir.path() + QStringLiteral("/defaults.ini"), QSettings::IniFormat);
    EXPECT_EQ(file.value(QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("button.selected")))).toString(),
        QStringLiteral("2"));
}
