#pragma once
// The user-defaults store: small typed values kept in an INI file in the application's data folder.
// Values are read and written in memory; the file is written on a worker thread, coalesced, so
// the main thread never waits for the disk. The last values are written before the application
// exits, and each write replaces the file whole, so a writer that dies leaves the previous file.

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QVariant>

#include <optional>

class UserDefaults
{
public:
    static UserDefaults* sharedInstance();

    bool boolValue(const QString& key) const;
    std::optional<QString> text(const QString& key) const;
    std::optional<QByteArray> bytes(const QString& key) const;

    void setBool(const QString& key, bool value);
    void setText(const QString& key, const QString& value);
    void setBytes(const QString& key, const QByteArray& value);
    void remove(const QString& key);
    bool contains(const QString& key) const;
    // Asks for the values to reach the file soon; returns at once.
    void synchronize();
    // Writes what is pending now and returns once it is on disk (exit, tests).
    void flush();

private:
    UserDefaults();
    std::optional<QVariant> value(const QString& key) const;
    void set(const QString& key, const QVariant& value);
    void scheduleWrite();
    void writePending();

    const QString m_path;
    // Changed on the main thread only; the writer copies it under m_stateMutex.
    QMap<QString, QVariant> m_values;
    QMutex m_stateMutex;
    quint64 m_version = 0;
    quint64 m_writtenVersion = 0;
    bool m_writeQueued = false;
    // One write at a time, so an older snapshot never lands after a newer one.
    QMutex m_writeMutex;
};
