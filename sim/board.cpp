#include "sim/board.h"

#include "sim/boards/axrom.h"
#include "sim/boards/cnrom.h"
#include "sim/boards/mmc1.h"
#include "sim/boards/mmc3.h"
#include "sim/boards/nrom.h"
#include "sim/boards/uxrom.h"
#include "sim/ines.h"

#include <algorithm>
#include <iterator>

namespace sim {

namespace {

struct BoardModel {
    int mapper;
    std::unique_ptr<BoardBase> (*make)(const InesImage &, const BoardOptions &);
    bool rewritable;
    // Sizes a blank rewritable board may have; the smallest PRG is where the flash decoder still
    // reaches $5555 through the board's windows.
    int minPrg;
    int maxPrg;
    int maxChr;
};

template <class BoardClass>
std::unique_ptr<BoardBase> make(const InesImage &image, const BoardOptions &options)
{
    return std::make_unique<BoardClass>(image, options);
}

constexpr int KiB = 1024;

const BoardModel models[] = {
    {0, make<Nrom>, true, 16 * KiB, 32 * KiB, 8 * KiB},
    {1, make<Mmc1>, false, 0, 0, 0},
    {2, make<Uxrom>, true, 16 * KiB, 512 * KiB, 8 * KiB},
    {3, make<Cnrom>, true, 16 * KiB, 32 * KiB, 128 * KiB},
    {4, make<Mmc3>, true, 32 * KiB, 512 * KiB, 256 * KiB},
    {7, make<Axrom>, false, 0, 0, 0},
};

const BoardModel *modelFor(int mapper, const BoardOptions &options, std::string &error)
{
    const auto model = std::find_if(std::begin(models), std::end(models),
                                    [mapper](const BoardModel &m) { return m.mapper == mapper; });
    if (model == std::end(models)) {
        error = "mapper " + std::to_string(mapper) + " is not supported by the simulated dumper";
        return nullptr;
    }
    if (options.rewritable && !model->rewritable) {
        error = "mapper " + std::to_string(mapper) + " has no rewritable board in the simulated dumper";
        return nullptr;
    }
    return model;
}

std::unique_ptr<Board> buildBoard(const BoardModel &model, const InesImage &image,
                                  const BoardOptions &options)
{
    auto board = model.make(image, options);
    board->powerOn();
    return board;
}

bool isPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

bool blankSizesFit(const BoardModel &model, int prgSize, int chrSize, std::string &error)
{
    if (!isPowerOfTwo(prgSize) || prgSize < model.minPrg || prgSize > model.maxPrg) {
        error = "a rewritable mapper " + std::to_string(model.mapper) + " board cannot hold " +
                std::to_string(prgSize) + " bytes of PRG";
        return false;
    }
    if (chrSize != 0 && (!isPowerOfTwo(chrSize) || chrSize < 8 * KiB || chrSize > model.maxChr)) {
        error = "a rewritable mapper " + std::to_string(model.mapper) + " board cannot hold " +
                std::to_string(chrSize) + " bytes of CHR";
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<Board> makeBoard(const std::vector<uint8_t> &image, const BoardOptions &options,
                                 std::string &error)
{
    InesImage parsed;
    if (!parseInes(image, parsed, error))
        return nullptr;
    const BoardModel *model = modelFor(parsed.mapper, options, error);
    return model ? buildBoard(*model, parsed, options) : nullptr;
}

std::unique_ptr<Board> makeBlankFlashBoard(int mapper, int prgSize, int chrSize, const BoardOptions &options,
                                           std::string &error)
{
    BoardOptions flash = options;
    flash.rewritable = true;
    const BoardModel *model = modelFor(mapper, flash, error);
    if (!model || !blankSizesFit(*model, prgSize, chrSize, error))
        return nullptr;
    InesImage image;
    image.mapper = mapper;
    image.verticalMirroring = true;
    image.prg.assign(static_cast<size_t>(prgSize), 0xFF);
    image.chr.assign(static_cast<size_t>(chrSize), 0xFF);
    return buildBoard(*model, image, flash);
}

} // namespace sim
