#pragma once
// What the window needs of the learned table to show it and forget from it.
#include <QString>

#include <cstdint>
#include <vector>

struct LearnedEntry {
    uint32_t fingerprint = 0; // CRC-32 of the 8 KiB at $E000 at power-on
    int mapper = 0;
    int prgSize = 0; // bytes
    int chrSize = 0; // bytes; 0: CHR RAM
    QString title;
};

class LearnedCartridges
{
  public:
    virtual ~LearnedCartridges() = default;
    // In table order.
    virtual std::vector<LearnedEntry> entries() const = 0;
    // How many records went; -1 with the reason when the table could not be
    // written, and it is then as it was.
    virtual int forget(uint32_t fingerprint, QString &reason) = 0;
    virtual int forgetAll(QString &reason) = 0;
};
