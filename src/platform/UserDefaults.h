#pragma once
// The user-defaults store: small typed values kept in an INI file in the application's data folder.

#include <QByteArray>
#include <QSettings>
#include <QString>

#include <memory>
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
    void synchronize();

private:
    UserDefaults();
    std::unique_ptr<QSettings> m_settings;
};
