#include "store/DataBaseTool.h"

#include "platform/AppPaths.h"
#include "platform/Scheduler.h"
#include "platform/SqliteDatabase.h"

#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace {

const QString kCreateSql = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS SendCar (id INTEGER PRIMARY KEY AUTOINCREMENT,cmd TEXT ,temp TEXT,msg TEXT,"
    "time DATETIME,car TEXT,phone TEXT,why TEXT,results TEXT)");
const QString kInsertSql
    = QStringLiteral("INSERT INTO SendCar (cmd,temp,msg,time,car,phone,why,results)VALUES(?,?,?,?,?,?,?,?)");
// Newest first by insertion: the 12-hour time text without a marker does not sort across noon.
const QString kSelectSql = QStringLiteral("SELECT * FROM SendCar WHERE phone = ? ORDER BY id DESC");
// temp repeats every twelve hours, so only the account's newest record with it is the one sent.
const QString kUpdateSql = QStringLiteral("UPDATE SendCar SET msg = ?,why=?,results=? WHERE id = "
                                          "(SELECT MAX(id) FROM SendCar WHERE temp = ? AND phone = ?)");

QMutex& storeMutex()
{
    static QMutex mutex;
    return mutex;
}

DataBaseTool::AccountProvider& accountProvider()
{
    static DataBaseTool::AccountProvider provider;
    return provider;
}

std::optional<QString> currentAccount()
{
    const auto& provider = accountProvider();
    return provider ? provider() : std::nullopt;
}

SqliteDatabase& database()
{
    static const std::unique_ptr<SqliteDatabase> db
        = std::make_unique<SqliteDatabase>(AppPaths::documentsDir() + QStringLiteral("/data.sqlite"));
    return *db;
}

// Opens the database for one operation and closes it again however the operation ends.
class OpenDatabase
{
public:
    OpenDatabase()
        : m_opened(database().open())
    {
    }
    ~OpenDatabase() { database().close(); }
    explicit operator bool() const { return m_opened; }
    SqliteDatabase* operator->() const { return &database(); }

private:
    bool m_opened;
};

QString twoDigitHour12(const QTime& time)
{
    const int hour = time.hour() % 12;
    return QStringLiteral("%1").arg(hour == 0 ? 12 : hour, 2, 10, QLatin1Char('0'));
}

} // namespace

void DataBaseTool::initDatabase()
{
    OpenDatabase db;
    if (db)
        db->executeUpdate(kCreateSql);
}

bool DataBaseTool::insertpushData(const SendCmdData& data)
{
    const QString time = insertTimeText(Scheduler::sharedInstance()->now());
    QMutexLocker locker(&storeMutex());
    OpenDatabase db;
    return db
        && db->executeUpdate(
            kInsertSql, { data.cmd, data.temp, data.msg, time, data.car, currentAccount(), data.why, data.results });
}

QList<SendCmdData> DataBaseTool::getAllCmd()
{
    QList<SendCmdData> records;
    QMutexLocker locker(&storeMutex());
    OpenDatabase db;
    if (!db)
        return records;
    db->executeQuery(kSelectSql, { currentAccount() }, [&records](const SqliteDatabase::Row& row) {
        records.append(SendCmdData { row.text(QStringLiteral("cmd")), row.text(QStringLiteral("temp")),
            row.text(QStringLiteral("msg")), row.text(QStringLiteral("car")), row.text(QStringLiteral("time")),
            row.text(QStringLiteral("why")), row.text(QStringLiteral("results")) });
    });
    return records;
}

bool DataBaseTool::updateCmdByID(const std::optional<QString>& temp, const std::optional<QString>& msg,
    const std::optional<QString>& why, const std::optional<QString>& results)
{
    QMutexLocker locker(&storeMutex());
    OpenDatabase db;
    return db && db->executeUpdate(kUpdateSql, { msg, why, results, temp, currentAccount() });
}

void DataBaseTool::lock()
{
    storeMutex().lock();
}

void DataBaseTool::unlock()
{
    storeMutex().unlock();
}

void DataBaseTool::setAccountProvider(AccountProvider provider)
{
    accountProvider() = std::move(provider);
}

QString DataBaseTool::sendTimeKey(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    return local.toString(QStringLiteral("yyyyMMdd")) + twoDigitHour12(local.time())
        + local.toString(QStringLiteral("mmss"));
}

QString DataBaseTool::insertTimeText(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    return local.toString(QStringLiteral("yyyy-MM-dd ")) + twoDigitHour12(local.time())
        + local.toString(QStringLiteral(":mm:ss"));
}
