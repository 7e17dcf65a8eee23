#pragma once
// Looks up visible texts by key in the JSON tables of the resources (":/i18n/en.json",
// ":/i18n/zh_CN.json"); the table follows the first preferred language. A missing key gives the key.

#include <QHash>
#include <QString>

class Localizer
{
public:
    static Localizer* sharedInstance();

    QString text(const QString& key) const;
    // Reloads the table for a language identifier in the platform's form ("zh-Hans-CN", "en-US").
    void setLanguage(const QString& preferredLanguage);
    QString tableName() const { return m_tableName; }

private:
    void load(const QString& path);
    Localizer();
    QHash<QString, QString> m_table;
    QString m_tableName;
};

// Shorthand for the many screens that show looked-up texts.
inline QString L(const QString& key)
{
    return Localizer::sharedInstance()->text(key);
}
