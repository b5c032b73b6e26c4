#pragma once

#include <cstdint>

// The settings that the program works by; the defaults are those used when config.ini is
// missing.
struct ProgramSettings {
    bool AutoSave = true;
    bool TabInTable = true;
    bool NavigationKeys = true;
    int32_t BackgroundColor = 16382457;
};
