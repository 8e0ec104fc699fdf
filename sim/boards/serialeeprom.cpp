#include "sim/boards/serialeeprom.h"

#include <utility>

namespace sim
{

namespace
{

constexpr uint8_t deviceMask = 0xF0;
constexpr uint8_t deviceCode = 0xA0; // 24C02 device byte 1010xxxR
constexpr int dataClocks = 8;

} // namespace

SerialEeprom::SerialEeprom(Kind kind, Cell cell) : kind(kind), cell(std::move(cell)) {}

void SerialEeprom::reset()
{
    scl = true;
    hostSda = true;
    chipSda = true;
    phase = Phase::Idle;
    clocks = 0;
    sending = false;
    acknowledge = false;
    pageFilled = 0;
}

// A falling clock takes effect before a data change in the same write and a rising clock after
// it, so that data set up while the clock is low is never taken for a START or STOP.
void SerialEeprom::setLines(bool newScl, bool sdaOut)
{
    if (scl && !newScl) {
        scl = false;
        fallingEdge();
    }
    const bool before = sda();
    hostSda = sdaOut;
    if (scl && sda() != before)
        sda() ? stop() : start();
    if (!scl && newScl) {
        scl = true;
        risingEdge(sda());
    }
}

void SerialEeprom::start()
{
    phase = Phase::Command;
    clocks = 0;
    shift = 0;
    sending = false;
    acknowledge = false;
    chipSda = true;
    pageFilled = 0; // a write not ended by a STOP is dropped
}

void SerialEeprom::stop()
{
    if (phase == Phase::WriteData) {
        const uint32_t base = address & ~pageMask();
        for (uint32_t i = 0; i <= pageMask(); ++i)
            if (pageFilled & (1u << i))
                cell(base | i) = page[i];
    }
    pageFilled = 0;
    phase = Phase::Idle;
    sending = false;
    chipSda = true;
}

void SerialEeprom::risingEdge(bool level)
{
    if (phase == Phase::Idle || phase == Phase::Ignore)
        return;
    if (clocks == dataClocks) {
        hostAcknowledged = !level;
        ++clocks;
        return;
    }
    ++clocks;
    if (sending)
        return;
    shift = static_cast<uint8_t>((shift << 1) | (level ? 1 : 0));
    if (clocks == dataClocks)
        byteReceived();
}

// The chip moves SDA only while the clock is low: the acknowledge after a byte it took, the
// next bit of a byte it sends, and the release after the acknowledge clock.
void SerialEeprom::fallingEdge()
{
    if (phase == Phase::Idle || phase == Phase::Ignore)
        return;
    if (clocks == dataClocks) {
        chipSda = sending || !acknowledge;
        return;
    }
    if (clocks > dataClocks) {
        clocks = 0;
        chipSda = true;
        const bool goOn = sending ? hostAcknowledged : acknowledge;
        sending = false;
        acknowledge = false;
        if (phase == Phase::ReadData && goOn)
            sendNextByte();
        else if (phase == Phase::ReadData)
            phase = Phase::Ignore; // the host ended the read; a STOP comes next
        return;
    }
    if (sending) {
        shift = static_cast<uint8_t>(shift << 1);
        chipSda = shift & 0x80;
    }
}

void SerialEeprom::sendNextByte()
{
    shift = cell(address);
    address = (address + 1) % size();
    sending = true;
    chipSda = shift & 0x80;
}

void SerialEeprom::byteReceived()
{
    acknowledge = true;
    switch (phase) {
    case Phase::Command: {
        const bool read = shift & 1;
        if (kind == Kind::C24C02 && (shift & deviceMask) != deviceCode) {
            acknowledge = false;
            phase = Phase::Ignore;
            return;
        }
        if (kind == Kind::X24C01)
            address = shift >> 1;
        phase = read ? Phase::ReadData : kind == Kind::C24C02 ? Phase::Address : Phase::WriteData;
        return;
    }
    case Phase::Address:
        address = shift % size();
        phase = Phase::WriteData;
        return;
    case Phase::WriteData: {
        const uint32_t at = address & pageMask();
        page[at] = shift;
        pageFilled = static_cast<uint8_t>(pageFilled | (1u << at));
        address = (address & ~pageMask()) | ((address + 1) & pageMask());
        return;
    }
    default:
        return;
    }
}

} // namespace sim
