#pragma once
// A thin wrapper over the SQLite C library: open and close a database file, run updates and
// queries with bound text arguments, and reuse prepared statements while the database is open.

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

class SqliteDatabase
{
public:
    // Bound in order to the statement's '?' parameters; an absent value binds NULL.
    using Arguments = QList<std::optional<QString>>;

    // One row of a query's result, valid only inside the row handler.
    class Row
    {
    public:
        explicit Row(sqlite3_stmt* statement)
            : m_statement(statement)
        {
        }
        // The column's value as text; absent for NULL or an unknown column.
        std::optional<QString> text(const QString& column) const;

    private:
        sqlite3_stmt* m_statement;
    };

    explicit SqliteDatabase(const QString& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    QString path() const { return m_path; }
    // Opens the file, creating it when missing.
    bool open();
    // Finalizes the cached statements and closes the file.
    void close();
    bool isOpen() const { return m_db != nullptr; }

    bool executeUpdate(const QString& sql, const Arguments& arguments = {});
    // The row id of the last row inserted through this connection; 0 when there is none.
    qint64 lastInsertRowId() const;
    // Hands each row to eachRow in order; false when the statement cannot run or a step fails
    // (the rows before the failure have been handed over).
    bool executeQuery(const QString& sql, const Arguments& arguments, const std::function<void(const Row&)>& eachRow);

    QString lastErrorMessage() const { return m_lastError; }

private:
    sqlite3_stmt* takeStatement(const QString& sql, const Arguments& arguments);
    void returnStatement(const QString& sql, sqlite3_stmt* statement);
    void recordError();

    QString m_path;
    sqlite3* m_db = nullptr;
    // Statements not in use, keyed by their SQL text. One in use is taken out so that a nested
    // use of the same SQL prepares its own.
    QHash<QString, sqlite3_stmt*> m_cache;
    QString m_lastError;
};
