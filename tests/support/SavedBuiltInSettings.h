#pragma once
// The built-in settings outlive a test in the process: a test that overrides some holds one of these,
// which puts every setting back as it found it, so the next test starts as a test run alone does.

#include "net/BuiltInSettings.h"

#include <array>

class SavedBuiltInSettings
{
public:
    SavedBuiltInSettings()
    {
        for (int key = 0; key < BuiltInSettings::KeyCount; ++key)
            m_values[key] = BuiltInSettings::value(BuiltInSettings::Key(key));
    }
    ~SavedBuiltInSettings()
    {
        for (int key = 0; key < BuiltInSettings::KeyCount; ++key)
            BuiltInSettings::setValue(BuiltInSettings::Key(key), m_values[key]);
    }
    SavedBuiltInSettings(const SavedBuiltInSettings&) = delete;
    SavedBuiltInSettings& operator=(const SavedBuiltInSettings&) = delete;

private:
    std::array<QString, BuiltInSettings::KeyCount> m_values;
};
