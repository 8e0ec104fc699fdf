#pragma once
// The dump that identification expects of the cartridge, when the settings
// came from it: the checksums of the database record it chose.
#include <QString>

#include <cstdint>

struct ExpectedDump {
    bool known = false;
    QString title;
    uint32_t prgCrc = 0;
    uint32_t chrCrc = 0; // 0 without CHR ROM
};
