#include "platform/Localizer.h"

#include "platform/DeviceEnv.h"
#include "platform/ProcessWide.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

Localizer::Localizer()
{
    const QStringList languages = DeviceEnv::sharedInstance()->preferredLanguages();
    setLanguage(languages.isEmpty() ? QStringLiteral("en") : languages.first());
}

Localizer* Localizer::sharedInstance()
{
    static ProcessWide<Localizer> instance([] { return new Localizer; });
    return instance.get();
}

QString Localizer::text(const QString& key) const
{
    return m_table.value(key, key);
}

void Localizer::setLanguage(const QString& preferredLanguage)
{
    m_tableName = preferredLanguage.startsWith(QLatin1String("zh")) ? QStringLiteral("zh_CN") : QStringLiteral("en");
    m_table.clear();
    // Each subsystem keeps its texts in a table of its own, "<language>.json" or
    // "<language>.<subsystem>.json"; together they form the language's table.
    // Matched by hand: name filters would compile wildcard expressions, a cost the first frame pays.
    const QDir folder(QStringLiteral(":/i18n"));
    for (const QString& table : folder.entryList(QDir::Files, QDir::Name)) {
        if (table == m_tableName + QStringLiteral(".json")
            || (table.startsWith(m_tableName + QLatin1Char('.')) && table.endsWith(QLatin1String(".json"))))
            load(folder.filePath(table));
    }
}

void Localizer::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        m_table.insert(it.key(), it.value().toString());
}
