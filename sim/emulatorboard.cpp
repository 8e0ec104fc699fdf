#include "sim/emulatorboard.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace sim
{
namespace
{

// Requests are 8 bytes: 'r' or 'w', 'c' (CPU) or 'p' (PPU), the address (16 bits) and the count
// of bytes to read or the value to write (32 bits), big-endian. A read answers with its bytes;
// a write answers nothing and lets 2 us of machine time pass before the next request is taken.
constexpr char kScript[] = R"lua(
local cpu = manager.machine.devices[":maincpu"].spaces["program"]
local ppu = manager.machine.devices[":ppu"].spaces["videoram"]
local serving = false
local function park()
  cpu:write_u8(0, 0x4C); cpu:write_u8(1, 0); cpu:write_u8(2, 0)
end
park()
-- Every vector reads $0000 for the console's CPU, never for the dumper's reads.
vectors = cpu:install_read_tap(0xFFFA, 0xFFFF, "kesh-vectors", function(offset, data, mask)
  if serving then return data end
  return 0
end)
local requests = assert(io.open(os.getenv("KESH_REQUESTS"), "rb"))
local replies = assert(io.open(os.getenv("KESH_REPLIES"), "wb"))
local function serve()
  emu.wait(1e-6)
  park()
  while true do
    local request = requests:read(8)
    if not request or #request < 8 then os.exit(0) end
    local op, bus, address, value = string.unpack(">c1c1I2I4", request)
    local space = bus == "c" and cpu or ppu
    serving = true
    if op == "w" then
      space:write_u8(address, value & 0xFF)
      serving = false
      emu.wait(2e-6)
    else
      local bytes = {}
      for i = 0, value - 1 do bytes[#bytes + 1] = string.char(space:read_u8((address + i) & 0xFFFF)) end
      serving = false
      replies:write(table.concat(bytes))
      replies:flush()
    end
  end
end
coroutine.wrap(function()
  local _, err = pcall(serve)
  io.stderr:write("serve.lua: " .. tostring(err) .. "\n")
  os.exit(1)
end)()
)lua";

constexpr uint32_t kPpuBusEnd = 0x4000;
constexpr uint32_t kNametablesEnd = 0x3F00;
constexpr uint32_t kCpuCartridgeStart = 0x4020;
constexpr int kStartSeconds = 60;
constexpr int kReplySeconds = 30;
constexpr uint8_t kOpenBus = 0xFF;

class EmulatorBoard : public Board
{
  public:
    ~EmulatorBoard() override
    {
        if (pid_ > 0) {
            // A blocked emulator does not end on SIGTERM.
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (int fd : {requests_, replies_})
            if (fd >= 0)
                close(fd);
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }

    bool start(const std::string &imagePath, std::string &error);

    // The emulator's cartridge was powered when it started; the dumper's init reaches no reset line.
    void powerOn() override {}

    uint8_t cpuRead(uint16_t address) override
    {
        uint8_t value = kOpenBus;
        if (address >= kCpuCartridgeStart)
            readPiece('c', address, &value, 1);
        return value;
    }
    void cpuWrite(uint16_t address, uint8_t value) override
    {
        if (address >= kCpuCartridgeStart)
            send('w', 'c', address, value);
    }
    uint8_t ppuRead(uint16_t address) override
    {
        uint8_t value = kOpenBus;
        readRange(address & 0x3FFF, &value, 1);
        return value;
    }
    void ppuWrite(uint16_t address, uint8_t value) override
    {
        const uint16_t at = address & 0x3FFF;
        if (at < kNametablesEnd)
            send('w', 'p', nametableFold(at), value);
    }
    bool readRange(uint32_t offset, uint8_t *dest, size_t n) override;

    std::vector<uint8_t> &saveRam() override { return noSave_; }
    bool hasBattery() const override { return false; }
    Mirroring mirroring() const override { return Mirroring::PerNametable; }
    int ciramPage(uint16_t) const override { return -1; }

  private:
    static uint16_t nametableFold(uint16_t at) { return at >= 0x3000 ? uint16_t(at - 0x1000) : at; }
    void readPiece(char bus, uint16_t address, uint8_t *dest, size_t n);
    void send(char op, char bus, uint16_t address, uint32_t value);
    bool receive(uint8_t *dest, size_t n, int seconds);
    void sayEnd(bool ended, int status) const;

    pid_t pid_ = -1;
    int requests_ = -1;
    int replies_ = -1;
    bool broken_ = false;
    bool started_ = false;
    std::string folder_;
    std::vector<uint8_t> noSave_;
};

std::string mameProgram()
{
    for (const char *candidate : {"/usr/games/mame", "/usr/bin/mame", "/usr/local/bin/mame"})
        if (access(candidate, X_OK) == 0)
            return candidate;
    return "mame";
}

bool EmulatorBoard::start(const std::string &imagePath, std::string &error)
{
    const std::filesystem::path image = std::filesystem::absolute(imagePath);
    if (!std::filesystem::is_regular_file(image)) {
        error = imagePath + ": no such image";
        return false;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "keshsim-emu-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = std::string("cannot make the emulator's folder: ") + std::strerror(errno);
        return false;
    }
    folder_ = pattern;
    const std::string script = folder_ + "/serve.lua";
    const std::string requests = folder_ + "/requests";
    const std::string replies = folder_ + "/replies";
    std::ofstream(script) << kScript;
    if (mkfifo(requests.c_str(), 0600) != 0 || mkfifo(replies.c_str(), 0600) != 0) {
        error = std::string("cannot make the emulator's FIFOs: ") + std::strerror(errno);
        return false;
    }
    // Both ends held here never block on open; the emulator sees the end of the requests once
    // this process is gone, however it ends.
    requests_ = open(requests.c_str(), O_RDWR | O_CLOEXEC);
    replies_ = open(replies.c_str(), O_RDWR | O_CLOEXEC);
    if (requests_ < 0 || replies_ < 0) {
        error = std::string("cannot open the emulator's FIFOs: ") + std::strerror(errno);
        return false;
    }
    const std::string program = mameProgram();
    const std::string log = folder_ + "/mame.log";
    std::vector<std::string> args = {program,
                                     "nes",
                                     "-cart",
                                     image.string(),
                                     "-video",
                                     "none",
                                     "-sound",
                                     "none",
                                     "-nothrottle",
                                     "-skip_gameinfo",
                                     "-cfg_directory",
                                     folder_ + "/cfg",
                                     "-nvram_directory",
                                     folder_ + "/nvram",
                                     "-autoboot_script",
                                     script};
    pid_ = fork();
    if (pid_ < 0) {
        error = std::string("cannot start the emulator: ") + std::strerror(errno);
        return false;
    }
    if (pid_ == 0) {
        setenv("HOME", folder_.c_str(), 1);
        setenv("KESH_REQUESTS", requests.c_str(), 1);
        setenv("KESH_REPLIES", replies.c_str(), 1);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        std::vector<char *> argv;
        for (std::string &arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    uint8_t vector[2];
    send('r', 'c', 0xFFFC, sizeof vector);
    if (receive(vector, sizeof vector, kStartSeconds)) {
        started_ = true;
        return true;
    }
    std::ifstream said(log);
    std::string line, last;
    while (std::getline(said, line))
        if (!line.empty())
            last = line;
    error = "the emulator did not run " + imagePath + (last.empty() ? "" : ": " + last);
    return false;
}

void EmulatorBoard::send(char op, char bus, uint16_t address, uint32_t value)
{
    if (broken_)
        return;
    const uint8_t request[8] = {uint8_t(op),         uint8_t(bus),         uint8_t(address >> 8),
                                uint8_t(address),    uint8_t(value >> 24), uint8_t(value >> 16),
                                uint8_t(value >> 8), uint8_t(value)};
    size_t done = 0;
    while (done < sizeof request) {
        const ssize_t n = write(requests_, request + done, sizeof request - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            broken_ = true;
            return;
        }
        done += size_t(n);
    }
}

// Waits for the reply while the emulator lives; one that has ended or stopped answering leaves
// the cartridge reading open bus from then on.
bool EmulatorBoard::receive(uint8_t *dest, size_t n, int seconds)
{
    size_t done = 0;
    int idle = 0;
    while (!broken_ && done < n) {
        pollfd ready{replies_, POLLIN, 0};
        const int polled = poll(&ready, 1, 1000);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled == 0) {
            int status = 0;
            const bool ended = waitpid(pid_, &status, WNOHANG) == pid_;
            if (ended || (kill(pid_, 0) != 0 && errno == ESRCH) || ++idle >= seconds) {
                broken_ = true;
                sayEnd(ended, status);
                pid_ = ended ? -1 : pid_;
            }
            continue;
        }
        const ssize_t got = read(replies_, dest + done, n - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            broken_ = true;
            break;
        }
        done += size_t(got);
        idle = 0;
    }
    if (done < n)
        std::memset(dest + done, kOpenBus, n - done);
    return done == n;
}

// From here on the cartridge reads open bus; standard error says why (with --foreground).
void EmulatorBoard::sayEnd(bool ended, int status) const
{
    if (!started_)
        return;
    if (ended && WIFSIGNALED(status))
        std::fprintf(stderr, "keshsim: the emulator ended on signal %d\n", WTERMSIG(status));
    else if (ended)
        std::fprintf(stderr, "keshsim: the emulator ended with status %d\n", WEXITSTATUS(status));
    else
        std::fprintf(stderr, "keshsim: the emulator stopped answering\n");
}

void EmulatorBoard::readPiece(char bus, uint16_t address, uint8_t *dest, size_t n)
{
    send('r', bus, address, uint32_t(n));
    receive(dest, n, kReplySeconds);
}

bool EmulatorBoard::readRange(uint32_t offset, uint8_t *dest, size_t n)
{
    size_t i = 0;
    while (i < n) {
        const uint32_t at = offset + uint32_t(i);
        size_t run = 0;
        if (at < kPpuBusEnd) {
            const uint32_t end = at < 0x2000 ? 0x2000 : at < kNametablesEnd ? kNametablesEnd : kPpuBusEnd;
            run = std::min<size_t>(n - i, end - at);
            if (at < kNametablesEnd) {
                // Nametable reads go piece by piece around the $3000 mirror.
                const uint32_t pieceEnd = at < 0x3000 && at >= 0x2000 ? 0x3000 : end;
                run = std::min<size_t>(run, pieceEnd - at);
                readPiece('p', nametableFold(uint16_t(at)), dest + i, run);
            } else {
                std::memset(dest + i, kOpenBus, run);
            }
        } else if (at < kCpuCartridgeStart) {
            run = std::min<size_t>(n - i, kCpuCartridgeStart - at);
            std::memset(dest + i, kOpenBus, run);
        } else {
            run = std::min<size_t>(n - i, 0x10000 - at);
            readPiece('c', uint16_t(at), dest + i, run);
        }
        i += run;
    }
    return true;
}

} // namespace

std::unique_ptr<Board> makeEmulatorBoard(const std::string &imagePath, std::string &error)
{
    auto board = std::make_unique<EmulatorBoard>();
    if (!board->start(imagePath, error))
        return nullptr;
    return board;
}

} // namespace sim
