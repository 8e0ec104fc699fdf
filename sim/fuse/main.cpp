// keshsim: mounts a simulated cartridge dumper on a folder, so that the
// program finds a removable drive with the dumper's three files on it.
// Run with --help for the options.
#include "sim/dumper.h"
#include "sim/emulatorboard.h"
#include "sim/fuse/keshfs.h"
#include "sim/fuse/options.h"
#include "sim/fuse/sampleimage.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kExitMountFailed = 1;
constexpr int kExitRefused = 2;

bool readImage(const std::string &path, std::vector<uint8_t> &image, std::string &error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    image.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file.bad()) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

bool insertCartridge(sim::Dumper &dumper, const keshsim::Options &options, std::string &error)
{
    sim::BoardOptions board;
    board.rewritable = options.rewritable || options.blankFlash;
    if (options.eraseMilliseconds >= 0)
        board.eraseMilliseconds = options.eraseMilliseconds;
    board.flashChip = options.flashChip;
    board.flashId = options.flashId;
    if (!options.emulatorImage.empty()) {
        std::unique_ptr<sim::Board> held = sim::makeEmulatorBoard(options.emulatorImage, error);
        if (!held)
            return false;
        dumper.insertBoard(std::move(held));
        return true;
    }
    if (options.blankFlash) {
        std::unique_ptr<sim::Board> blank = sim::makeBlankFlashBoard(
            options.blankMapper, options.blankPrgKb * 1024, options.blankChrKb * 1024, board, error);
        if (!blank)
            return false;
        dumper.insertBoard(std::move(blank));
        return true;
    }
    std::vector<uint8_t> image;
    if (options.sampleCart)
        image = keshsim::makeSampleImage();
    else if (!readImage(options.cartPath, image, error))
        return false;
    if (dumper.insertCartridge(image, board, error))
        return true;
    if (!options.cartPath.empty())
        error = options.cartPath + ": " + error;
    return false;
}

// A missing save file is made on exit; one that exists must fit the cartridge.
bool loadSave(sim::Dumper &dumper, const std::string &path, std::string &error)
{
    sim::Board *board = dumper.board();
    if (!board || !board->hasBattery()) {
        error = "the cartridge has no battery-backed save RAM";
        return false;
    }
    return !std::filesystem::exists(path) || dumper.loadSaveRam(path, error);
}

bool setUp(sim::Dumper &dumper, keshsim::Options &options, std::string &error)
{
    if (options.firmwareVersion >= 0)
        dumper.setFirmwareVersion(options.firmwareVersion);
    dumper.setBootloaderMode(options.bootloader);
    dumper.setFaults(options.faults);
    const bool cartridge = options.blankFlash || options.sampleCart || !options.cartPath.empty() ||
                           !options.emulatorImage.empty();
    if (cartridge && !insertCartridge(dumper, options, error))
        return false;
    if (options.savPath.empty())
        return true;
    // The daemon leaves the working folder once it detaches.
    options.savPath = std::filesystem::absolute(options.savPath).string();
    return loadSave(dumper, options.savPath, error);
}

// Commas separate mount options; a backslash keeps one in the label.
std::string escapeOption(const std::string &text)
{
    std::string escaped;
    for (char c : text) {
        if (c == ',' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

bool cleanStop(int loopResult)
{
    return loopResult == 0 || loopResult == SIGTERM || loopResult == SIGINT || loopResult == SIGHUP;
}

using ArgsGuard = std::unique_ptr<fuse_args, decltype(&fuse_opt_free_args)>;

int serve(sim::Dumper &dumper, const keshsim::Options &options)
{
    keshsim::KeshFs fs(dumper, options.verbose, options.counters, options.label);
    const std::string mountOptions = "subtype=keshsim,fsname=" + escapeOption(options.label);
    fuse_args args = FUSE_ARGS_INIT(0, nullptr);
    const ArgsGuard freeArgs(&args, &fuse_opt_free_args);
    for (const char *arg : {"keshsim", "-o", mountOptions.c_str()}) {
        if (fuse_opt_add_arg(&args, arg) != 0)
            return kExitMountFailed;
    }
    fuse *session = fuse_new(&args, &keshsim::KeshFs::operations(), sizeof(fuse_operations), &fs);
    if (!session)
        return kExitMountFailed;
    if (fuse_mount(session, options.mountPoint.c_str()) != 0) {
        fuse_destroy(session);
        return kExitMountFailed;
    }
    fuse_daemonize(options.foreground);
    fuse_session *se = fuse_get_session(session);
    fuse_set_signal_handlers(se);
    const int result = fuse_loop(session);
    fuse_remove_signal_handlers(se);
    fuse_unmount(session);
    fuse_destroy(session);
    return cleanStop(result) ? 0 : kExitMountFailed;
}

} // namespace

int main(int argc, char **argv)
{
    keshsim::Options options;
    std::string error;
    if (!keshsim::parseOptions(argc, argv, options, error)) {
        std::cerr << "keshsim: " << error << "\n\n" << keshsim::kUsage;
        return kExitRefused;
    }
    if (options.help) {
        std::cout << keshsim::kUsage << "\nBoards (by iNES mapper number):\n" << sim::supportedBoards();
        return 0;
    }
    sim::Dumper dumper;
    if (!setUp(dumper, options, error)) {
        std::cerr << "keshsim: " << error << "\n";
        return kExitRefused;
    }
    int status = serve(dumper, options);
    if (!options.savPath.empty() && !dumper.storeSaveRam(options.savPath, error)) {
        std::cerr << "keshsim: " << error << "\n";
        status = status ? status : kExitMountFailed;
    }
    return status;
}
