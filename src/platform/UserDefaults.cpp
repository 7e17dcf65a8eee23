#include "platform/UserDefaults.h"

#include "platform/AppPaths.h"

#include <QUrl>

// Keys are the system's own texts (spaces and dots included), so they are stored percent-encoded
// rather than letting QSettings read '/' as a group separator.
static QString storageKey(const QString& key)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(key));
}

UserDefaults::UserDefaults()
    : m_settings(std::make_unique<QSettings>(AppPaths::dataDir() + QStringLiteral("/defaults.ini"),
                                             QSettings::IniFormat))
{
}

UserDefaults* UserDefaults::sharedInstance()
{
    static UserDefaults* instance = new UserDefaults;
    return instance;
}

bool UserDefaults::boolValue(const QString& key) const
{
    const QVariant value = m_settings->value(storageKey(key));
    if (!value.isValid())
        return false;
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("yes"))
        return true;
    return text.toLongLong() != 0;
}

std::optional<QString> UserDefaults::text(const QString& key) const
{
    const QVariant value = m_settings->value(storageKey(key));
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

std::optional<QByteArray> UserDefaults::bytes(const QString& key) const
{
    const QVariant value = m_settings->value(storageKey(key));
    if (!value.isValid())
        return std::nullopt;
    return value.toByteArray();
}

void UserDefaults::setBool(const QString& key, bool value)
{
    m_settings->setValue(storageKey(key), value);
}

void UserDefaults::setText(const QString& key, const QString& value)
{
    m_settings->setValue(storageKey(key), value);
}

void UserDefaults::setBytes(const QString& key, const QByteArray& value)
{
    m_settings->setValue(storageKey(key), value);
}

void UserDefaults::remove(const QString& key)
{
    m_settings->remove(storageKey(key));
}

bool UserDefaults::contains(const QString& key) const
{
    return m_settings->contains(storageKey(key));
}

void UserDefaults::synchronize()
{
    m_settings->sync();
}
