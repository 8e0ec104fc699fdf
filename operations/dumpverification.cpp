#include "operations/dumpverification.h"

#include "operations/crc32.h"
#include "operations/stuckdataline.h"

#include <algorithm>
#include <utility>

namespace
{

QString hex(uint32_t value)
{
    return QString::number(value, 16);
}

} // namespace

DumpVerification::DumpVerification(ScriptPass &pass, const DumpCatalogue *catalogue,
                                   const ExpectedDump &expected, LogSink log)
    : pass_(pass), catalogue_(catalogue), expected_(expected), log_(std::move(log))
{
}

void DumpVerification::learnAs(int mapper, int mirType)
{
    mapper_ = mapper;
    mirType_ = mirType;
}

// A known cartridge is read once; anything else must read the same twice.
bool DumpVerification::verify(const ReadAgain &readAgain)
{
    checks_ = BankChecks::uniform(pass_.prgSize, pass_.chrSize, BankChecks::Unchecked);
    if (pass_.operation == DumpRom) {
        if (!cartridgeDataSeen())
            return false;
        const Known known = checkKnownDump();
        if (known != Known::Unknown)
            return known == Known::Verified;
    }
    return readUntilAgreed(readAgain);
}

bool DumpVerification::fail(const QString &reason) const
{
    log_(reason);
    return false;
}

// A ROM of one repeated byte is an empty slot, a dead contact or a device
// that answers with nothing.
bool DumpVerification::cartridgeDataSeen() const
{
    for (const BufferRegion &region : regions()) {
        const uint8_t *begin = pass_.buffer.data() + region.offset;
        const uint8_t *end = begin + region.length;
        if (region.length > 0 && std::all_of(begin, end, [begin](uint8_t byte) { return byte == *begin; }))
            return fail(tr("No cartridge data was seen: the %1 reads as 0x%2 everywhere.")
                            .arg(region.name)
                            .arg(*begin, 2, 16, QLatin1Char('0')));
    }
    return true;
}

// Only reads that agree vouch for an unknown dump, and a stuck line agrees
// with itself.
bool DumpVerification::noStuckDataLine() const
{
    for (const BufferRegion &region : regions()) {
        const StuckLine stuck = stuckDataLine(pass_.buffer.data() + region.offset, region.length);
        if (stuck.line >= 0)
            return fail(
                tr("Data line D%1 reads %2 in every byte of the %3: the cartridge or the dumper has a "
                   "dirty or broken contact. Clean the cartridge's contacts and try again.")
                    .arg(stuck.line)
                    .arg(stuck.level)
                    .arg(region.name));
    }
    return true;
}

QString DumpVerification::knownTitle(uint32_t prgCrc, uint32_t chrCrc) const
{
    if (expected_.known && expected_.prgCrc == prgCrc && expected_.chrCrc == chrCrc)
        return expected_.title;
    return catalogue_ ? catalogue_->knownDump(prgCrc, chrCrc) : QString();
}

DumpVerification::Known DumpVerification::checkKnownDump()
{
    const uint8_t *prgBytes = pass_.buffer.data() + pass_.prgOffset;
    const uint32_t prg = crc32(prgBytes, size_t(pass_.prgSize));
    const uint32_t chr = crc32(prgBytes + pass_.prgSize, size_t(pass_.chrSize));
    if (pass_.chrHasHoles)
        return Known::Unknown;
    const QString title = knownTitle(prg, chr);
    if (!title.isEmpty()) {
        log_(tr("Verified: %1 matches a known dump.").arg(title));
        checks_ = BankChecks::uniform(pass_.prgSize, pass_.chrSize, BankChecks::KnownDump);
        learn(title);
        return Known::Verified;
    }
    if (!expected_.known)
        return Known::Unknown;
    fail(tr("The dump does not match the identified cartridge %1: it reads PRG CRC 0x%2 and CHR CRC 0x%3, "
            "the cartridge has 0x%4 and 0x%5.")
             .arg(expected_.title, hex(prg), hex(chr), hex(expected_.prgCrc), hex(expected_.chrCrc)));
    return Known::Contradicted;
}

std::vector<BufferRegion> DumpVerification::regions() const
{
    if (pass_.operation != DumpRom)
        return {{tr("save memory"), 0, pass_.saveSize}};
    std::vector<BufferRegion> parts{{QStringLiteral("PRG"), pass_.prgOffset, pass_.prgSize}};
    if (pass_.chrSize > 0)
        parts.push_back({QStringLiteral("CHR"), pass_.prgOffset + pass_.prgSize, pass_.chrSize});
    return parts;
}

bool DumpVerification::readUntilAgreed(const ReadAgain &readAgain)
{
    ReadAgreement agreement(regions());
    agreement.add(pass_.buffer);
    while (!agreement.complete() && agreement.reads() < kMaxReads) {
        log_(tr("Reading again to compare..."));
        if (!readAgain())
            return false;
        agreement.add(pass_.buffer);
    }
    checks_ = BankChecks::fromAgreement(agreement.agreedBlocks(), pass_.prgSize, pass_.chrSize);
    if (!agreement.complete())
        return fail(tr("The reads never agreed at %1. Clean the cartridge's contacts and try again.")
                        .arg(agreement.disagreements()));
    pass_.buffer = agreement.agreed();
    if (pass_.operation == DumpRom && checkKnownDump() == Known::Verified)
        return true;
    if (!noStuckDataLine()) {
        checks_ = BankChecks::uniform(pass_.prgSize, pass_.chrSize, BankChecks::Unchecked);
        return false;
    }
    if (pass_.operation == ReadSave) {
        log_(tr("Verified: two reads of the save memory agree."));
        return true;
    }
    log_(tr("Verified: two reads agree. The dump is unknown to the database."));
    learn(QString());
    return true;
}

// Settings the user chose, not a guess, are worth keeping for the next Info.
void DumpVerification::learn(const QString &title)
{
    if (!catalogue_ || expected_.guessed || pass_.keyCrc == 0)
        return;
    const uint8_t *prg = pass_.buffer.data() + pass_.prgOffset;
    catalogue_->learnVerifiedDump({pass_.keyCrc, mapper_, pass_.prgSize, pass_.chrSize, mirType_,
                                   pass_.ramSize, crc32(prg, size_t(pass_.prgSize)),
                                   crc32(prg + pass_.prgSize, size_t(pass_.chrSize)), title});
}
