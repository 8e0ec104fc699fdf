// fwimage: makes the simulated dumper's firmware image.
//
//   fwimage VERSION IMAGE [CHECKS]
//
// Writes the image of firmware VERSION (0..9999): 22 banks of 1024 bytes
// (22528 bytes) in the enciphered form the dumper's bootloader stores, to the
// file IMAGE. Then writes the check value of each bank (the CRC-16/XMODEM of
// its 1024 bytes, which the bootloader reports once the bank is written), one
// per line from bank 0 to bank 21 as 0x followed by four hexadecimal digits,
// to the file CHECKS, or to standard output without it. Exit status 0 on
// success, 2 for bad arguments, 1 when a file cannot be written.
//
// Example: fwimage 400 firmware.bin firmware.checks
#include "sim/firmwareimage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace
{

const char kUsage[] = "usage: fwimage VERSION IMAGE [CHECKS]\n"
                      "Writes the simulated dumper's firmware image of VERSION (0..9999) to IMAGE\n"
                      "and its 22 bank check values, one per line, to CHECKS or standard output.\n";

bool parseVersion(const char *text, int &version)
{
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > sim::kMaxFirmwareVersion)
        return false;
    version = int(value);
    return true;
}

std::string checkLines(const std::vector<uint8_t> &image)
{
    std::string text;
    char line[16];
    for (uint16_t check : sim::firmwareBankChecks(image)) {
        std::snprintf(line, sizeof line, "0x%04X\n", check);
        text += line;
    }
    return text;
}

bool writeFile(const char *path, const char *data, size_t n)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(data, std::streamsize(n));
    file.close();
    if (file)
        return true;
    std::cerr << "fwimage: cannot write " << path << "\n";
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << kUsage;
        return 0;
    }
    int version = 0;
    if (argc < 3 || argc > 4 || !parseVersion(argv[1], version)) {
        std::cerr << kUsage;
        return 2;
    }
    const std::vector<uint8_t> image = sim::makeFirmwareImage(version);
    if (!writeFile(argv[2], reinterpret_cast<const char *>(image.data()), image.size()))
        return 1;
    const std::string checks = checkLines(image);
    if (argc == 4)
        return writeFile(argv[3], checks.data(), checks.size()) ? 0 : 1;
    std::cout << checks;
    return 0;
}
