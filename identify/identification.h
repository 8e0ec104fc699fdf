#pragma once
// The Info operation: reads the cartridge's fingerprint through the device,
// reports what the tables know of it and fills the settings; where no table
// knows it, reads the cartridge as the boards that could hold it and looks
// the readings up among the known dumps.
#include "cartdb/cartridgecatalogue.h"
#include "identify/readingidentification.h"
#include "identify/settingstarget.h"
#include "operations/logsink.h"

#include <cstdint>

// The fingerprint of a cartridge slot that reads 0xFF everywhere.
constexpr uint32_t blankKeyCrc = 0xB4293435;

// Runs one identification against catalogue, writing one log entry per call of
// log; what it identifies by reading, the catalogue learns.
void identifyCartridge(const LogSink &log, SettingsTarget &settings,
                       const CartridgeCatalogue &catalogue = CartridgeCatalogue::user(),
                       const IdentificationControl &control = {});

// The same against database and the built-in known dumps, learning nothing.
void identifyCartridgeWith(const LogSink &log, SettingsTarget &settings, const CartridgeDatabase &database);
