#include "platform/Localizer.h"

#include "platform/DeviceEnv.h"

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
    static Localizer instance;
    return &instance;
}

QString Localizer::text(const QString& key) const
{
    return m_table.value(key, key);
}

void Localizer::setLanguage(const QString& preferredLanguage)
{
    m_tableName = preferredLanguage.startsWith(QLatin1String("zh")) ? QStringLiteral("zh_CN") : QStringLiteral("en");
    m_table.clear();
    QFile file(QStringLiteral(":/i18n/%1.json").arg(m_tableName));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        m_table.insert(it.key(), it.value().toString());
}
