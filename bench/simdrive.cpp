#include "bench/simdrive.h"

#include "device/mountinfo.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// The system's mount table without the other simulated drives, so that the
// device link finds this one and pays what it pays on this system for every
// look at the table. Empty when the drive is not mounted.
QByteArray mountTableFor(const QString &mountPoint)
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    const std::string wanted = mountPoint.toStdString();
    QByteArray kept;
    bool found = false;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const std::vector<platform::MountEntry> mount = platform::parseMountInfo(line.toStdString());
        if (mount.empty())
            continue;
        const bool ours = mount[0].mountPoint == wanted;
        if (mount[0].fsType == platform::kSimulatedDriveType && !ours)
            continue;
        found = found || ours;
        kept += line + '\n';
    }
    return found ? kept : QByteArray();
}

std::map<std::string, double> parseCounters(const std::string &text)
{
    std::map<std::string, double> values;
    std::istringstream lines(text);
    std::string name;
    double value = 0;
    while (lines >> name >> value)
        values[name] = value;
    return values;
}

} // namespace

DriveCounts DriveCounts::operator-(const DriveCounts &earlier) const
{
    DriveCounts d;
    d.commandWrites = commandWrites - earlier.commandWrites;
    d.reads = reads - earlier.reads;
    d.roundTrips = roundTrips - earlier.roundTrips;
    d.bytes = bytes - earlier.bytes;
    d.deviceSeconds = deviceSeconds - earlier.deviceSeconds;
    return d;
}

SimDrive::SimDrive(const QString &mountPoint) : mountPoint_(QFileInfo(mountPoint).canonicalFilePath()) {}

SimDrive::~SimDrive()
{
    if (platform_ && &platform::current() == platform_.get())
        platform::install(nullptr);
}

bool SimDrive::install(QString &error)
{
    const QByteArray table = mountTableFor(mountPoint_);
    if (table.isEmpty()) {
        error = QStringLiteral("%1 is not mounted").arg(mountPoint_);
        return false;
    }
    if (!mountTable_.open() || mountTable_.write(table) != table.size() || !mountTable_.flush()) {
        error = QStringLiteral("cannot write %1").arg(mountTable_.fileName());
        return false;
    }
    platform::SystemTables tables;
    tables.mountInfo = mountTable_.fileName().toStdString();
    platform_ = std::make_unique<platform::PosixPlatform>(tables);
    platform::install(platform_.get());
    return true;
}

bool SimDrive::counts(DriveCounts &counts) const
{
    const std::string path = (mountPoint_ + QStringLiteral("/COUNTERS.TXT")).toStdString();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[4096];
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0)
        return false;
    const std::map<std::string, double> values = parseCounters(std::string(text, size_t(got)));
    const auto value = [&values](const char *name) {
        const auto found = values.find(name);
        return found == values.end() ? 0.0 : found->second;
    };
    counts.commandWrites = uint64_t(value("command_writes"));
    counts.reads = uint64_t(value("reply_reads") + value("dump_reads"));
    counts.roundTrips = uint64_t(value("round_trips"));
    counts.bytes = uint64_t(value("bytes_written") + value("bytes_read"));
    counts.deviceSeconds = value("device_seconds");
    return values.count("round_trips") != 0;
}
