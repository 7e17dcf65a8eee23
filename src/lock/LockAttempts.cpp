/*
 * Keeps a count of wrong patterns per user as text in the user defaults and derives the attempts
 * left from it, so nothing is held in memory between calls.
 */
#include "lock/LockAttempts.h"

#include "platform/UserDefaults.h"
#include "store/StorageKeys.h"

#include <algorithm>

namespace {

int failures(const QString& user)
{
    const std::optional<QString> stored
        = UserDefaults::sharedInstance()->text(StorageKeys::failedPatternAttempts(user));
    // A missing or non-numeric text counts as 0, and a stored 9 is read as 5, so left() stays
    // within 0 to 5.
    return stored ? std::clamp(stored->toInt(), 0, LockAttempts::kAllowed) : 0;
}

} // namespace

int LockAttempts::left(const QString& user)
{
    return kAllowed - failures(user);
}

int LockAttempts::fail(const QString& user)
{
    // Read before the write: with 2 failures stored this returns 3 and stores 3, leaving 2.
    const int before = left(user);
    UserDefaults* defaults = UserDefaults::sharedInstance();
    defaults->setText(StorageKeys::failedPatternAttempts(user), QString::number(std::min(kAllowed, failures(user) + 1)));
    defaults->synchronize();
    return before;
}

void LockAttempts::reset(const QString& user)
{
    UserDefaults* defaults = UserDefaults::sharedInstance();
    defaults->remove(StorageKeys::failedPatternAttempts(user));
    defaults->synchronize();
}
