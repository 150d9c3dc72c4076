// Swaps the global number and date formats to those in force at program start
// and back. Texts that are stored or compared across languages (valve names,
// nominal diameters, database keys) are built between the two calls.
#pragma once

#include "base/rtl/FormatSettings.h"

#include <cstdint>

class TFormatSettingsSwitcher {
public:
    // Copies the global settings into both records; nesting depth 0.
    void Init();
    // Outermost call: remembers the global settings as current and installs
    // the start-up settings. Every call deepens the nesting by one.
    void ResetToStartFormatSettings();
    // Leaves one level; at depth 0 the current settings are installed again.
    void ResetToCurrentFormatSettings();
    // After the global settings were changed on purpose (language chosen):
    // takes them as current, unless a switch is active.
    void RefreshCurrentFormatSettings();

    const TFormatSettings& CurrentFormatSettings() const { return FCurrentFormatSettings; }
    const TFormatSettings& StartFormatSettings() const { return FStartFormatSettings; }
    int32_t ChangeCounter() const { return FChangeCounter; }

private:
    TFormatSettings FStartFormatSettings;
    TFormatSettings FCurrentFormatSettings;
    int32_t FChangeCounter = 0;
};

// The one switcher of the process, created (and initialised) on first use.
TFormatSettingsSwitcher& FormatSettingsSwitcher();

// Scope guard: start-up settings for the lifetime of the object, restored
// also when the conversions in between throw.
class TStartFormatSettingsScope {
public:
    TStartFormatSettingsScope() { FormatSettingsSwitcher().ResetToStartFormatSettings(); }
    ~TStartFormatSettingsScope() { FormatSettingsSwitcher().ResetToCurrentFormatSettings(); }
    TStartFormatSettingsScope(const TStartFormatSettingsScope&) = delete;
    TStartFormatSettingsScope& operator=(const TStartFormatSettingsScope&) = delete;
};
