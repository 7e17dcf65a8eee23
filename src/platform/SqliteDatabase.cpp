/*
 * Runs SQL with text arguments against one SQLite file. Updates and queries take the same path: a
 * statement is taken from the cache or prepared, bound, stepped and handed back reset, so it
 * belongs either to the cache or to one running call. The database has to be opened first; until
 * then both refuse and return false. A failed step or open leaves its message in m_lastError,
 * which a later success does not clear.
 */
#include "platform/SqliteDatabase.h"

#include "platform/AppPaths.h"

#include <QLoggingCategory>

#include <sqlite3.h>

Q_LOGGING_CATEGORY(lcSqlite, "autowatch.sqlite")

std::optional<QString> SqliteDatabase::Row::text(const QString& column) const
{
    const int count = sqlite3_column_count(m_statement);
    for (int i = 0; i < count; ++i) {
        // Names match without regard to case, and the leftmost column wins when two share a name.
        if (column.compare(QString::fromUtf8(sqlite3_column_name(m_statement, i)), Qt::CaseInsensitive) != 0)
            continue;
        if (sqlite3_column_type(m_statement, i) == SQLITE_NULL)
            return std::nullopt;
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, i));
        // The length is asked for after the text, since that call may convert the value: the
        // integer 42 becomes "42", 2 bytes.
        return QString::fromUtf8(bytes, sqlite3_column_bytes(m_statement, i));
    }
    return std::nullopt;
}

SqliteDatabase::SqliteDatabase(const QString& path)
    : m_path(path)
{
}

SqliteDatabase::~SqliteDatabase()
{
    close();
}

bool SqliteDatabase::open()
{
    if (m_db)
        return true;
    // SQLite gives its journal the database file's permissions.
    AppPaths::makePrivateFile(m_path);
    const int rc
        = sqlite3_open_v2(m_path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        return true;
    // The message is read from the handle, so this has to come before the close.
    recordError();
    sqlite3_close(m_db); // a handle is allocated even when the open fails
    m_db = nullptr;
    return false;
}

void SqliteDatabase::close()
{
    // sqlite3_close refuses to close a connection that still has statements, so they go first.
    for (sqlite3_stmt* statement : std::as_const(m_cache))
        sqlite3_finalize(statement);
    m_cache.clear();
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

bool SqliteDatabase::executeUpdate(const QString& sql, const Arguments& arguments)
{
    sqlite3_stmt* statement = takeStatement(sql, arguments);
    if (!statement)
        return false;
    const int rc = sqlite3_step(statement);
    // A statement that yields a row also counts as success; its further rows are not fetched.
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok)
        recordError();
    returnStatement(sql, statement);
    return ok;
}

qint64 SqliteDatabase::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

bool SqliteDatabase::executeQuery(
    const QString& sql, const Arguments& arguments, const std::function<void(const Row&)>& eachRow)
{
    sqlite3_stmt* statement = takeStatement(sql, arguments);
    if (!statement)
        return false;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        eachRow(Row(statement));
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        recordError();
    returnStatement(sql, statement);
    return ok;
}

sqlite3_stmt* SqliteDatabase::takeStatement(const QString& sql, const Arguments& arguments)
{
    if (!m_db) {
        m_lastError = QStringLiteral("database not open");
        return nullptr;
    }
    sqlite3_stmt* statement = m_cache.take(sql);
    if (!statement && sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        recordError();
        sqlite3_finalize(statement);
        return nullptr;
    }
    // SQLite treats an unbound parameter as NULL, so one argument for two '?' would run with a
    // silent NULL if the counts were not compared.
    if (sqlite3_bind_parameter_count(statement) != arguments.size()) {
        m_lastError = QStringLiteral("%1 arguments for %2 parameters")
                          .arg(arguments.size())
                          .arg(sqlite3_bind_parameter_count(statement));
        qCWarning(lcSqlite) << m_lastError << sql;
        returnStatement(sql, statement);
        return nullptr;
    }
    for (int i = 0; i < arguments.size(); ++i) {
        const auto& argument = arguments.at(i);
        if (!argument) {
            sqlite3_bind_null(statement, i + 1);
            continue;
        }
        const QByteArray utf8 = argument->toUtf8();
        // SQLite numbers parameters from 1. SQLITE_TRANSIENT makes it copy the bytes, which is
        // needed because utf8 is gone after this pass of the loop.
        sqlite3_bind_text(statement, i + 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
    return statement;
}

// Keeps at most one idle statement for each SQL text. When a row handler runs the same SQL again,
// the inner statement comes back first and is cached; the outer one then finds its place taken and
// is finalized.
void SqliteDatabase::returnStatement(const QString& sql, sqlite3_stmt* statement)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (m_cache.contains(sql))
        sqlite3_finalize(statement);
    else
        m_cache.insert(sql, statement);
}

void SqliteDatabase::recordError()
{
    m_lastError = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
    qCWarning(lcSqlite) << "sqlite:" << m_lastError;
}
