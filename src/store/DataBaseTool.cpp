#include "store/DataBaseTool.h"

#include "net/ApiFailure.h"
#include "platform/AppPaths.h"
#include "platform/ProcessWide.h"
#include "platform/Scheduler.h"
#include "platform/SqliteDatabase.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <utility>

namespace {

const QString kCreateSql = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS SendCar (id INTEGER PRIMARY KEY AUTOINCREMENT,cmd TEXT ,temp TEXT,msg TEXT,"
    "time DATETIME,car TEXT,phone TEXT,why TEXT,results TEXT)");
const QString kInsertSql
    = QStringLiteral("INSERT INTO SendCar (cmd,temp,msg,time,car,phone,why,results)VALUES(?,?,?,?,?,?,?,?)");
// Newest first by insertion: the 12-hour time text without a marker does not sort across noon.
const QString kSelectSql = QStringLiteral("SELECT * FROM SendCar WHERE phone = ? ORDER BY id DESC");
const QString kUpdateSql = QStringLiteral("UPDATE SendCar SET msg = ?,why=?,results=? WHERE id = ?");
// Nothing of this run is sending when the table is first opened: what is, an earlier run left.
const QString kCloseLeftSendingSql = QStringLiteral("UPDATE SendCar SET msg = ?,why=? WHERE msg = ?");
const QString kSending = QStringLiteral("1");
const QString kFailed = QStringLiteral("2");

QMutex& storeMutex()
{
    static QMutex mutex;
    return mutex;
}

DataBaseTool::AccountProvider& accountProvider()
{
    static ProcessWide<DataBaseTool::AccountProvider> provider;
    return *provider;
}

std::optional<QString> currentAccount()
{
    const auto& provider = accountProvider();
    return provider ? provider() : std::nullopt;
}

// The run's file, whether the table was asked for at start, and whether it exists in the file
// (the latter read and written under storeMutex()).
struct Store
{
    SqliteDatabase database { AppPaths::documentsDir() + QStringLiteral("/data.sqlite") };
    std::atomic_bool tableRequested = false;
    bool tableCreated = false;
};

Store& store()
{
    static ProcessWide<Store> state;
    return *state;
}

SqliteDatabase& database()
{
    return store().database;
}

std::atomic_bool& tableRequested()
{
    return store().tableRequested;
}

bool& tableCreated()
{
    return store().tableCreated;
}

// Opens the database for one operation (under storeMutex()) and closes it again however the
// operation ends. Once asked for, the table is created, and an earlier run's sends are closed, by
// whichever operation comes first.
class OpenDatabase
{
public:
    OpenDatabase()
        : m_opened(database().open())
    {
        if (m_opened && tableRequested() && !tableCreated()) {
            tableCreated() = database().executeUpdate(kCreateSql);
            if (tableCreated())
                database().executeUpdate(
                    kCloseLeftSendingSql, { kFailed, QString::number(ApiFailure::TransportCode), kSending });
        }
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

// Creating the file waits for the disk, so it happens off the main thread at start; an operation
// that comes first takes the lock and creates the table itself.
void DataBaseTool::initDatabase()
{
    tableRequested() = true;
    QThreadPool::globalInstance()->start([] {
        QMutexLocker locker(&storeMutex());
        OpenDatabase db;
    });
}

std::optional<qint64> DataBaseTool::insertpushData(const SendCmdData& data)
{
    const QString time = insertTimeText(Scheduler::sharedInstance()->now());
    QMutexLocker locker(&storeMutex());
    OpenDatabase db;
    if (!db
        || !db->executeUpdate(
            kInsertSql, { data.cmd, data.temp, data.msg, time, data.car, currentAccount(), data.why, data.results }))
        return std::nullopt;
    return db->lastInsertRowId();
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

bool DataBaseTool::updateCmdByID(qint64 id, const std::optional<QString>& msg, const std::optional<QString>& why,
    const std::optional<QString>& results)
{
    QMutexLocker locker(&storeMutex());
    OpenDatabase db;
    return db && db->executeUpdate(kUpdateSql, { msg, why, results, QString::number(id) });
}

void DataBaseTool::lock()
{
    storeMutex().lock();
}

void DataBaseTool::unlock()
{
    storeMutex().unlock();
}

DataBaseTool::AccountProvider DataBaseTool::setAccountProvider(AccountProvider provider)
{
    return std::exchange(accountProvider(), std::move(provider));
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
