#include "identify/boardtrial.h"

#include "device/bus.h"
#include "operations/famicomthread.h"
#include "operations/runpreparation.h"
#include "scripting/scriptsupervisor.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace
{

constexpr uint32_t kSaveRange = 0x6000;
constexpr int kSaveRangeSize = 0x2000;

using SaveRange = std::array<uint8_t, kSaveRangeSize>;

bool readSaveRange(SaveRange &bytes)
{
    return BusOps.read_cpu && BusOps.read_cpu(kSaveRange, bytes.data(), kSaveRangeSize) == kSaveRangeSize;
}

QString kilobytes(uint32_t bytes)
{
    return QString::number(bytes / 1024) + QStringLiteral("KB");
}

} // namespace

BoardTrial::BoardTrial(uint32_t keyCrc, bool oldAdapter, const LogSink &log)
    : keyCrc(keyCrc), oldAdapter(oldAdapter), log(log)
{
}

const RomRecord *BoardTrial::confirm(std::vector<const RomRecord *> candidates)
{
    log(tr("%1 cartridges share this fingerprint; reading the cartridge to tell them apart:")
            .arg(candidates.size()));
    for (const RomRecord *candidate : candidates)
        log(tr("  %1 (mapper %2, PRG %3, CHR %4)")
                .arg(candidate->title)
                .arg(candidate->mapper)
                .arg(kilobytes(candidate->prgSize), kilobytes(candidate->chrSize)));
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const RomRecord *a, const RomRecord *b) { return a->chrSize > b->chrSize; });
    const auto matches = [](const RomRecord &candidate, const Reading &reading) {
        return reading.read && reading.prgCrc == candidate.prgCrc && reading.chrCrc == candidate.chrCrc;
    };
    // The trials' script passes that need a script child share one.
    const ScriptSupervisor scripts;
    std::vector<const RomRecord *> deferred;
    for (const RomRecord *candidate : candidates) {
        const Reading &found = reading(*candidate, true);
        if (found.deferred)
            deferred.push_back(candidate);
        else if (matches(*candidate, found))
            return candidate;
    }
    for (const RomRecord *candidate : deferred)
        if (matches(*candidate, reading(*candidate, false)))
            return candidate;
    return nullptr;
}

const BoardTrial::Reading &BoardTrial::reading(const RomRecord &candidate, bool guardSaveRange)
{
    const Board board{candidate.mapper, candidate.prgSize, candidate.chrSize};
    const auto known = readings.find(board);
    if (known != readings.end() && !(known->second.deferred && !guardSaveRange))
        return known->second;
    return readings[board] = guardSaveRange ? read(candidate, true) : readKeepingSaveRange(candidate);
}

BoardTrial::Reading BoardTrial::read(const RomRecord &candidate, bool guardSaveRange)
{
    Reading reading;
    const QString script = mapperScriptPath(int(candidate.mapper));
    if (!QFileInfo::exists(script)) {
        log(tr("There is no mapper script for mapper %1, so %2 cannot be tried.")
                .arg(candidate.mapper)
                .arg(candidate.title));
        return reading;
    }
    FamicomThread worker;
    worker.scriptPath = script;
    worker.mmcType = int(candidate.mapper);
    worker.prgSize = int(candidate.prgSize);
    worker.chrSize = int(candidate.chrSize);
    worker.keyCrc = keyCrc;
    worker.oldAdapter = oldAdapter ? 1 : 0;
    worker.saveRangeGuarded = guardSaveRange;
    reading.read = worker.readOnceForTrial(reading.prgCrc, reading.chrCrc);
    reading.deferred = guardSaveRange && worker.saveRangeTouched;
    return reading;
}

BoardTrial::Reading BoardTrial::readKeepingSaveRange(const RomRecord &candidate)
{
    SaveRange before{};
    SaveRange after{};
    const bool saved = readSaveRange(before);
    const Reading reading = read(candidate, false);
    if (saved && readSaveRange(after) && after != before) {
        BusOps.write_cpu_block(int(kSaveRange), before.data(), kSaveRangeSize);
        SaveRange check{};
        if (readSaveRange(check) && check == before)
            log(tr("Trying %1 changed $6000-$7FFF; what it held there was written back.")
                    .arg(candidate.title));
        else
            log(tr("Trying %1 changed $6000-$7FFF, and what it held there could not be written back: "
                   "the save memory may have changed.")
                    .arg(candidate.title));
    }
    return reading;
}
