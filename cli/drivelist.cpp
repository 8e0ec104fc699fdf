#include "cli/drivelist.h"

#include "cli/exitstatus.h"
#include "cli/terminaloutput.h"
#include "device/discovery.h"

#include <vector>

namespace
{

constexpr int kMostDrives = 23; // D to Z

} // namespace

int DriveList::print(TerminalOutput &output)
{
    std::vector<DeviceDrive> drives(kMostDrives);
    const int count = list_devices(drives.data(), kMostDrives);
    if (count == 0) {
        output.print(tr("No dumper found.") + QLatin1Char('\n'));
        return ExitFailure;
    }
    for (int i = 0; i < count; ++i) {
        const DeviceDrive &drive = drives[size_t(i)];
        const QString letter = QString(QLatin1Char(drive.letter)) + QLatin1Char(':');
        const QString name = QString::fromLocal8Bit(drive.name);
        const QString label = QString::fromLocal8Bit(drive.label);
        const QString identity = QString::fromLatin1(drive.identity);
        // Where drives have letters the folder is the letter itself.
        const QString line = name == letter
                                 ? tr("%1  label %2, identity %3").arg(letter, label, identity)
                                 : tr("%1  %2  label %3, identity %4").arg(letter, name, label, identity);
        output.print(line + QLatin1Char('\n'));
    }
    return ExitSuccess;
}
