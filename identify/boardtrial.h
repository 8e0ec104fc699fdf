#pragma once
// Tells apart the cartridges that share one fingerprint by reading the
// cartridge: each candidate board's mapper script reads the PRG and CHR ROM as
// that board would hold them, and the first candidate whose reading gives its
// record's checksums is the one. Candidates with more CHR ROM come first: a
// smaller CHR read from a larger chip can match by chance, and CHR RAM proves
// nothing. A trial leaves the save memory as
// it found it: boards that write in $6000-$7FFF, where others keep battery
// RAM, come last, with that range saved first and written back if it changed.
#include "cartdb/romrecord.h"
#include "operations/logsink.h"

#include <QCoreApplication>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

class BoardTrial
{
    Q_DECLARE_TR_FUNCTIONS(BoardTrial)

  public:
    BoardTrial(uint32_t keyCrc, bool oldAdapter, const LogSink &log);

    // The candidate the cartridge confirms, or nullptr.
    const RomRecord *confirm(std::vector<const RomRecord *> candidates);

  private:
    struct Reading {
        bool read = false;
        bool deferred = false; // the script wrote in $6000-$7FFF while that was held back
        uint32_t prgCrc = 0;
        uint32_t chrCrc = 0;
    };
    using Board = std::tuple<uint32_t, uint32_t, uint32_t>; // mapper, PRG size, CHR size

    const Reading &reading(const RomRecord &candidate, bool guardSaveRange);
    Reading read(const RomRecord &candidate, bool guardSaveRange);
    Reading readKeepingSaveRange(const RomRecord &candidate);

    uint32_t keyCrc;
    bool oldAdapter;
    const LogSink &log;
    std::map<Board, Reading> readings; // each board is read once
};
