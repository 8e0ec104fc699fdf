#pragma once
// Finding the dumper's drive and remembering what it reported.

extern char current_drive_letter;          // 0 until the first search
extern char volume_label[256];             // label of the last removable drive examined
extern unsigned char device_identity[256]; // 16 identity bytes, zero-filled after them

// Examines one drive: removable, and V-DRIVER.DMP yields bytes at 0x8000.
bool probe_drive(char letter);
// With a letter, probes that drive alone; with 0, scans D to Z in order.
bool find_device(char letter);
// Whether the identity found is the bootloader's, which has no cartridge bus.
bool device_in_bootloader();
