#pragma once
// Mappers 16 and 159: Bandai FCG boards. Registers decoded by A3-A0, at $6000-$7FFF on the FCG-1/2
// chips and at $8000-$FFFF on the LZ93D50:
//   x0-x7: 1K CHR banks for $0000-$1C00.   x8 [.... PPPP]: 16K PRG at $8000; $C000 the last bank.
//   x9 [.... ..MM]: 0 = VM, 1 = HM, 2 = 1A, 3 = 1B.   xA-xC: IRQ, nothing to drive here.
//   xD (LZ93D50) [RDC. ....]: the serial EEPROM's lines: C = SCL, D = SDA, R = 1 lets go of SDA
//     so that the EEPROM can drive it. Reads of $6000-$7FFF give SDA in bit 4.
// Variants:
//   16.4: FCG-1/2 at $6000, no EEPROM.   16.5: LZ93D50 at $8000, a 24C02 when the header names
//   256 bytes of NVRAM.   159 (and 16.1): LZ93D50 with an X24C01 (128 bytes).
//   16 without a submapper answers at both places, as the software for either chip expects; an
//   iNES 1 header's battery bit stands for the 24C02.
// The EEPROM's bytes are the save memory. Power-on, where the chips are undefined: every
// register 0, EEPROM lines released.
#include "sim/boards/boardbase.h"
#include "sim/boards/serialeeprom.h"

#include <array>
#include <memory>

namespace sim
{

class Fcg : public BoardBase
{
  public:
    struct Variant {
        bool lowRegisters;  // FCG-1/2 at $6000-$7FFF
        bool highRegisters; // LZ93D50 at $8000-$FFFF
        int eepromSize;     // 0, 128 (X24C01) or 256 (24C02)
    };
    static Variant variantOf(int mapper, const InesImage &image);

    Fcg(const InesImage &image, const BoardOptions &options, Variant variant);

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t address, uint8_t value) override;
    bool readLow(uint16_t address, uint8_t &value) override;
    void writeLow(uint16_t address, uint8_t value) override;
    void remap() override;

  private:
    void writeChip(uint16_t address, uint8_t value);

    Variant variant;
    std::unique_ptr<SerialEeprom> eeprom;
    std::array<uint8_t, 8> chr{};
    uint8_t prg = 0;
};

} // namespace sim
