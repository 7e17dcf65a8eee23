/*
 * Runs SQLite statements through the database wrapper against a real file in a temporary folder.
 * The fixture opens that file and creates table t before each test, and a helper reads one column
 * back as a list of strings, so an expectation compares whole result sets. The tests store awkward
 * values, provoke failures, nest queries, and close and reopen the same object to see what lasts.
 * The final test opens a database of its own, because it needs a path where opening fails.
 */
#include "platform/SqliteDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SqliteDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs without an
        // open database and its table.
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.executeUpdate(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT, b TEXT)")));
    }

    // Collects the named column of every row as text, in result order. NULL becomes the marker
    // "<null>", and so does a column name the result lacks, which keeps both apart from an empty
    // string.
    QStringList column(const QString& sql, const QString& name, const SqliteDatabase::Arguments& args = {})
    {
        QStringList values;
        EXPECT_TRUE(db.executeQuery(sql, args,
            [&](const SqliteDatabase::Row& row) { values << row.text(name).value_or(QStringLiteral("<null>")); }));
        return values;
    }

    // Must stay declared before db: the initializer of db reads the folder's path, and reverse
    // destruction lets db go before the folder is removed.
    QTemporaryDir m_dir;
    SqliteDatabase db { m_dir.filePath(QStringLiteral("test.sqlite")) };
};

} // namespace

TEST_F(SqliteDatabaseTest, BoundArgumentsAndNullRoundTrip)
{
    // The quote, the semicolon and the comment dashes would change a statement built by joining
    // strings, and the last characters need Unicode. Bound as an argument, the text must come back
    // unchanged.
    const QString tricky = QStringLiteral("it's; DROP TABLE t; -- 粤B");
    const QString statement = QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)");
    ASSERT_TRUE(db.executeUpdate(statement, { tricky, std::nullopt }));
    // A null QString is bound as empty text, not as NULL: column a reads back as empty below,
    // whereas std::nullopt in column b reads back as "<null>".
    ASSERT_TRUE(db.executeUpdate(statement, { QString(), QStringLiteral("x") })); // the cached statement again

    EXPECT_EQ(
        column(QStringLiteral("SELECT * FROM t ORDER BY id"), QStringLiteral("a")), QStringList({ tricky, QString() }));
    EXPECT_EQ(
        column(QStringLiteral("SELECT * FROM t ORDER BY id"), QStringLiteral("b")), QStringList({ "<null>", "x" }));
    EXPECT_EQ(
        column(QStringLiteral("SELECT * FROM t WHERE a = ?"), QStringLiteral("id"), { tricky }), QStringList({ "1" }));
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM t"), QStringLiteral("no such column")),
        QStringList({ "<null>", "<null>" }));
}

TEST_F(SqliteDatabaseTest, EmbeddedNulCharacterIsKept)
{
    // Three characters with NUL in the middle. Code that measured the text up to its terminator
    // would store just "a".
    const QString text = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO t (a) VALUES (?)"), { text }));
    EXPECT_EQ(column(QStringLiteral("SELECT a FROM t"), QStringLiteral("a")), QStringList({ text }));
}

TEST_F(SqliteDatabaseTest, FailuresAreReported)
{
    EXPECT_FALSE(db.executeUpdate(QStringLiteral("INSERT INTO missing VALUES (1)")));
    EXPECT_FALSE(db.lastErrorMessage().isEmpty());
    EXPECT_FALSE(db.executeUpdate(QStringLiteral("INSERT INTO t (a) VALUES (?)"), {})); // too few arguments
    EXPECT_FALSE(
        db.executeUpdate(QStringLiteral("INSERT INTO t (a) VALUES (?)"), { QStringLiteral("1"), QStringLiteral("2") }));
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO t (id) VALUES (1)")));
    // Id 1 is taken by the row above, so the statement itself is valid and the primary key rejects
    // it on running.
    EXPECT_FALSE(db.executeUpdate(QStringLiteral("INSERT INTO t (id) VALUES (1)"))); // fails at the step
    bool called = false;
    EXPECT_FALSE(
        db.executeQuery(QStringLiteral("SELEC nonsense"), {}, [&](const SqliteDatabase::Row&) { called = true; }));
    EXPECT_FALSE(called);
    // The statement that failed for its arguments still works with the right ones.
    EXPECT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO t (a) VALUES (?)"), { QStringLiteral("ok") }));
}

TEST_F(SqliteDatabaseTest, NestedUseOfTheSameQueryKeepsBothPositions)
{
    for (const char* a : { "1", "2", "3" })
        ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO t (a) VALUES (?)"), { QString::fromLatin1(a) }));
    const QString all = QStringLiteral("SELECT a FROM t ORDER BY id");
    QStringList pairs;
    // The callback runs the same SQL again while the outer query is still stepping. If both shared
    // one cursor, the inner loop would use up the outer one's rows. With separate positions, 3
    // outer times 3 inner rows give 9 pairs, from "11" to "33".
    EXPECT_TRUE(db.executeQuery(all, {}, [&](const SqliteDatabase::Row& outer) {
        const QString left = *outer.text(QStringLiteral("a"));
        for (const QString& right : column(all, QStringLiteral("a")))
            pairs << left + right;
    }));
    EXPECT_EQ(pairs.size(), 9);
    EXPECT_EQ(pairs.first(), QStringLiteral("11"));
    EXPECT_EQ(pairs.last(), QStringLiteral("33"));
}

// The command history is private: the file (and with it SQLite's journal) is the owner's only.
TEST_F(SqliteDatabaseTest, TheFileIsReadableByItsOwnerOnly)
{
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QString path = m_dir.filePath(QStringLiteral("test.sqlite"));
    // The mask keeps the owner, group and other bits and drops Qt's separate bits for the current
    // user, which would repeat the owner's rights here.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, ownerOnly);

    db.close();
    // Widens the rights while the file is closed, so the next check shows that open() narrows an
    // existing file too, not just a new one.
    QFile::setPermissions(path, ownerOnly | QFileDevice::ReadOther);
    ASSERT_TRUE(db.open());
    EXPECT_EQ(QFile::permissions(path) & 0x7077, ownerOnly);
}

TEST_F(SqliteDatabaseTest, ClosedDatabaseRefusesAndReopensWithItsData)
{
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO t (a) VALUES (?)"), { QStringLiteral("kept") }));
    db.close();
    EXPECT_FALSE(db.isOpen());
    // The refused row must not be queued for later either: after reopening, the list holds "kept"
    // alone.
    EXPECT_FALSE(db.executeUpdate(QStringLiteral("INSERT INTO t (a) VALUES (?)"), { QStringLiteral("lost") }));
    ASSERT_TRUE(db.open());
    EXPECT_EQ(column(QStringLiteral("SELECT a FROM t"), QStringLiteral("a")), QStringList({ "kept" }));
}

TEST(SqliteDatabase, OpenFailsWhereNoFileCanBeMade)
{
    // SQLite can create a missing file but not the missing folders above it.
    SqliteDatabase db(QStringLiteral("/nonexistent-folder/sub/test.sqlite"));
    EXPECT_FALSE(db.open());
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.lastErrorMessage().isEmpty());
}
