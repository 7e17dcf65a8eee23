#pragma once
// The gesture-pattern store: one text per key in the secure credential store (the pattern lives
// under the stored user name). Never in a file or the user defaults.

#include <QString>

#include <optional>

class CoreArchive
{
public:
    // Stores text under key, replacing what was there; no text removes the key's item.
    static void setStr(const std::optional<QString>& text, const QString& key);
    // None for an empty key or when nothing is stored.
    static std::optional<QString> strForKey(const QString& key);
    // Whether a non-empty text is stored under key, known from a note in the user defaults without
    // waiting for the secure store (which only data from before the note was kept is asked, once).
    static bool hasStr(const QString& key);
    static void removeStrForKey(const QString& key);
};
