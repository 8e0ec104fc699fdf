#pragma once
// The file system that shows a simulated dumper as a drive: the root holds
// CMD.CMD, V-DRIVER.DMP and DUMP.ROM. Every open is direct I/O, so each read
// and write reaches the dumper as it is made. When the dumper's drive
// vanishes the file system leaves, as an unplugged drive would. On request
// the root also holds COUNTERS.TXT, the dumper's counters as text; reading
// it is no exchange with the device. The root also holds .windows-label,
// the volume label, which is where Wine looks for a drive's label; reading
// it is no exchange either.
#define FUSE_USE_VERSION 31
#include "sim/dumper.h"

#include <fuse.h>

#include <cstdint>
#include <string>
#include <vector>

namespace keshsim
{

class KeshFs
{
  public:
    KeshFs(sim::Dumper &dumper, bool verbose, bool showCounters = false, std::string label = {});

    // The callbacks; fuse_new's user data must be this object.
    static const fuse_operations &operations();

  private:
    enum class File { None, Root, Command, Reply, Dump, Counters, Label };

    static KeshFs &self();
    static File fileOf(const char *path);
    static void *init(fuse_conn_info *conn, fuse_config *config);
    static int getattr(const char *path, struct stat *st, fuse_file_info *fi);
    static int readdir(const char *path, void *buffer, fuse_fill_dir_t fill, off_t offset, fuse_file_info *fi,
                       fuse_readdir_flags flags);
    static int open(const char *path, fuse_file_info *fi);
    static int create(const char *path, mode_t mode, fuse_file_info *fi);
    static int truncate(const char *path, off_t size, fuse_file_info *fi);
    static int read(const char *path, char *buffer, size_t size, off_t offset, fuse_file_info *fi);
    static int write(const char *path, const char *data, size_t size, off_t offset, fuse_file_info *fi);
    static int utimens(const char *path, const struct timespec times[2], fuse_file_info *fi);

    bool visible(File file) const;
    int readDevice(File file, uint8_t *buffer, size_t size, off_t offset);
    int writeCommand(const uint8_t *data, size_t size, off_t offset);
    std::string countersText() const;
    int readCounters(char *buffer, size_t size, off_t offset);
    static int readText(const std::string &text, char *buffer, size_t size, off_t offset);
    // Leaves the mount once the drive has vanished; the result to pass on.
    int checkPresent(int result);
    void log(const char *format, ...) const;

    sim::Dumper &dumper_;
    const bool verbose_;
    const bool showCounters_;
    const std::string label_;
    std::vector<uint8_t> command_; // what CMD.CMD reads back as
    const timespec mounted_;
};

} // namespace keshsim
