#pragma once
// A two-wire serial EEPROM as Bandai's boards carry it: the board drives the clock (SCL) and,
// unless it lets go of it, the data line (SDA); the chip pulls SDA low to answer. Lines are
// open-drain, so SDA reads low when either side drives it low.
//   START: SDA falls while SCL is high; STOP: SDA rises while SCL is high. Bits move MSB first,
//   taken on the rising SCL edge; the chip changes its output while SCL is low. After each byte
//   the receiver pulls SDA low for a ninth clock (acknowledge).
//   24C02 (256 bytes): device byte 1010xxxR, then for a write the word address and up to 8 data
//     bytes (the page: the low 3 address bits wrap); for a read (R = 1) bytes from the current
//     address, stepping on while the host acknowledges. A random read is a write of the address
//     followed by a repeated START and a read.
//   X24C01 (128 bytes): no device byte; the first byte is the word address (bits 7-1) and R/W
//     (bit 0). Pages of 4 bytes.
// Written bytes reach the memory at the STOP that ends the write, as the chip's write cycle
// begins there; the cycle itself takes no time here.
#include <cstdint>
#include <functional>

namespace sim
{

class SerialEeprom
{
  public:
    enum class Kind { X24C01, C24C02 };
    // The memory cell at an address (the board keeps the bytes as its save memory).
    using Cell = std::function<uint8_t &(uint32_t)>;

    SerialEeprom(Kind kind, Cell cell);

    static uint32_t sizeOf(Kind kind) { return kind == Kind::X24C01 ? 128 : 256; }
    // New line levels from the board; sdaOut is what the board drives (true: released).
    void setLines(bool scl, bool sdaOut);
    // The level of SDA: low when the board or the chip pulls it low.
    bool sda() const { return hostSda && chipSda; }
    // Power-up: idle, lines released, nothing pending.
    void reset();

  private:
    enum class Phase { Idle, Command, Address, WriteData, ReadData, Ignore };

    void start();
    void stop();
    void risingEdge(bool level);
    void fallingEdge();
    void byteReceived();
    void sendNextByte();
    uint32_t size() const { return sizeOf(kind); }
    uint32_t pageMask() const { return kind == Kind::X24C01 ? 3 : 7; }

    Kind kind;
    Cell cell;
    bool scl = true;
    bool hostSda = true;
    bool chipSda = true;
    Phase phase = Phase::Idle;
    int clocks = 0;           // rising SCL edges in this byte's frame: 8 data bits, then the acknowledge
    uint8_t shift = 0;        // the byte coming in or going out
    bool sending = false;     // this byte goes from the chip to the host
    bool acknowledge = false; // the chip pulls SDA low for the ninth clock of the byte received
    bool hostAcknowledged = false;
    uint32_t address = 0;
    uint8_t page[8] = {};
    uint8_t pageFilled = 0; // which bytes of the page a STOP stores, one bit each
};

} // namespace sim
