#pragma once
// The Info operation: reads the cartridge's fingerprint through the device,
// reports what the database knows of it and fills the settings.
#include "cartdb/cartridgedatabase.h"
#include "cartdb/settingstarget.h"
#include "operations/logsink.h"

#include <cstdint>

// The fingerprint of a cartridge slot that reads 0xFF everywhere.
constexpr uint32_t blankKeyCrc = 0xB4293435;

// Runs one identification against database, writing one log entry per call of log.
void identifyCartridge(const LogSink &log, SettingsTarget &settings,
                       const CartridgeDatabase &database = CartridgeDatabase::builtIn());
