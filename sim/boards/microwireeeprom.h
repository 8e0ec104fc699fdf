#pragma once
// A three-wire (Microwire) serial EEPROM of the 93Cx6 kind in its 8-bit organization (ORG pin
// low), as the 93C66 (512 bytes, 9 address bits). The board drives CS, CLK and DI; the chip
// answers on DO.
//   CS low deselects the chip and ends any instruction. With CS high, the first DI = 1 taken on a
//   rising CLK is the start bit; the two opcode bits and the address bits follow, MSB first, each
//   on a rising CLK:
//     10 READ: DO drives a dummy 0 after the last address bit, then on each rising CLK the next
//        data bit, MSB first; with CS kept high the address steps on byte after byte.
//     01 WRITE, then 8 data bits; 11 ERASE (the byte becomes $FF);
//     00 with the address's top two bits 11 EWEN, 00 EWDS, 10 ERAL (every byte $FF), 01 WRAL
//        (8 data bits for every byte).
//   Erasing and writing need EWEN first; the chip powers up in EWDS. A programming cycle begins
//   with the last bit clocked in and takes no time here: from then until CS falls, and again once
//   CS rises, DO drives ready (1) until the next start bit.
// DO is released otherwise; the board reads a released DO as 1.
#include <cstdint>
#include <functional>

namespace sim
{

class MicrowireEeprom
{
  public:
    // The memory cell at an address (the board keeps the bytes as its save memory).
    using Cell = std::function<uint8_t &(uint32_t)>;

    MicrowireEeprom(int addressBits, Cell cell);

    void setLines(bool cs, bool clk, bool di);
    bool dataOut() const { return !driving || level; }
    // Power-up: deselected, writes disabled.
    void reset();

  private:
    enum class Phase { WaitStart, Command, WriteData, ReadData, Done };

    void risingEdge(bool di);
    void decode();
    void program();
    void readyStatus();
    uint32_t size() const { return 1u << addressBits; }

    int addressBits;
    Cell cell;
    bool selected = false;
    bool clk = false;
    bool enabled = false;
    bool writeAll = false;
    bool statusPending = false; // a programming cycle shows ready when CS rises again
    Phase phase = Phase::WaitStart;
    int count = 0;
    uint32_t shift = 0;
    uint32_t address = 0;
    uint8_t data = 0;
    bool driving = false;
    bool level = true;
};

} // namespace sim
