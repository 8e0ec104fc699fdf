#pragma once
// Mapper 4: bank select at $8000 [CP.. .RRR] and bank data at $8001 fill R0-R7 (R0/R1 2K CHR,
// R2-R5 1K CHR, R6/R7 8K PRG); $A000 bit 0 wires VM (0) or HM (1); $A001 [RW.. ....] enables the
// PRG-RAM (R) and denies writes to it (W). $E000 always shows the last bank. The IRQ registers
// are accepted and have nothing to drive here.
// Power-on, where the real chip is undefined: R0-R7 = 0, 2, 4, 5, 6, 7, 0, 1, bank select 0, VM,
// and the PRG-RAM disabled until $A001 enables it.
// The flash version carries the wide-decoder chip: in PRG mode 1 with R7 = 1, CPU $9555 and
// $AAAA reach flash $5555 and $2AAA of any power-of-two chip, and R6 at $C000 reaches the target.
// Board variants:
//   TxSROM (mapper 118): bit 7 of each CHR bank value drives CIRAM A10 and $A000 does nothing;
//     with C = 0 R0 / R1 pick the page of the top / bottom nametables, with C = 1 R2-R5 pick the
//     page of each nametable.
//   TQROM (mapper 119): bit 6 of a CHR bank value selects the 8K CHR RAM (bits 2-0 its 1K
//     page) in place of the CHR ROM.
#include "sim/boards/boardbase.h"

#include <array>

namespace sim {

class Mmc3 : public BoardBase {
public:
    enum class Variant { Txrom, Txsrom, Tqrom };

    Mmc3(const InesImage &image, const BoardOptions &options, Variant variant = Variant::Txrom);
    Mirroring mirroring() const override;
    int ciramPage(uint16_t ppuAddress) const override;

protected:
    void resetRegisters() override;
    void writeRegister(uint16_t address, uint8_t value) override;
    uint32_t prgOffset(uint16_t address) const override;
    uint32_t chrOffset(uint16_t address) const override;
    bool ramReadable() const override { return ramControl & 0x80; }
    bool ramWritable() const override { return (ramControl & 0xC0) == 0x80; }

private:
    uint32_t chrBankOffset(int value, uint16_t address) const;

    Variant variant;
    uint8_t bankSelect = 0;
    std::array<uint8_t, 8> banks{};
    uint8_t ramControl = 0;
};

} // namespace sim
