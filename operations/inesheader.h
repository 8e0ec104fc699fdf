#pragma once
// iNES image headers: the one a dump is given, and the check of an image
// chosen for flashing.
#include "operations/userfile.h"
#include "scripting/operationkind.h"

#include <QString>

#include <cstdint>

class FamicomThread;

constexpr int kInesHeaderSize = 16;
constexpr int kInesTrainerSize = 512;

// What an image header says of a cartridge; sizes in bytes. Memories left 0
// with boardKnown false are told the iNES 1 way: battery from saveSize.
struct ImageFacts {
    int mapper = 0;
    int submapper = 0;
    int prgSize = 0;
    int chrSize = 0;
    int mirType = Horizontal;
    int saveSize = 0; // the save memory the settings name
    bool boardKnown = false;
    int prgRamSize = 0;
    int prgNvramSize = 0;
    int chrRamSize = 0;
};

// The 16 header bytes: iNES 1 where it can say everything, else NES 2.0.
void writeInesHeader(uint8_t *header, const ImageFacts &facts);

// Fills bytes 0..15 of the worker's buffer from its mapper number, sizes,
// mirroring and save size, and what the identified record knows of the board.
void buildInesHeader(FamicomThread &worker);

enum class InesHeaderVerdict { Accepted, TooShort, BadSignature };

// What an image's header says of its contents. NES 2.0 headers give mapper
// numbers above 255 and larger ROMs; sizes past what an image can hold are
// kept as they are, so that the caller refuses them.
struct InesLayout {
    int mapper = 0;
    long long prgSize = 0;
    long long chrSize = 0;
    bool trainer = false; // 512 bytes between the header and the PRG
    int mirType = Horizontal;

    long long prgOffset() const { return kInesHeaderSize + (trainer ? kInesTrainerSize : 0); }
    long long imageSize() const { return prgOffset() + prgSize + chrSize; }
};

InesLayout inesLayout(const uint8_t *header);

struct InesHeaderCheck {
    InesHeaderVerdict verdict = InesHeaderVerdict::TooShort;
    int mapper = 0;
    InesLayout layout;
    bool accepted() const { return verdict == InesHeaderVerdict::Accepted; }
};

// Reads the first 16 bytes of the file; TooShort also covers a file that
// cannot be opened.
InesHeaderCheck checkInesHeader(const FileName &path);

// The ROM sizes an iNES header claims, in bytes.
int inesPrgSize(const uint8_t *header);
int inesChrSize(const uint8_t *header);
