#pragma once
// The description of the cartridge that the next operation works on, as the
// settings panel holds it; the defaults are the panel's at start.
#include "operations/expecteddump.h"
#include "operations/settingchoices.h"

struct CartridgeSettings {
    int mmcType = 0;
    int mirType = mirTypeChoices[0].value;
    int prgSize = prgSizeChoices[0].value;
    int chrSize = chrSizeChoices[0].value; // 0: no CHR ROM
    int ramSize = ramSizeChoices[0].value; // 0: no save RAM
    bool oldAdapter = false;
    // Set when identification filled the settings from a database record.
    ExpectedDump expected;
    // Cleared when the settings were not chosen for the cartridge in the
    // dumper, by a record or the user: a guess, or what another cartridge left.
    bool confirmed = true;
};
