#pragma once
// A simulated dumper's drive, mounted by keshsim with --counters: made the one
// removable volume that the device link sees, and asked for its counters.
#include "device/platform_posix.h"

#include <QString>
#include <QTemporaryFile>

#include <cstdint>
#include <memory>

// What the drive reports in COUNTERS.TXT, the part the benchmarks use.
struct DriveCounts {
    uint64_t commandWrites = 0;
    uint64_t reads = 0;
    uint64_t roundTrips = 0;
    uint64_t bytes = 0;
    double deviceSeconds = 0; // the drive's latency model

    uint64_t transfers() const { return commandWrites + reads; }
    DriveCounts operator-(const DriveCounts &earlier) const;
};

class SimDrive
{
  public:
    explicit SimDrive(const QString &mountPoint);
    ~SimDrive();
    SimDrive(const SimDrive &) = delete;
    SimDrive &operator=(const SimDrive &) = delete;

    // Installs a platform on which this drive is the only simulated dumper,
    // whatever else is mounted; false, with the reason, when it is not mounted.
    bool install(QString &error);
    platform::Platform &platform() { return *platform_; }
    const QString &mountPoint() const { return mountPoint_; }
    // The system's mount table without the other simulated drives, once installed.
    QString mountTable() const { return mountTable_.fileName(); }

    // Reads COUNTERS.TXT, which is no exchange with the device; safe from any thread.
    bool counts(DriveCounts &counts) const;

  private:
    QString mountPoint_;
    QTemporaryFile mountTable_;
    std::unique_ptr<platform::PosixPlatform> platform_;
};
