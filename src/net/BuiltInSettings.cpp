/*
 * Answers each lookup from a hash of overrides first and from a constant table of defaults second.
 * load fills the hash through setValue, environment first and command line after, so the command
 * line wins. Until load has run, lookups give the defaults, apart from keys already set.
 */
#include "net/BuiltInSettings.h"

#include "platform/ProcessWide.h"

#include <QHash>
#include <QProcessEnvironment>

namespace {

// A Key is used as the index of its row, so the rows must stand in the enum's order.
struct Definition
{
    const char* option;
    const char* environment;
    const char* defaultValue;
};

// Keys have placeholder values of the vendors' forms; real ones are supplied at run time.
constexpr Definition kDefinitions[BuiltInSettings::KeyCount] = {
    {"server", "AUTOWATCH_SERVER", "http://127.0.0.1:8080/api"},
    {"analytics-key", "AUTOWATCH_ANALYTICS_KEY", "5f1d3c2b9a8e7d6c5b4a3f2e"},
    {"update-url", "AUTOWATCH_UPDATE_URL", ""},
    {"map-key", "AUTOWATCH_MAP_KEY", "a1B2c3D4e5F6g7H8i9J0k1L2m3N4o5P6"},
    {"map-tiles", "AUTOWATCH_MAP_TILES", "https://tile.openstreetmap.org/{z}/{x}/{y}.png"},
    {"map-tiles-off", "AUTOWATCH_MAP_TILES_OFF", ""},
    {"geocoding-url", "AUTOWATCH_GEOCODING_URL", ""},
    {"routing-url", "AUTOWATCH_ROUTING_URL", ""},
    {"panorama-url", "AUTOWATCH_PANORAMA_URL", ""},
    {"push-socket", "AUTOWATCH_PUSH_SOCKET", "autowatch-push"},
    // Far above the largest real reply (a trip of 20,000 points is about 2 MB).
    {"max-reply-bytes", "AUTOWATCH_MAX_REPLY_BYTES", "16777216"},
    // Ten times that trip's points.
    {"max-reply-records", "AUTOWATCH_MAX_REPLY_RECORDS", "200000"},
    // 80 MiB: a trip of 100,000 points takes about 75 MiB; with the body, a reply under the byte
    // limit stays about 100 MB.
    {"max-reply-memory", "AUTOWATCH_MAX_REPLY_MEMORY", "83886080"},
    {"store-lookup-url", "AUTOWATCH_STORE_LOOKUP_URL", ""},
    {"version-check-url", "AUTOWATCH_VERSION_CHECK_URL", ""},
    {"version-check-app", "AUTOWATCH_VERSION_CHECK_APP", "AWTC"},
    {"position-nmea", "AUTOWATCH_POSITION_NMEA", ""},
    {"position-timeout", "AUTOWATCH_POSITION_TIMEOUT", "15"},
};

QHash<int, QString>& overrides()
{
    static ProcessWide<QHash<int, QString>> values;
    return *values;
}

} // namespace

QString BuiltInSettings::value(Key key)
{
    const auto it = overrides().constFind(key);
    // An override holding an empty string still counts, so a default can be blanked. key must be
    // below KeyCount, the table's size.
    return it != overrides().constEnd() ? *it : QString::fromUtf8(kDefinitions[key].defaultValue);
}

void BuiltInSettings::setValue(Key key, const QString& value)
{
    overrides().insert(key, value);
}

QString BuiltInSettings::optionName(Key key)
{
    return QStringLiteral("--") + QString::fromLatin1(kDefinitions[key].option);
}

QString BuiltInSettings::environmentName(Key key)
{
    return QString::fromLatin1(kDefinitions[key].environment);
}

QStringList BuiltInSettings::load(const QStringList& arguments)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (int key = 0; key < KeyCount; ++key) {
        // A variable set to an empty text overrides the default; an unset one must leave it alone,
        // hence the test.
        if (environment.contains(environmentName(Key(key))))
            setValue(Key(key), environment.value(environmentName(Key(key))));
    }
    QStringList rest;
    for (int i = 0; i < arguments.size(); ++i) {
        bool matched = false;
        // Stopping at a match matters: after ++i the current argument is the value, which must not
        // be tested as an option.
        for (int key = 0; key < KeyCount && !matched; ++key) {
            const QString option = optionName(Key(key));
            // An option that ends the list has no value to take, so it goes to rest.
            if (arguments[i] == option && i + 1 < arguments.size()) {
                setValue(Key(key), arguments[++i]);
                matched = true;
            } else if (arguments[i].startsWith(option + QLatin1Char('='))) {
                // The equals sign keeps "--map-tiles-off=1" from matching "--map-tiles". For
                // "--server=abc", 8 + 1 characters are skipped, leaving "abc"; "--server=" sets an
                // empty value.
                setValue(Key(key), arguments[i].mid(option.size() + 1));
                matched = true;
            }
        }
        if (!matched)
            rest << arguments[i];
    }
    return rest;
}

QString BuiltInSettings::usage()
{
    QString text;
    for (int key = 0; key < KeyCount; ++key)
        text += QStringLiteral("  %1 VALUE (or %2)\n").arg(optionName(Key(key)), environmentName(Key(key)));
    return text;
}
