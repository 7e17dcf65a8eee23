#pragma once
// What the client keeps of a user outlives a test in the process's stores (the user defaults, the
// secure store): a test that stores a user forgets it at its end, so the next test starts as a test
// run alone does.

#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "store/StorageKeys.h"

inline void forgetStoredUser(const QString& account)
{
    SecureStore::sharedInstance()->remove(StorageKeys::password);
    SecureStore::sharedInstance()->remove(account); // the gesture pattern
    const QString keys[] = { StorageKeys::userName, StorageKeys::passwordStored, StorageKeys::showOrNot,
        StorageKeys::tracker, StorageKeys::currentImei, StorageKeys::patternStored(account),
        StorageKeys::failedPatternAttempts(account), StorageKeys::showPattern, StorageKeys::showText };
    for (const QString& key : keys)
        UserDefaults::sharedInstance()->remove(key);
}
