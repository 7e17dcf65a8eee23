#pragma once
// The program's built-in settings. Each has a default and can be overridden by an environment
// variable or a command-line option of the same meaning (there is no configuration file).

#include <QString>
#include <QStringList>

class BuiltInSettings
{
public:
    enum Key {
        ServerBaseUrl,      // the tracking server, an address whose path ends in "/api"
        AnalyticsKey,       // the usage-analytics application key
        AnalyticsUpdateUrl, // where the analytics client asks for a newer version (none: "no update")
        MapKey,             // the map platform's access key
        MapTileUrl,         // slippy-map tiles: "{z}", "{x}", "{y}" and optionally "{type}" (standard, satellite)
        MapTilesOff,        // "1", "yes" or "true": the map draws its plain grid and fetches no tiles
        GeocodingUrl,
        RoutingUrl,
        PanoramaUrl,
        PushSocket,         // the local socket on which the running client receives push payloads
        MaxReplyBytes,      // a server reply body longer than this many bytes is a transport failure
        MaxReplyRecords,    // a reply holding more JSON objects than this is a transport failure
        MaxReplyMemory,     // bytes that parsing and mapping one reply may take (past it: transport failure)
        StoreLookupUrl,     // the application store's search address (path "/cn/search"), for the store update check
        VersionCheckUrl,    // the maker's version-check address (path "/check")
        VersionCheckAppName, // the short application name that the reporting version check sends
        PositionNmea,       // the phone's position on a desktop: an NMEA log (replayed) or a GPS receiver's device
        PositionTimeout,    // seconds a start of the phone's location waits for a fix before it is a failure
        KeyCount
    };

    static QString value(Key key);
    static void setValue(Key key, const QString& value);
    // Applies the environment, then "--option value" / "--option=value" pairs of the command line.
    // Returns the arguments it did not understand.
    static QStringList load(const QStringList& arguments);
    static QString optionName(Key key);
    static QString environmentName(Key key);
    static QString usage();
};
