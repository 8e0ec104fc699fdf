#pragma once
// iNES image headers: the one a dump is given, and the check of an image
// chosen for flashing.
#include <QString>

#include <cstdint>

class FamicomThread;

constexpr int kInesHeaderSize = 16;

// Fills bytes 0..15 of the worker's buffer from its mapper number, sizes,
// mirroring and save size.
void buildInesHeader(FamicomThread &worker);

enum class InesHeaderVerdict { Accepted, TooShort, BadSignature };

struct InesHeaderCheck {
    InesHeaderVerdict verdict = InesHeaderVerdict::TooShort;
    int mapper = 0;
    bool accepted() const { return verdict == InesHeaderVerdict::Accepted; }
};

// Reads the first 16 bytes of the file; TooShort also covers a file that
// cannot be opened.
InesHeaderCheck checkInesHeader(const QString &path);

// The ROM sizes a header claims, in bytes.
int inesPrgSize(const uint8_t *header);
int inesChrSize(const uint8_t *header);
