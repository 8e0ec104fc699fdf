#pragma once
// One operation's hold on the dumper's drive (an identification, a cartridge
// run or its preparation, a firmware update), so that two programs never mix
// their commands and replies. While a claim lives on a thread, the drive that
// the thread's discovery settles on, or that its exchanges go to, is locked
// against every other program; an exchange with a drive that another program
// holds fails at once and leaves the drive alone. The claims of one program
// share a drive: its own threads are kept apart by device_exchange_lock().
#include <string>
#include <vector>

class DeviceClaim
{
  public:
    DeviceClaim();
    ~DeviceClaim();
    DeviceClaim(const DeviceClaim &) = delete;
    DeviceClaim &operator=(const DeviceClaim &) = delete;

  private:
    friend int claim_drive(const char *root);
    friend bool device_in_use_elsewhere();

    DeviceClaim *outer_;
    std::vector<std::string> held_;
    bool refused_ = false;
};

// Whether the calling thread's claim found a drive held by another program.
bool device_in_use_elsewhere();
// Whether the calling thread may use the drive whose device files lie at
// root, locking it for the thread's claim first: 1 when it may (or has no
// claim), 0 when another program holds the drive, -1 when it cannot be locked.
int claim_drive(const char *root);
