#pragma once
// What the live probes share: the application in the probe's own process, set up as a user who
// logged in with the demo account before (secrets in memory, data in a private folder), and the
// screen on top of home's stack.

#include "app/AppDelegate.h"
#include "net/BuiltInSettings.h"
#include "platform/AppPaths.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "store/StorageKeys.h"

#include <QCoreApplication>

inline void setUpDemoLogin(const QString& serverUrl, const QString& dataDir)
{
    QCoreApplication::setApplicationName(QStringLiteral("autowatch"));
    AppPaths::setDataDir(dataDir);
    SecureStore::setSharedInstance(std::make_unique<MemorySecureStore>());
    BuiltInSettings::setValue(BuiltInSettings::ServerBaseUrl, serverUrl);
    UserDefaults::sharedInstance()->setBool(StorageKeys::tracker, true);
    UserDefaults::sharedInstance()->setText(StorageKeys::userName, QStringLiteral("13800138000"));
    SecureStore::sharedInstance()->setText(StorageKeys::password, QStringLiteral("123456"));
}

template <typename Screen> Screen* topOf(AppDelegate& delegate)
{
    NavigationController* home = delegate.HomeNavViewController();
    return home ? qobject_cast<Screen*>(home->topViewController()) : nullptr;
}
