#include "sim/boards/microwireeeprom.h"

#include <utility>

namespace sim
{

MicrowireEeprom::MicrowireEeprom(int addressBits, Cell cell) : addressBits(addressBits), cell(std::move(cell))
{
}

void MicrowireEeprom::reset()
{
    selected = false;
    clk = false;
    enabled = false;
    statusPending = false;
    phase = Phase::WaitStart;
    driving = false;
}

void MicrowireEeprom::setLines(bool cs, bool newClk, bool di)
{
    if (!cs) {
        if (selected && phase == Phase::Done && driving)
            statusPending = true;
        selected = false;
        driving = false;
        phase = Phase::WaitStart;
        clk = newClk;
        return;
    }
    if (!selected) {
        selected = true;
        if (statusPending)
            readyStatus();
    }
    const bool rising = newClk && !clk;
    clk = newClk;
    if (rising)
        risingEdge(di);
}

void MicrowireEeprom::risingEdge(bool di)
{
    switch (phase) {
    case Phase::WaitStart:
        if (di) {
            phase = Phase::Command;
            count = 0;
            shift = 0;
            driving = false;
            statusPending = false;
        }
        break;
    case Phase::Command:
        shift = shift << 1 | (di ? 1 : 0);
        if (++count == 2 + addressBits)
            decode();
        break;
    case Phase::WriteData:
        data = static_cast<uint8_t>(data << 1 | (di ? 1 : 0));
        if (++count == 8)
            program();
        break;
    case Phase::ReadData:
        if (count == 8) {
            address = (address + 1) & (size() - 1);
            data = cell(address);
            count = 0;
        }
        level = (data >> (7 - count)) & 1;
        ++count;
        break;
    case Phase::Done:
        break;
    }
}

void MicrowireEeprom::decode()
{
    const uint32_t opcode = shift >> addressBits;
    address = shift & (size() - 1);
    const uint32_t special = address >> (addressBits - 2);
    count = 0;
    data = 0;
    writeAll = false;
    phase = Phase::Done;
    if (opcode == 2) {
        phase = Phase::ReadData;
        data = cell(address);
        driving = true;
        level = false; // the dummy 0
    } else if (opcode == 1 || (opcode == 0 && special == 1)) {
        phase = Phase::WriteData;
        writeAll = opcode == 0;
    } else if (opcode == 3) {
        if (enabled)
            cell(address) = 0xFF;
        readyStatus();
    } else if (special == 2) {
        for (uint32_t i = 0; enabled && i < size(); ++i)
            cell(i) = 0xFF;
        readyStatus();
    } else {
        enabled = special == 3;
    }
}

void MicrowireEeprom::program()
{
    if (enabled) {
        for (uint32_t i = writeAll ? 0 : address; i < (writeAll ? size() : address + 1); ++i)
            cell(i) = data;
    }
    phase = Phase::Done;
    readyStatus();
}

void MicrowireEeprom::readyStatus()
{
    statusPending = false;
    driving = true;
    level = true;
}

} // namespace sim
