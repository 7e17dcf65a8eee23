/*
 * Keeps each text in the secure store and, beside it, a boolean note in the user defaults. setStr
 * writes the store first and the note second, and removal goes through it so that the note changes
 * too. hasStr answers from the note and reads the store only where no note exists.
 */
#include "lock/CoreArchive.h"

#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "store/StorageKeys.h"

namespace {

void noteStored(const QString& key, bool stored)
{
    UserDefaults::sharedInstance()->setBool(StorageKeys::patternStored(key), stored);
    UserDefaults::sharedInstance()->synchronize();
}

} // namespace

void CoreArchive::setStr(const std::optional<QString>& text, const QString& key)
{
    if (key.isEmpty())
        return;
    if (text)
        SecureStore::sharedInstance()->setText(key, *text);
    else
        SecureStore::sharedInstance()->remove(key);
    // An empty text counts as nothing stored, so hasStr answers false after it.
    noteStored(key, text && !text->isEmpty());
}

bool CoreArchive::hasStr(const QString& key)
{
    if (key.isEmpty())
        return false;
    UserDefaults* defaults = UserDefaults::sharedInstance();
    if (defaults->contains(StorageKeys::patternStored(key)))
        return defaults->boolValue(StorageKeys::patternStored(key));
    const std::optional<QString> text = strForKey(key);
    const bool stored = text && !text->isEmpty();
    // False is noted as well, so an empty key slot is not looked up again.
    noteStored(key, stored);
    return stored;
}

std::optional<QString> CoreArchive::strForKey(const QString& key)
{
    if (key.isEmpty())
        return std::nullopt;
    return SecureStore::sharedInstance()->text(key);
}

void CoreArchive::removeStrForKey(const QString& key)
{
    setStr(std::nullopt, key);
}
