#include "sim/board.h"

#include "sim/boards/nrom.h"
#include "sim/ines.h"

namespace sim {

namespace {

bool hasFlashBoard(int mapper)
{
    return mapper == 0;
}

std::unique_ptr<BoardBase> boardFor(const InesImage &image, const BoardOptions &options)
{
    switch (image.mapper) {
    case 0:
        return std::make_unique<Nrom>(image, options);
    default:
        return nullptr;
    }
}

std::unique_ptr<Board> buildBoard(const InesImage &image, const BoardOptions &options, std::string &error)
{
    auto board = boardFor(image, options);
    if (!board) {
        error = "mapper " + std::to_string(image.mapper) + " is not supported by the simulated dumper";
        return nullptr;
    }
    if (options.rewritable && !hasFlashBoard(image.mapper)) {
        error = "mapper " + std::to_string(image.mapper) + " has no rewritable board in the simulated dumper";
        return nullptr;
    }
    board->powerOn();
    return board;
}

} // namespace

std::unique_ptr<Board> makeBoard(const std::vector<uint8_t> &image, const BoardOptions &options, std::string &error)
{
    InesImage parsed;
    if (!parseInes(image, parsed, error))
        return nullptr;
    return buildBoard(parsed, options, error);
}

std::unique_ptr<Board> makeBlankFlashBoard(int mapper, int prgSize, int chrSize, const BoardOptions &options,
                                           std::string &error)
{
    (void)mapper;
    (void)prgSize;
    (void)chrSize;
    (void)options;
    error = "blank flash boards are not built yet";
    return nullptr;
}

} // namespace sim
