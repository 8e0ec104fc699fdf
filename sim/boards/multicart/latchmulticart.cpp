#include "sim/boards/multicart/latchmulticart.h"

#include <map>

namespace sim
{

namespace
{

using Latches = uint16_t[2];
using Layout = LatchMulticart::Layout;

Mirroring hmIf(bool set)
{
    return set ? Mirroring::Horizontal : Mirroring::Vertical;
}

// NROM-128 shows one 16K bank twice, NROM-256 the even/odd pair of a 32K bank.
Layout nrom(int bank16, bool nrom128, int chr, std::optional<Mirroring> mirroring)
{
    return nrom128 ? Layout{bank16, bank16, chr, mirroring} : Layout{bank16 & ~1, bank16 | 1, chr, mirroring};
}

void keepAddress(uint16_t address, uint8_t, Latches &latches)
{
    latches[0] = address;
}

void store57(uint16_t address, uint8_t value, Latches &latches)
{
    latches[(address & 0x0800) ? 1 : 0] = value;
}

Layout layout57(const Latches &l)
{
    const int high = (l[0] >> 6 & 1) << 3 | (l[1] >> 2 & 1) << 2;
    const int chr = high | ((l[0] & 0x80) ? l[1] & 3 : l[0] & 3);
    return nrom(l[1] >> 5, !(l[1] & 0x10), chr, hmIf(l[1] & 0x08));
}

Layout layout58(const Latches &l)
{
    return nrom(l[0] & 7, l[0] & 0x40, l[0] >> 3 & 7, hmIf(l[0] & 0x80));
}

void store59(uint16_t address, uint8_t, Latches &latches)
{
    if (!(latches[0] & 0x200))
        latches[0] = address;
}

Layout layout59(const Latches &l)
{
    return nrom(l[0] >> 4 & 7, l[0] & 0x80, l[0] & 7, hmIf(l[0] & 0x08));
}

Layout layout200(const Latches &l)
{
    return nrom(l[0] & 0x0F, true, l[0] & 0x0F, hmIf(l[0] & 0x08));
}

Layout layout201(const Latches &l)
{
    return nrom((l[0] & 0xFF) << 1, false, l[0] & 0xFF, std::nullopt);
}

Layout layout202(const Latches &l)
{
    const int bank = l[0] >> 1 & 7;
    return nrom(bank, (l[0] & 0x09) != 0x09, bank, hmIf(l[0] & 1));
}

Layout layout212(const Latches &l)
{
    return nrom(l[0] & 7, !(l[0] & 0x4000), l[0] & 7, hmIf(l[0] & 0x08));
}

void store221(uint16_t address, uint8_t, Latches &latches)
{
    latches[address >= 0xC000 ? 1 : 0] = address;
}

Layout layout221(const Latches &l)
{
    const int block = ((l[0] >> 9 & 1) << 3 | (l[0] >> 2 & 7)) << 3;
    const int inner = l[1] & 7;
    const Mirroring mirroring = hmIf(l[0] & 1);
    if (!(l[0] & 0x02))
        return nrom(block | inner, true, 0, mirroring);
    if (!(l[0] & 0x100))
        return nrom(block | inner, false, 0, mirroring);
    return {block | inner, block | 7, 0, mirroring};
}

Layout layout225(const Latches &l)
{
    const int high = l[0] >> 14 & 1;
    const int prg = high << 6 | (l[0] >> 6 & 0x3F);
    return nrom(prg, l[0] & 0x1000, high << 6 | (l[0] & 0x3F), hmIf(l[0] & 0x2000));
}

void store62(uint16_t address, uint8_t value, Latches &latches)
{
    latches[0] = address;
    latches[1] = value;
}

Layout layout62(const Latches &l)
{
    const int prg = (l[0] >> 8 & 0x3F) | (l[0] >> 6 & 1) << 6;
    return nrom(prg, l[0] & 0x20, (l[0] & 0x1F) << 2 | (l[1] & 3), hmIf(l[0] & 0x80));
}

// The address bits stay once the lock (A13) is set; the data keeps picking the inner bank.
void store265(uint16_t address, uint8_t value, Latches &latches)
{
    if (!(latches[0] & 0x2000))
        latches[0] = address;
    latches[1] = value;
}

Layout layout265(const Latches &l)
{
    const int outer = ((l[0] >> 5 & 3) | (l[0] >> 8 & 3) << 2) << 3;
    const int inner = outer | (l[1] & 7);
    const Mirroring mirroring = hmIf(l[0] & 0x02);
    if (!(l[0] & 0x80))
        return {inner, outer | 7, 0, mirroring};
    return nrom(inner, !(l[0] & 0x01), 0, mirroring);
}

// Action 52's chips 0, 1 and 3 follow each other in the image; chip 2 is not fitted.
Layout layout228(const Latches &l)
{
    const int chip = l[0] >> 11 & 3;
    const int bank = (chip == 3 ? 2 : chip) << 5 | (l[0] >> 6 & 0x1F);
    return nrom(bank, l[0] & 0x20, (l[0] & 0x0F) << 2 | (l[1] & 3), hmIf(l[0] & 0x2000));
}

void keepData(uint16_t, uint8_t value, Latches &latches)
{
    latches[0] = value;
}

Layout layout203(const Latches &l)
{
    return nrom(l[0] >> 2, true, l[0] & 3, std::nullopt);
}

Layout layout204(const Latches &l)
{
    const int bank = l[0] & 0x0F;
    return nrom(bank, !(l[0] & 0x20), bank, hmIf(l[0] & 0x10));
}

// Chip select bit 0 picks the sockets that no known cartridge fills; bit 1 the second 1 MiB chip.
Layout layout235(const Latches &l)
{
    const int bank32 = (l[0] >> 9 & 1) << 5 | (l[0] & 0x1F);
    const int bank16 = bank32 << 1 | (l[0] >> 12 & 1);
    const Mirroring mirroring = (l[0] & 0x0400)   ? Mirroring::OneScreenA
                                : (l[0] & 0x2000) ? Mirroring::Vertical
                                                  : Mirroring::Horizontal;
    return nrom(bank16, !(l[0] & 0x0800), 0, mirroring);
}

void storeByA0(uint16_t address, uint8_t value, Latches &latches)
{
    latches[address & 1] = value;
}

Layout layout226(const Latches &l)
{
    const int prg = (l[0] & 0x1F) | (l[0] & 0x80) >> 2 | (l[1] & 1) << 6;
    return nrom(prg, l[0] & 0x20, 0, l[0] & 0x40 ? Mirroring::Vertical : Mirroring::Horizontal);
}

void storeByA14(uint16_t address, uint8_t, Latches &latches)
{
    latches[(address & 0x4000) ? 1 : 0] = address;
}

// The Realtec 8155 family: the upper latch's mode over a 16K bank, 7 at $C000 in UNROM mode (and in
// the solder pad mode, whose pad read is not modelled).
Layout realtec(int bank16, int unromFixed, const Latches &l, int chr)
{
    const Mirroring mirroring = hmIf(l[0] & 0x20);
    switch (l[1] >> 4 & 3) {
    case 2:
        return nrom(bank16, false, chr, mirroring);
    case 3:
        return nrom(bank16, true, chr, mirroring);
    default:
        return {bank16, unromFixed, chr, mirroring};
    }
}

Layout layout236Rom(const Latches &l)
{
    return realtec(l[1] & 0x0F, (l[1] & 0x08) | 7, l, l[0] & 0x0F);
}

Layout layout236Ram(const Latches &l)
{
    const int outer = (l[0] & 7) << 3;
    return realtec(outer | (l[1] & 7), outer | 7, l, 0);
}

Layout layout214(const Latches &l)
{
    const int bank = l[0] >> 2 & 7;
    return nrom(bank, true, bank, std::nullopt);
}

Layout layout229(const Latches &l)
{
    const int bank = l[0] & 0x1F;
    const Mirroring mirroring = hmIf(l[0] & 0x20);
    return bank == 0 ? Layout{0, 1, 0, mirroring} : Layout{bank, bank, bank, mirroring};
}

const std::map<int, LatchMulticart::Wiring> &wirings()
{
    static const std::map<int, LatchMulticart::Wiring> table{
        {57, {store57, layout57}},
        {58, {keepAddress, layout58}},
        {59, {store59, layout59, 0x200}},
        {200, {keepAddress, layout200}},
        {201, {keepAddress, layout201}},
        {202, {keepAddress, layout202}},
        {212, {keepAddress, layout212}},
        {213, {keepAddress, layout58}},
        {221, {store221, layout221}},
        {225, {keepAddress, layout225}},
        {229, {keepAddress, layout229}},
        {226, {storeByA0, layout226}},
        {236, {storeByA14, layout236Rom}},
        {62, {store62, layout62}},
        {265, {store265, layout265, 0x2000}},
        {228, {store62, layout228}},
        {203, {keepData, layout203}},
        {235, {keepAddress, layout235}},
        {204, {keepAddress, layout204}},
        {214, {keepAddress, layout214}},
    };
    return table;
}

// Mapper 236 with CHR RAM takes its outer PRG bits where the CHR bank would be.
LatchMulticart::Wiring wiringFor(int mapper, const InesImage &image)
{
    if (mapper == 236 && image.chr.empty())
        return {storeByA14, layout236Ram};
    return wirings().at(mapper);
}

} // namespace

LatchMulticart::LatchMulticart(const InesImage &image, const BoardOptions &options, int mapper)
    : BoardBase(image, options, {}), wiring(wiringFor(mapper, image))
{
}

void LatchMulticart::resetRegisters()
{
    // A locked latch stays as it is until the console's reset.
    if (fromDeviceInit() && (latches[0] & wiring.lockMask))
        return;
    latches[0] = 0;
    latches[1] = 0;
}

void LatchMulticart::writeRegister(uint16_t address, uint8_t value)
{
    wiring.store(address, value, latches);
}

void LatchMulticart::remap()
{
    const Layout layout = wiring.layout(latches);
    mapPrg(0x8000, 0x4000, layout.prgLow);
    mapPrg(0xC000, 0x4000, layout.prgHigh);
    mapChr(0x0000, 0x2000, layout.chr);
    if (layout.mirroring)
        setMirroring(*layout.mirroring);
}

} // namespace sim
