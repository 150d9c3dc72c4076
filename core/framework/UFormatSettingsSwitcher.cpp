#include "core/framework/UFormatSettingsSwitcher.h"

void TFormatSettingsSwitcher::Init()
{
    FStartFormatSettings = Rtl::FormatSettings();
    FCurrentFormatSettings = Rtl::FormatSettings();
    FChangeCounter = 0;
}

void TFormatSettingsSwitcher::ResetToStartFormatSettings()
{
    if (FChangeCounter == 0) {
        FCurrentFormatSettings = Rtl::FormatSettings();
        Rtl::FormatSettings() = FStartFormatSettings;
    }
    ++FChangeCounter;
}

void TFormatSettingsSwitcher::ResetToCurrentFormatSettings()
{
    if (FChangeCounter > 0)
        --FChangeCounter;
    if (FChangeCounter == 0)
        Rtl::FormatSettings() = FCurrentFormatSettings;
}

void TFormatSettingsSwitcher::RefreshCurrentFormatSettings()
{
    if (FChangeCounter == 0)
        FCurrentFormatSettings = Rtl::FormatSettings();
}

TFormatSettingsSwitcher& FormatSettingsSwitcher()
{
    static TFormatSettingsSwitcher* switcher = [] {
        auto* s = new TFormatSettingsSwitcher;
        s->Init();
        return s;
    }();
    return *switcher;
}

namespace {
// The start-up settings are those of library load, before any language is chosen.
const bool switcherCreatedAtLoad = (FormatSettingsSwitcher(), true);
}
