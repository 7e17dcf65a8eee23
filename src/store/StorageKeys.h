#pragma once
// The keys under which the program keeps values in the user-defaults store and secrets in the
// secure store, declared once.

#include <QString>

namespace StorageKeys {

// User defaults
inline const QString userName = QStringLiteral("userName");
// Whether the secure store holds a password: lets the start-up choose its first screen without
// waiting for the secure store. Never the password itself.
inline const QString passwordStored = QStringLiteral("passwordStored");
// Set by a login from the login screen: no gesture lock right after it.
inline const QString showOrNot = QStringLiteral("show or not");
// The first-launch guide has been seen.
inline const QString tracker = QStringLiteral("Tracker");
inline const QString currentImei = QStringLiteral("CurrentImei");
// The id of the account whose data (settings, chosen device, push tags) the store holds.
inline const QString dataOwner = QStringLiteral("Data Owner");
// The map type button's state, shared by every map screen.
inline const QString buttonSelected = QStringLiteral("button.selected");
inline const QString backgroundImage = QStringLiteral("backgroundimage");
inline const QString isHandleNoti = QStringLiteral("isHandleNoti");
inline const QString showPattern = QStringLiteral("Show Pattern");
inline const QString showText = QStringLiteral("Show Text");
// Wrong gesture patterns a user drew since the last correct one, new pattern or login.
inline QString failedPatternAttempts(const QString& user)
{
    return QStringLiteral("Failed Pattern Attempts ") + user;
}
// Whether the secure store holds a gesture pattern under this key (the user name), known without
// waiting for the store. Never the pattern itself.
inline QString patternStored(const QString& key)
{
    return QStringLiteral("Pattern Stored ") + key;
}
// Unseen alerts of each kind.
inline const QString unseenObd = QStringLiteral("obd");
inline const QString unseenGeozone = QStringLiteral("geozone");
inline const QString unseenOther = QStringLiteral("other");
// The safety settings: "1" asks for the password before disarming, resp. the trunk or relay command.
inline const QString fortified = QStringLiteral("fortified");
inline const QString trunk = QStringLiteral("trunk");

// Secure store
inline const QString password = QStringLiteral("password");

} // namespace StorageKeys
