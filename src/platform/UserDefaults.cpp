/*
 * Answers reads from a map filled once from the INI file, and saves changes behind the caller's
 * back on the global thread pool. A change raises m_version and queues a writer unless one is
 * already waiting. The writer copies the map under m_stateMutex and releases that lock before
 * touching the file, so setters do not wait for the disk. Differing m_version and m_writtenVersion
 * mean there is something to write.
 */
#include "platform/UserDefaults.h"

#include "platform/AppPaths.h"
#include "platform/ProcessWide.h"

#include <QCoreApplication>
#include <QSettings>
#include <QThreadPool>
#include <QUrl>

// Keys are the system's own texts (spaces and dots included), so they are stored percent-encoded
// rather than letting QSettings read '/' as a group separator.
static QString storageKey(const QString& key)
{
    // The result is plain ASCII: "a b/c" becomes "a%20b%2Fc".
    return QString::fromLatin1(QUrl::toPercentEncoding(key));
}

UserDefaults::UserDefaults()
    : m_path(AppPaths::dataDir() + QStringLiteral("/defaults.ini"))
{
    const QSettings file(m_path, QSettings::IniFormat);
    // Keys in the file are already encoded, so they go into the map as they are.
    for (const QString& key : file.allKeys())
        m_values.insert(key, file.value(key));
    // Runs while the application object is destroyed: nothing set before a normal exit is lost.
    static const bool flushesAtExit = (qAddPostRoutine([] { sharedInstance()->flush(); }), true);
    Q_UNUSED(flushesAtExit)
}

UserDefaults* UserDefaults::sharedInstance()
{
    static ProcessWide<UserDefaults> instance([] { return new UserDefaults; });
    return instance.get();
}

std::optional<QVariant> UserDefaults::value(const QString& key) const
{
    // Read without the lock because changes come from this same main thread and the writer only
    // copies the map; a call from another thread could race with a setter.
    const auto it = m_values.constFind(storageKey(key));
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

bool UserDefaults::boolValue(const QString& key) const
{
    const std::optional<QVariant> stored = value(key);
    if (!stored)
        return false;
    // A bool set in this run and one read back from the file as text both give "true" here. Other
    // text counts as a number: "2" is true, while "0" and "on" are false.
    const QString text = stored->toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("yes"))
        return true;
    return text.toLongLong() != 0;
}

std::optional<QString> UserDefaults::text(const QString& key) const
{
    const std::optional<QVariant> stored = value(key);
    return stored ? std::optional(stored->toString()) : std::nullopt;
}

std::optional<QByteArray> UserDefaults::bytes(const QString& key) const
{
    const std::optional<QVariant> stored = value(key);
    return stored ? std::optional(stored->toByteArray()) : std::nullopt;
}

void UserDefaults::setBool(const QString& key, bool value)
{
    set(key, value);
}

void UserDefaults::setText(const QString& key, const QString& value)
{
    set(key, value);
}

void UserDefaults::setBytes(const QString& key, const QByteArray& value)
{
    set(key, value);
}

void UserDefaults::set(const QString& key, const QVariant& value)
{
    {
        QMutexLocker lock(&m_stateMutex);
        m_values.insert(storageKey(key), value);
        ++m_version;
    }
    scheduleWrite();
}

void UserDefaults::remove(const QString& key)
{
    {
        QMutexLocker lock(&m_stateMutex);
        if (m_values.remove(storageKey(key)) == 0)
            return;
        ++m_version;
    }
    scheduleWrite();
}

bool UserDefaults::contains(const QString& key) const
{
    return m_values.contains(storageKey(key));
}

void UserDefaults::synchronize()
{
    scheduleWrite();
}

void UserDefaults::flush()
{
    // Writes on the calling thread, after waiting for a write in progress. A writer still queued
    // then finds the versions equal and does nothing.
    writePending();
}

void UserDefaults::scheduleWrite()
{
    {
        QMutexLocker lock(&m_stateMutex);
        if (m_writeQueued || m_version == m_writtenVersion)
            return;
        m_writeQueued = true;
    }
    QThreadPool::globalInstance()->start([this] { writePending(); });
}

void UserDefaults::writePending()
{
    QMutexLocker writing(&m_writeMutex);
    QMap<QString, QVariant> snapshot;
    quint64 version = 0;
    {
        QMutexLocker lock(&m_stateMutex);
        // Cleared before the copy so that a change made during the write can queue another writer.
        // If version 5 is being written when a setter makes it 6, m_writtenVersion ends at 5 and
        // the next writer saves 6.
        m_writeQueued = false;
        if (m_version == m_writtenVersion)
            return;
        snapshot = m_values;
        version = m_version;
    }
    // The settings hold the phone number and the user's picture: the rewrite keeps the file's
    // owner-only permissions.
    AppPaths::makePrivateFile(m_path);
    QSettings file(m_path, QSettings::IniFormat);
    // Drops the keys already in the file; otherwise removed ones would survive the rewrite.
    file.clear();
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it)
        file.setValue(it.key(), it.value());
    file.sync();
    QMutexLocker lock(&m_stateMutex);
    m_writtenVersion = version;
}
