/*
 * Checks how a language leads to a translation table and how L() reads from it, using the JSON
 * tables compiled in as resources as the reference. The language lives in process-wide singletons,
 * so tests that depend on it set it first and don't rely on what an earlier one left.
 */
#include "platform/Localizer.h"

#include "platform/DeviceEnv.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

TEST(Localizer, TablesAreBuiltIn)
{
    for (const char* name : { ":/i18n/en.json", ":/i18n/zh_CN.json" }) {
        QFile file(QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        QJsonParseError error;
        QJsonDocument::fromJson(file.readAll(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << name;
    }
}

TEST(Localizer, FirstPreferredLanguageChoosesTheTable)
{
    // Setting the device's languages is enough to switch the table, and the first entry decides
    // although English is also listed.
    DeviceEnv::sharedInstance()->setPreferredLanguages({ QStringLiteral("zh-Hans-CN"), QStringLiteral("en-US") });
    EXPECT_EQ(Localizer::sharedInstance()->tableName(), QStringLiteral("zh_CN"));

    // Simplified and traditional Chinese share one table; a language without a table, such as
    // French, gets the English one.
    const std::pair<const char*, const char*> cases[]
        = { { "en-US", "en" }, { "zh-Hans-CN", "zh_CN" }, { "zh-Hant-TW", "zh_CN" }, { "fr-FR", "en" }, { "", "en" } };
    for (const auto& [language, table] : cases) {
        Localizer::sharedInstance()->setLanguage(QString::fromLatin1(language));
        EXPECT_EQ(Localizer::sharedInstance()->tableName(), QString::fromLatin1(table)) << language;
    }
}

TEST(Localizer, LooksUpTheTableAndGivesAMissingKeyBack)
{
    for (const char* language : { "en-US", "zh-Hans-CN" }) {
        Localizer::sharedInstance()->setLanguage(QString::fromLatin1(language));
        // Reads the same table directly, so every key is compared with its source and new entries
        // are covered without changing the test.
        QFile file(QStringLiteral(":/i18n/%1.json").arg(Localizer::sharedInstance()->tableName()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
        for (auto it = table.begin(); it != table.end(); ++it)
            EXPECT_EQ(L(it.key()), it.value().toString()) << language << " " << it.key().toStdString();
        EXPECT_EQ(L(QStringLiteral("no such key, surely")), QStringLiteral("no such key, surely"));
        EXPECT_EQ(L(QString()), QString());
    }
}
