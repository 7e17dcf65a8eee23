/*
 * Checks the store of sent commands against a real SQLite file, with a manual clock and an account
 * that the tests can switch. A record is inserted under the current account in the sending state,
 * later updated through the id that the insert returned, and listed newest first for its own
 * account. Most tests call initDatabase first, since it creates the table and closes what an
 * earlier run left sending. The others leave the table out or block the file, to show that
 * operations then report failure and still release the store's shared lock.
 */
#include "store/DataBaseTool.h"

#include "platform/AppPaths.h"
#include "platform/SqliteDatabase.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Seconds and day have defaults, so most tests give only a time on 5 March 2024.
QDateTime at(int hour, int minute, int second = 0, QDate day = QDate(2024, 3, 5))
{
    return QDateTime(day, QTime(hour, minute, second));
}

// Builds a record in the sending state, with "1" for both msg and why. The time is left absent
// because the store writes its own, and results is present but empty, which the store keeps apart
// from absent.
SendCmdData sending(const QString& cmd, const QString& temp)
{
    return SendCmdData { cmd, temp, QStringLiteral("1"), QStringLiteral("粤B12345"), std::nullopt, QStringLiteral("1"),
        QString() };
}

QStringList cmdsOf(const QList<SendCmdData>& records)
{
    QStringList cmds;
    for (const auto& record : records)
        cmds << record.cmd.value_or(QStringLiteral("<absent>"));
    return cmds;
}

// True when another thread can take and release the store's lock.
bool storeLockIsFree()
{
    // The flag is shared with the thread and not a local, because the thread is detached: if the
    // lock is never released, it outlives this function.
    auto done = std::make_shared<std::atomic_bool>(false);
    std::thread([done] {
        DataBaseTool::lock();
        DataBaseTool::unlock();
        *done = true;
    }).detach();
    // The wait is bounded, so a lock that was left held gives false instead of hanging the test
    // run.
    return waitUntil([&] { return done->load(); }, 5000);
}

// The provider reads m_account anew at every call, so a test changes the logged-in account by
// assigning the member. The clock starts at 09:30 and stands still until a test moves it.
class DataBaseToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DataBaseTool::setAccountProvider([this] { return m_account; });
        manualClock()->setNow(at(9, 30));
    }

    // The clock has to be set before the insert, since the stored time is taken from it. The temp
    // key is passed separately and need not agree with that time.
    void insertAt(const QDateTime& time, const QString& cmd, const QString& temp)
    {
        manualClock()->setNow(time);
        ASSERT_TRUE(DataBaseTool::insertpushData(sending(cmd, temp)));
    }

    std::optional<QString> m_account = QStringLiteral("13800000001");
};

} // namespace

// Needs no database or fixture, as both functions only format the time they are given. Hours run
// from 12 through 01 to 11 with nothing to tell morning from afternoon: 00:05:09 becomes 12:05:09
// and 13:10 becomes 01:10, so two times twelve hours apart give the same text.
TEST(DataBaseToolTimeText, TwelveHourClockWithoutMarker)
{
    struct Case
    {
        QDateTime time;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        { at(0, 5, 9), "20240305120509", "2024-03-05 12:05:09" },
        { at(9, 7, 3), "20240305090703", "2024-03-05 09:07:03" },
        { at(11, 5), "20240305110500", "2024-03-05 11:05:00" },
        { at(12, 0), "20240305120000", "2024-03-05 12:00:00" },
        { at(13, 10), "20240305011000", "2024-03-05 01:10:00" },
        { at(23, 59, 59), "20240305115959", "2024-03-05 11:59:59" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataBaseTool::sendTimeKey(c.time), QString::fromLatin1(c.key)) << c.time.toString().toStdString();
        EXPECT_EQ(DataBaseTool::insertTimeText(c.time), QString::fromLatin1(c.text)) << c.time.toString().toStdString();
    }
}

TEST_F(DataBaseToolTest, InsertedRecordReadsBackWithTheStoresTime)
{
    DataBaseTool::initDatabase();
    // Polls for the file instead of checking once, so it may appear a little after the call.
    EXPECT_TRUE(waitUntil([] { return QFile::exists(AppPaths::documentsDir() + QStringLiteral("/data.sqlite")); }));

    // The fifth value is the time. It is set to a text that is no time at all, to show that the
    // store does not take it from the caller.
    SendCmdData record { QStringLiteral("SPKS#"), QStringLiteral("20240305093000"), QStringLiteral("1"),
        QStringLiteral("粤B12345"), QStringLiteral("ignored"), QStringLiteral("1"), QString() };
    manualClock()->setNow(at(14, 2, 7));
    ASSERT_TRUE(DataBaseTool::insertpushData(record));

    const auto records = DataBaseTool::getAllCmd();
    ASSERT_EQ(records.size(), 1);
    const SendCmdData& read = records.first();
    EXPECT_EQ(read.cmd, record.cmd);
    EXPECT_EQ(read.temp, record.temp);
    EXPECT_EQ(read.msg, record.msg);
    EXPECT_EQ(read.car, record.car);
    // The clock stood at 14:02:07, which the twelve-hour form writes as 02:02:07. The temp key
    // above came back as it was given.
    EXPECT_EQ(read.time, QStringLiteral("2024-03-05 02:02:07"));
    EXPECT_EQ(read.why, record.why);
    ASSERT_TRUE(read.results.has_value());
    EXPECT_TRUE(read.results->isEmpty()); // empty stays apart from absent
}

// Absent values must not turn into empty texts on their way through the database. The time is the
// exception, because the store fills it in itself.
TEST_F(DataBaseToolTest, AbsentValuesReadBackAbsent)
{
    DataBaseTool::initDatabase();
    ASSERT_TRUE(DataBaseTool::insertpushData(SendCmdData {}));

    const auto records = DataBaseTool::getAllCmd();
    ASSERT_EQ(records.size(), 1);
    const SendCmdData& read = records.first();
    EXPECT_FALSE(read.cmd);
    EXPECT_FALSE(read.temp);
    EXPECT_FALSE(read.msg);
    EXPECT_FALSE(read.car);
    EXPECT_FALSE(read.why);
    EXPECT_FALSE(read.results);
    EXPECT_TRUE(read.time);
}

// The account is asked for both at the insert and at the listing. Records made in turns by A, B
// and A again are separated by it, and a third account without records gets an empty list, not
// everyone's.
TEST_F(DataBaseToolTest, ListsOnlyTheLoggedInAccountsRecords)
{
    DataBaseTool::initDatabase();
    insertAt(at(9, 0), QStringLiteral("first of A"), QStringLiteral("20240305090000"));
    m_account = QStringLiteral("13900000002");
    insertAt(at(9, 1), QStringLiteral("only of B"), QStringLiteral("20240305090100"));
    m_account = QStringLiteral("13800000001");
    insertAt(at(9, 2), QStringLiteral("second of A"), QStringLiteral("20240305090200"));

    EXPECT_EQ(cmdsOf(DataBaseTool::getAllCmd()), QStringList({ "second of A", "first of A" }));
    m_account = QStringLiteral("13900000002");
    EXPECT_EQ(cmdsOf(DataBaseTool::getAllCmd()), QStringList({ "only of B" }));
    m_account = QStringLiteral("13700000003");
    EXPECT_TRUE(DataBaseTool::getAllCmd().isEmpty());
}

// Neither text could give this order: 13:10 is stored as 01:10 and sorts before 11:05, both as
// time and as temp key. Newest first must therefore follow the order of insertion.
TEST_F(DataBaseToolTest, NewestInsertedFirstAcrossNoon)
{
    DataBaseTool::initDatabase();
    insertAt(at(11, 5), QStringLiteral("morning"), DataBaseTool::sendTimeKey(at(11, 5)));
    insertAt(at(13, 10), QStringLiteral("afternoon"), DataBaseTool::sendTimeKey(at(13, 10)));

    const auto records = DataBaseTool::getAllCmd();
    ASSERT_EQ(cmdsOf(records), QStringList({ "afternoon", "morning" }));
    EXPECT_EQ(records.at(0).time, QStringLiteral("2024-03-05 01:10:00"));
    EXPECT_EQ(records.at(1).time, QStringLiteral("2024-03-05 11:05:00"));
}

TEST_F(DataBaseToolTest, WithoutAccountNothingIsListed)
{
    DataBaseTool::initDatabase();
    // Without a provider the insert still succeeds, but the record belongs to no account. It stays
    // out of the list even after the provider is back.
    DataBaseTool::setAccountProvider(nullptr);
    EXPECT_TRUE(DataBaseTool::insertpushData(sending(QStringLiteral("orphan"), QStringLiteral("20240305093000"))));
    EXPECT_TRUE(DataBaseTool::getAllCmd().isEmpty());

    DataBaseTool::setAccountProvider([this] { return m_account; });
    EXPECT_TRUE(DataBaseTool::getAllCmd().isEmpty());
}

// All three records carry the same temp key, so an update that searched by key would change them
// together. The id returned by the insert is what tells them apart.
TEST_F(DataBaseToolTest, UpdateReachesOnlyTheRecordOfItsId)
{
    DataBaseTool::initDatabase();
    const QString temp = DataBaseTool::sendTimeKey(at(1, 10));
    ASSERT_EQ(temp, DataBaseTool::sendTimeKey(at(13, 10))); // the key repeats after twelve hours

    // Sends of one second share their time, and so do sends twelve hours apart.
    manualClock()->setNow(at(1, 10));
    const std::optional<qint64> night = DataBaseTool::insertpushData(sending(QStringLiteral("night"), temp));
    manualClock()->setNow(at(13, 10));
    const std::optional<qint64> first = DataBaseTool::insertpushData(sending(QStringLiteral("first"), temp));
    const std::optional<qint64> second = DataBaseTool::insertpushData(sending(QStringLiteral("second"), temp));
    ASSERT_TRUE(night && first && second);
    EXPECT_NE(*first, *second);

    EXPECT_TRUE(DataBaseTool::updateCmdByID(*first, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("OK!")));
    EXPECT_TRUE(DataBaseTool::updateCmdByID(*second, QStringLiteral("2"), QStringLiteral("252"), QString()));

    const auto records = DataBaseTool::getAllCmd();
    // The listing is newest first, so index 0 is the last insert. The two updates must land on
    // indexes 0 and 1.
    ASSERT_EQ(cmdsOf(records), QStringList({ "second", "first", "night" }));
    EXPECT_EQ(records.at(0).msg, QStringLiteral("2"));
    EXPECT_EQ(records.at(0).why, QStringLiteral("252"));
    EXPECT_EQ(records.at(1).msg, QStringLiteral("0"));
    EXPECT_EQ(records.at(1).why, QStringLiteral("0"));
    EXPECT_EQ(records.at(1).results, QStringLiteral("OK!"));
    // The night record shares the key but was not updated, so it keeps its sending state.
    EXPECT_EQ(records.at(2).msg, QStringLiteral("1"));
    EXPECT_EQ(records.at(2).why, QStringLiteral("1"));
    EXPECT_EQ(records.at(2).results, QString());
}

TEST_F(DataBaseToolTest, UpdateOfFailureStoresCodeAndAbsentResults)
{
    DataBaseTool::initDatabase();
    const std::optional<qint64> id
        = DataBaseTool::insertpushData(sending(QStringLiteral("RELAY,%S#"), QStringLiteral("20240305090000")));
    ASSERT_TRUE(id);
    // The insert stored an empty result. Reading it back as absent shows that the update
    // overwrites the column with null and does not skip it.
    EXPECT_TRUE(DataBaseTool::updateCmdByID(*id, QStringLiteral("2"), QStringLiteral("-1"), std::nullopt));

    const auto records = DataBaseTool::getAllCmd();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first().msg, QStringLiteral("2"));
    EXPECT_EQ(records.first().why, QStringLiteral("-1"));
    EXPECT_FALSE(records.first().results);
}

// False is kept for a statement that could not run. An id that matches no row, here one above the
// only record, is a success that changes nothing.
TEST_F(DataBaseToolTest, UpdateMatchingNothingSucceedsAndChangesNothing)
{
    DataBaseTool::initDatabase();
    const std::optional<qint64> id
        = DataBaseTool::insertpushData(sending(QStringLiteral("SPKS#"), QStringLiteral("20240305090000")));
    ASSERT_TRUE(id);

    EXPECT_TRUE(DataBaseTool::updateCmdByID(*id + 1, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("x")));

    const auto records = DataBaseTool::getAllCmd();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first().msg, QStringLiteral("1"));
    EXPECT_EQ(records.first().results, QString());
}

// The app ended between writing a record and the reply. The next start closes what that run left
// sending, whoever sent it, and keeps when it was sent; what this run sends stays sending.
TEST_F(DataBaseToolTest, RecordsAnEarlierRunLeftSendingAreClosedAsFailedAtStart)
{
    {
        // The earlier run is written by hand, with its own table and rows, because the store would
        // close such records itself on initDatabase.
        SqliteDatabase earlierRun(AppPaths::documentsDir() + QStringLiteral("/data.sqlite"));
        ASSERT_TRUE(earlierRun.open());
        ASSERT_TRUE(earlierRun.executeUpdate(
            QStringLiteral("CREATE TABLE SendCar (id INTEGER PRIMARY KEY AUTOINCREMENT,cmd TEXT ,temp TEXT,msg TEXT,"
                           "time DATETIME,car TEXT,phone TEXT,why TEXT,results TEXT)")));
        const QString insert
            = QStringLiteral("INSERT INTO SendCar (cmd,temp,msg,time,car,phone,why,results)VALUES(?,?,?,?,?,?,?,?)");
        const QString a = *m_account;
        // The rows differ in msg, the third value: "0" is done, "1" is still sending and "2" has
        // failed. Only "cut off" and "of B" are sending, so only these two may change.
        for (const SqliteDatabase::Arguments& row :
            { SqliteDatabase::Arguments { "sent", "20240304080000", "0", "2024-03-04 08:00:00", "粤B1", a, "0", "OK" },
                SqliteDatabase::Arguments {
                    "cut off", "20240304080100", "1", "2024-03-04 08:01:00", "粤B1", a, "1", "" },
                SqliteDatabase::Arguments {
                    "failed", "20240304080200", "2", "2024-03-04 08:02:00", "粤B1", a, "238", "" },
                SqliteDatabase::Arguments {
                    "of B", "20240304080300", "1", "2024-03-04 08:03:00", "粤B2", "13900000002", "1", "" } })
            ASSERT_TRUE(earlierRun.executeUpdate(insert, row));
        // Closed before the store opens the same file, so that the hand-made connection holds
        // nothing on it.
        earlierRun.close();
    }

    DataBaseTool::initDatabase();
    // Inserted after initDatabase has done its closing, so this record must still be sending when
    // it is read back.
    insertAt(at(9, 30), QStringLiteral("this run"), QStringLiteral("20240305093000"));

    const auto records = DataBaseTool::getAllCmd();
    ASSERT_EQ(cmdsOf(records), QStringList({ "this run", "failed", "cut off", "sent" }));
    EXPECT_EQ(records.at(0).msg, QStringLiteral("1"));
    EXPECT_EQ(records.at(2).msg, QStringLiteral("2"));
    EXPECT_EQ(records.at(2).why, QStringLiteral("-1")) << "as a failed transport";
    EXPECT_EQ(records.at(2).time, QStringLiteral("2024-03-04 08:01:00"));
    EXPECT_EQ(records.at(2).temp, QStringLiteral("20240304080100"));
    EXPECT_EQ(records.at(1).why, QStringLiteral("238")) << "a closed record keeps its code";
    EXPECT_EQ(records.at(3).msg, QStringLiteral("0"));
    m_account = QStringLiteral("13900000002");
    // The start closes the records of every account, not just those of the one logged in: B's
    // record has failed as well.
    EXPECT_EQ(DataBaseTool::getAllCmd().value(0).msg, QStringLiteral("2"));
}

TEST_F(DataBaseToolTest, UnopenableDatabaseFailsQuietlyAndReleasesTheLock)
{
    const QString file = AppPaths::documentsDir() + QStringLiteral("/data.sqlite");
    // A directory standing where the file belongs makes opening it impossible, without touching
    // permissions.
    ASSERT_TRUE(QDir().mkpath(file));
    DataBaseTool::initDatabase();

    EXPECT_FALSE(DataBaseTool::insertpushData(sending(QStringLiteral("SPKS#"), QStringLiteral("20240305093000"))));
    EXPECT_FALSE(DataBaseTool::updateCmdByID(1, QStringLiteral("0"), QStringLiteral("0"), QString()));
    EXPECT_TRUE(DataBaseTool::getAllCmd().isEmpty());
    // Each failed operation has to release the lock on its early way out, or the next one would
    // block for good.
    EXPECT_TRUE(storeLockIsFree());

    // Once the file can be made, the same handle works again.
    ASSERT_TRUE(QDir().rmdir(file));
    DataBaseTool::initDatabase();
    EXPECT_TRUE(DataBaseTool::insertpushData(sending(QStringLiteral("SPKS#"), QStringLiteral("20240305093000"))));
    EXPECT_EQ(DataBaseTool::getAllCmd().size(), 1);
}

// Differs from the blocked file above: nothing stands in the way of the file here, but no table
// was created. The outcome for the caller must be the same, with the lock free afterwards.
TEST_F(DataBaseToolTest, MissingTableFailsQuietly)
{
    // initDatabase not run: every statement fails.
    EXPECT_FALSE(DataBaseTool::insertpushData(sending(QStringLiteral("SPKS#"), QStringLiteral("20240305093000"))));
    EXPECT_FALSE(DataBaseTool::updateCmdByID(1, QStringLiteral("0"), QStringLiteral("0"), QString()));
    EXPECT_TRUE(DataBaseTool::getAllCmd().isEmpty());
    EXPECT_TRUE(storeLockIsFree());
}

// The lock that callers can take is the same one the operations use: while the test holds it, an
// insert on another thread cannot finish.
TEST_F(DataBaseToolTest, LockHeldByAnotherThreadHoldsOperationsBack)
{
    DataBaseTool::initDatabase();
    DataBaseTool::lock();
    auto inserted = std::make_shared<std::atomic_bool>(false);
    std::thread writer([inserted] {
        DataBaseTool::insertpushData(SendCmdData {});
        *inserted = true;
    });
    // This wait is meant to run out. A true result would mean that the insert got past the held
    // lock.
    EXPECT_FALSE(waitUntil([&] { return inserted->load(); }, 200));
    DataBaseTool::unlock();
    // Joining after the unlock makes the last check certain, since the thread sets its flag before
    // it ends.
    writer.join();
    EXPECT_TRUE(inserted->load());
}
