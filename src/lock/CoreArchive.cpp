#include "lock/CoreArchive.h"

#include "platform/SecureStore.h"

void CoreArchive::setStr(const std::optional<QString>& text, const QString& key)
{
    if (key.isEmpty())
        return;
    if (text)
        SecureStore::sharedInstance()->setText(key, *text);
    else
        SecureStore::sharedInstance()->remove(key);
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
