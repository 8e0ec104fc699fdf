#pragma once
// A cartridge held by an emulator: every CPU $4020-$FFFF and PPU $0000-$2FFF access of the dumper
// goes to the board that the emulator built from an iNES image, so that our boards and scripts can
// be checked against boards written by others. The emulator (Debian's mame) runs as a separate
// process, driven through two FIFOs by a Lua script that keeps its machine stopped between
// requests; a write lets a few microseconds of machine time pass, as boards with serial registers
// ignore writes on consecutive cycles. The console's CPU is parked in its own RAM, so only the
// dumper touches the cartridge. Nothing the emulator holds is reset by the dumper's init: as on a
// real cartridge, only power (a new emulator) clears it.
#include "sim/board.h"

#include <memory>
#include <string>

namespace sim
{

// Starts the emulator with the image at imagePath; on failure returns nullptr and says why.
std::unique_ptr<Board> makeEmulatorBoard(const std::string &imagePath, std::string &error);

} // namespace sim
