/*
 * Presents a simulated dumper as a small FUSE drive. The static callbacks find their object
 * through the FUSE context and turn the path into a file kind, which decides how the call is
 * handled. Command writes go straight to the dumper and are also copied into a local buffer, which
 * serves the file's size and its read-back; reply and dump reads are passed to the dumper each
 * time. Counters and label are plain text served from strings. Once a device transfer finds the
 * drive gone, the FUSE loop is told to end.
 */
#include "sim/fuse/keshfs.h"

#include "sim/latencymodel.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>
#include <utility>

namespace keshsim
{
namespace
{

constexpr char kCommandName[] = "CMD.CMD";
constexpr char kReplyName[] = "V-DRIVER.DMP";
constexpr char kDumpName[] = "DUMP.ROM";
constexpr char kCountersName[] = "COUNTERS.TXT";
constexpr char kLabelName[] = ".windows-label";
// A command file is a few sectors; anything near this size is a runaway writer.
constexpr off_t kMaxCommandFile = 16 << 20;

timespec now()
{
    timespec time{};
    clock_gettime(CLOCK_REALTIME, &time);
    return time;
}

// Family and code of each sector, for the log.
std::string sectorCodes(const uint8_t *data, size_t size)
{
    std::string codes;
    char code[8];
    // Both code bytes must exist, so a trailing piece is listed only from 3 bytes on: 515 bytes
    // give two codes, 514 give one.
    for (size_t at = 0; at + 2 < size; at += sim::Dumper::kSectorSize) {
        std::snprintf(code, sizeof code, " %02X%02X", data[at + 1], data[at + 2]);
        codes += code;
    }
    return codes;
}

} // namespace

KeshFs::KeshFs(sim::Dumper &dumper, bool verbose, bool showCounters, std::string label)
    : dumper_(dumper), verbose_(verbose), showCounters_(showCounters), label_(std::move(label)),
      mounted_(now())
{
}

const fuse_operations &KeshFs::operations()
{
    // The table is built once, on the first call; operations not set here stay null.
    static const fuse_operations table = [] {
        fuse_operations ops{};
        ops.init = init;
        ops.getattr = getattr;
        ops.readdir = readdir;
        ops.open = open;
        ops.create = create;
        ops.truncate = truncate;
        ops.read = read;
        ops.write = write;
        ops.utimens = utimens;
        return ops;
    }();
    return table;
}

KeshFs &KeshFs::self()
{
    // This needs the KeshFs object to be the private data of the mount.
    return *static_cast<KeshFs *>(fuse_get_context()->private_data);
}

KeshFs::File KeshFs::fileOf(const char *path)
{
    if (std::strcmp(path, "/") == 0)
        return File::Root;
    if (path[0] != '/')
        return File::None;
    // The rest of the path must equal a name exactly, case included, so anything in a subdirectory
    // ends up as None.
    const char *name = path + 1;
    if (std::strcmp(name, kCommandName) == 0)
        return File::Command;
    if (std::strcmp(name, kReplyName) == 0)
        return File::Reply;
    if (std::strcmp(name, kDumpName) == 0)
        return File::Dump;
    if (std::strcmp(name, kCountersName) == 0)
        return File::Counters;
    if (std::strcmp(name, kLabelName) == 0)
        return File::Label;
    return File::None;
}

// No caching anywhere: the device makes its files' contents at each read.
void *KeshFs::init(fuse_conn_info *conn, fuse_config *config)
{
    (void)conn;
    // With direct I/O a short read reaches the program as it is; otherwise the missing bytes would
    // be filled with zeros and short-read faults would be hidden. The zero timeouts make the
    // kernel ask again for sizes and for whether a file still exists.
    config->direct_io = 1;
    config->kernel_cache = 0;
    config->attr_timeout = 0;
    config->entry_timeout = 0;
    config->negative_timeout = 0;
    // FUSE takes the returned value as the new private data, so returning the same pointer keeps
    // self() working.
    return fuse_get_context()->private_data;
}

int KeshFs::getattr(const char *path, struct stat *st, fuse_file_info *fi)
{
    (void)fi;
    KeshFs &fs = self();
    const File file = fileOf(path);
    if (!fs.visible(file))
        return -ENOENT;
    std::memset(st, 0, sizeof *st);
    st->st_uid = getuid();
    st->st_gid = getgid();
    // All stamps show the time this object was made and do not move when the device's contents
    // change.
    st->st_atim = st->st_mtim = st->st_ctim = fs.mounted_;
    if (file == File::Root) {
        st->st_mode = S_IFDIR | 0755;
        st->st_nlink = 2;
        return 0;
    }
    st->st_nlink = 1;
    st->st_mode = S_IFREG | (file == File::Command ? 0666 : 0444);
    switch (file) {
    case File::Command:
        st->st_size = off_t(fs.command_.size());
        break;
    case File::Reply:
        st->st_size = off_t(fs.dumper_.replyFileSize());
        break;
    case File::Counters:
        // The text is built just to measure it, and again when it is read, so this size holds only
        // for the moment of the call.
        st->st_size = off_t(fs.countersText().size());
        break;
    case File::Label:
        st->st_size = off_t(fs.label_.size());
        break;
    // Only the dump file arrives here: the root has returned above, and None is never visible.
    default:
        st->st_size = off_t(fs.dumper_.dumpFileSize());
    }
    return 0;
}

int KeshFs::readdir(const char *path, void *buffer, fuse_fill_dir_t fill, off_t offset, fuse_file_info *fi,
                    fuse_readdir_flags flags)
{
    (void)offset;
    (void)fi;
    (void)flags;
    if (fileOf(path) != File::Root)
        return -ENOTDIR;
    fill(buffer, ".", nullptr, 0, fuse_fill_dir_flags(0));
    fill(buffer, "..", nullptr, 0, fuse_fill_dir_flags(0));
    // A vanished drive leaves an empty directory instead of an error, in line with visible(),
    // which still accepts the root.
    if (self().dumper_.present()) {
        for (const char *name : {kCommandName, kReplyName, kDumpName, kLabelName})
            fill(buffer, name, nullptr, 0, fuse_fill_dir_flags(0));
        if (self().showCounters_)
            fill(buffer, kCountersName, nullptr, 0, fuse_fill_dir_flags(0));
    }
    return 0;
}

int KeshFs::open(const char *path, fuse_file_info *fi)
{
    KeshFs &fs = self();
    const File file = fileOf(path);
    if (!fs.visible(file))
        return -ENOENT;
    if (file == File::Root)
        return -EISDIR;
    // Masking with O_ACCMODE leaves just the access mode, so read-write opens are refused as well
    // as write-only ones.
    if (file != File::Command && (fi->flags & O_ACCMODE) != O_RDONLY)
        return -EACCES;
    // Truncating empties only the local copy. The dumper is not told, so no command runs and no
    // exchange is counted.
    if (file == File::Command && (fi->flags & O_TRUNC))
        fs.command_.clear();
    fi->direct_io = 1;
    fi->keep_cache = 0;
    return 0;
}

int KeshFs::create(const char *path, mode_t mode, fuse_file_info *fi)
{
    (void)mode;
    KeshFs &fs = self();
    // The command file is the only one that may be created, and not after the drive has vanished.
    if (fileOf(path) != File::Command || !fs.visible(File::Command))
        return -EACCES;
    fs.command_.clear();
    fi->direct_io = 1;
    return 0;
}

int KeshFs::truncate(const char *path, off_t size, fuse_file_info *fi)
{
    (void)fi;
    KeshFs &fs = self();
    const File file = fileOf(path);
    if (!fs.visible(file))
        return -ENOENT;
    if (file != File::Command)
        return -EACCES;
    if (size < 0 || size > kMaxCommandFile)
        return -EFBIG;
    // Growing the file pads it with zeros in the local copy only; these are never carried out as
    // commands.
    fs.command_.resize(size_t(size));
    return 0;
}

int KeshFs::read(const char *path, char *buffer, size_t size, off_t offset, fuse_file_info *fi)
{
    (void)fi;
    KeshFs &fs = self();
    const File file = fileOf(path);
    // Offsets are converted to unsigned types further on, where a negative one would become huge.
    if (offset < 0)
        return -EINVAL;
    // Reading the command file back uses the local copy, so it does not count as a device
    // exchange.
    if (file == File::Command) {
        if (size_t(offset) >= fs.command_.size())
            return 0;
        const size_t n = std::min(size, fs.command_.size() - size_t(offset));
        std::memcpy(buffer, fs.command_.data() + offset, n);
        return int(n);
    }
    if (file == File::Counters)
        return fs.readCounters(buffer, size, offset);
    if (file == File::Label)
        return readText(fs.label_, buffer, size, offset);
    if (file != File::Reply && file != File::Dump)
        return -EISDIR;
    return fs.readDevice(file, reinterpret_cast<uint8_t *>(buffer), size, offset);
}

int KeshFs::write(const char *path, const char *data, size_t size, off_t offset, fuse_file_info *fi)
{
    (void)fi;
    if (fileOf(path) != File::Command)
        return -EBADF;
    return self().writeCommand(reinterpret_cast<const uint8_t *>(data), size, offset);
}

int KeshFs::utimens(const char *path, const struct timespec times[2], fuse_file_info *fi)
{
    (void)times;
    (void)fi;
    // The new times are accepted but dropped, so tools that set them after a copy do not fail.
    return self().visible(fileOf(path)) ? 0 : -ENOENT;
}

bool KeshFs::visible(File file) const
{
    if (file == File::Counters && !showCounters_)
        return false;
    // The root stays visible without a drive so that the mount point still answers; the other
    // files, counters included, disappear with it.
    return file == File::Root || (file != File::None && dumper_.present());
}

int KeshFs::readDevice(File file, uint8_t *buffer, size_t size, off_t offset)
{
    const int64_t got = file == File::Reply ? dumper_.readReplyFile(uint64_t(offset), buffer, size)
                                            : dumper_.readDumpFile(uint64_t(offset), buffer, size);
    log("read %s: %zu bytes at 0x%llx, %lld delivered", file == File::Reply ? kReplyName : kDumpName, size,
        static_cast<unsigned long long>(offset), static_cast<long long>(got));
    // Presence is checked after the transfer, as this exchange may be the one that uses up the
    // limit. Bytes already delivered are still returned.
    return checkPresent(got < 0 ? -EIO : int(got));
}

int KeshFs::writeCommand(const uint8_t *data, size_t size, off_t offset)
{
    // The offset is limited before the subtraction, so the remaining room cannot be negative: at
    // 512 bytes below 16 MiB, at most 512 bytes are taken.
    if (offset < 0 || offset > kMaxCommandFile || size > size_t(kMaxCommandFile - offset))
        return -EFBIG;
    const sim::Counters before = dumper_.counters();
    // The dumper receives only this call's bytes and not their offset, so sectors are counted from
    // the start of each write. It goes first so that a refused write leaves the local copy as it
    // was.
    const int64_t taken = dumper_.writeCommandFile(data, size);
    if (taken < 0)
        return checkPresent(-EIO);
    // A write can only lengthen the copy, and a gap before the offset is filled with zeros.
    // Shrinking takes a truncate, a create or an open with O_TRUNC.
    if (command_.size() < size_t(offset) + size)
        command_.resize(size_t(offset) + size);
    std::memcpy(command_.data() + offset, data, size);
    const sim::Counters after = dumper_.counters();
    // The difference between the two snapshots shows how many sectors were bad or ignored while
    // this write was carried out.
    log("write %s: %zu bytes at 0x%llx, sectors%s (bad %llu, ignored %llu)", kCommandName, size,
        static_cast<unsigned long long>(offset), sectorCodes(data, size).c_str(),
        static_cast<unsigned long long>(after.badSectors - before.badSectors),
        static_cast<unsigned long long>(after.ignoredSectors - before.ignoredSectors));
    return checkPresent(int(size));
}

std::string KeshFs::countersText() const
{
    return sim::countersText(dumper_.counters(), sim::LatencyModel());
}

// A read from the start is a report: the round trip under way ends with it.
int KeshFs::readCounters(char *buffer, size_t size, off_t offset)
{
    // Later pieces of a long report start at other offsets and leave the round trip alone.
    if (offset == 0)
        dumper_.closeRoundTrip();
    return readText(countersText(), buffer, size, offset);
}

int KeshFs::readText(const std::string &text, char *buffer, size_t size, off_t offset)
{
    // Zero bytes mean end of file. The test also keeps the subtraction below from wrapping.
    if (size_t(offset) >= text.size())
        return 0;
    const size_t n = std::min(size, text.size() - size_t(offset));
    std::memcpy(buffer, text.data() + offset, n);
    return int(n);
}

int KeshFs::checkPresent(int result)
{
    if (!dumper_.present()) {
        log("the drive vanished");
        // This only asks the FUSE loop to stop; the current call still returns its result to the
        // program.
        fuse_exit(fuse_get_context()->fuse);
    }
    return result;
}

void KeshFs::log(const char *format, ...) const
{
    // Arguments are evaluated by the caller even when logging is off, so they must not have side
    // effects the program relies on.
    if (!verbose_)
        return;
    std::va_list args;
    va_start(args, format);
    std::fputs("keshsim: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
}

} // namespace keshsim
