// icopack OUTPUT.ico IMAGE.png...: packs square RGBA PNG images into one
// Windows icon file, each stored as a PNG entry, in the order given.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

const uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t headerSize = 6;
constexpr size_t entrySize = 16;
constexpr uint32_t maxSide = 256;
constexpr uint8_t pngRgba = 6;

struct Image {
    std::string path;
    Bytes data;
    uint32_t side = 0;
};

uint32_t bigEndian32(const Bytes &b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

void putLittle(Bytes &out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

bool readFile(const std::string &path, Bytes &data)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Checks the PNG's header chunk: the icon entry must be square, at most 256
// pixels a side and 8-bit RGBA, so that it is 32 bits per pixel.
std::string checkPng(Image &image)
{
    const Bytes &d = image.data;
    if (d.size() < 33 || !std::equal(pngSignature, pngSignature + 8, d.begin()) ||
        std::string(d.begin() + 12, d.begin() + 16) != "IHDR")
        return "not a PNG image";
    const uint32_t width = bigEndian32(d, 16);
    const uint32_t height = bigEndian32(d, 20);
    if (width != height || width == 0 || width > maxSide)
        return "must be square and 1 to 256 pixels a side, is " + std::to_string(width) + "x" +
               std::to_string(height);
    if (d[24] != 8 || d[25] != pngRgba)
        return "must be 8-bit RGBA (32 bits per pixel)";
    image.side = width;
    return {};
}

Bytes iconFile(const std::vector<Image> &images)
{
    Bytes out;
    putLittle(out, 0, 2); // reserved
    putLittle(out, 1, 2); // type: icon
    putLittle(out, uint32_t(images.size()), 2);
    uint32_t offset = uint32_t(headerSize + entrySize * images.size());
    for (const Image &image : images) {
        const uint8_t side = image.side == maxSide ? 0 : uint8_t(image.side); // 0 stands for 256
        out.push_back(side);
        out.push_back(side);
        out.push_back(0);      // no palette
        out.push_back(0);      // reserved
        putLittle(out, 1, 2);  // colour planes
        putLittle(out, 32, 2); // bits per pixel
        putLittle(out, uint32_t(image.data.size()), 4);
        putLittle(out, offset, 4);
        offset += uint32_t(image.data.size());
    }
    for (const Image &image : images)
        out.insert(out.end(), image.data.begin(), image.data.end());
    return out;
}

int fail(const std::string &message)
{
    std::fprintf(stderr, "icopack: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3)
        return fail("usage: icopack OUTPUT.ico IMAGE.png...");
    std::vector<Image> images;
    for (int i = 2; i < argc; ++i) {
        Image image{argv[i], {}, 0};
        if (!readFile(image.path, image.data))
            return fail(image.path + ": cannot be read");
        const std::string problem = checkPng(image);
        if (!problem.empty())
            return fail(image.path + ": " + problem);
        images.push_back(std::move(image));
    }
    const Bytes ico = iconFile(images);
    const std::string output = argv[1];
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(ico.data()), std::streamsize(ico.size()));
    out.close();
    if (!out) {
        std::remove(output.c_str());
        return fail(output + ": cannot be written");
    }
    return 0;
}
