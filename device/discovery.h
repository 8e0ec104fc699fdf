#pragma once
// Finding the dumper's drive and remembering what it reported.

extern char current_drive_letter;          // 0 until the first search
extern char volume_label[256];             // label of the last removable drive examined
extern unsigned char device_identity[256]; // 16 identity bytes, zero-filled after them

constexpr int kDriveRootCapacity = 4096;

// Examines one drive: removable, and V-DRIVER.DMP yields bytes at 0x8000.
bool probe_drive(char letter);
// With a letter, probes that drive alone; with 0, scans D to Z in order. A
// pinned drive is probed alone whatever the letter. Under a DeviceClaim the
// drive found is locked against other programs; one that another program
// holds ends the search.
bool find_device(char letter);
// Whether the identity found is the bootloader's, which has no cartridge bus.
bool device_in_bootloader();

// From now on discovery examines this drive alone: a letter, with or without
// a colon, or the folder a drive is mounted on; nullptr or "" lets it examine
// every drive again.
void pin_drive(const char *drive);

// Where the device files of current_drive_letter lie ("F:\\",
// "/media/u/KESH/"), as its discovery found them: every exchange uses it
// until the next discovery. Copies it into root and returns its length; 0
// when no drive is known or it has gone.
int current_drive_root(char *root, int capacity);
// The same drive as its user knows it: the folder it is mounted on, or its
// letter and a colon. Its length, 0 when no drive is known.
int current_drive_name(char *name, int capacity);
// After a failed exchange: looks for the drive at the same folder, under
// whatever letter it has now. 1 when it is still there; 0 when it has gone,
// and current_drive_letter is 0 until the next discovery.
int find_drive_again();

struct DeviceDrive {
    char letter;
    char name[kDriveRootCapacity]; // as current_drive_name gives it
    char label[256];
    char identity[17];
};
// Every drive from D to Z that qualifies, whether pinned or not, in order and
// at most capacity of them; returns how many.
int list_devices(DeviceDrive *drives, int capacity);
