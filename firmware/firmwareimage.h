#pragma once
// The firmware image that the updater writes into the device, with the check
// value each bank must show once written. The image is opaque: it is sent as
// stored, apart from the session scrambling, and only the device reads it.
#include <QString>
#include <cstdint>

constexpr int kFirmwareBankSize = 1024;
constexpr int kFirmwareBanks = 22;
constexpr int kFirmwareImageSize = kFirmwareBankSize * kFirmwareBanks;
constexpr uint32_t kFirmwareBase = 0x08004000;

// Writable copies, held for the whole run of the program.
extern uint8_t firmware_image[kFirmwareImageSize];
extern uint16_t firmware_bank_checks[kFirmwareBanks];

// Copies the image (exactly kFirmwareImageSize bytes) and its check values (a
// text of kFirmwareBanks hexadecimal numbers) into the two arrays. On any
// fault both are cleared and the image counts as not ready.
bool load_firmware_image(const QString &imagePath, const QString &checksPath);
// The image that the program carries as a resource.
bool load_carried_firmware_image();
// True when the last load succeeded.
bool firmware_image_ready();
