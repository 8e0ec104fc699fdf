#include "cli/listreport.h"

#include "cartdb/cartridgecatalogue.h"
#include "cartdb/userdatafolder.h"
#include "cli/exitstatus.h"
#include "cli/terminaloutput.h"

namespace
{

QString listLine(const LoadedList &list)
{
    QString line = ListReport::tr("%1: %n entries", nullptr, list.entries).arg(list.fileName);
    if (list.skipped != 0)
        line +=
            ListReport::tr(", %1 skipped (no CRC, or a size that is no multiple of 8 KiB)").arg(list.skipped);
    if (list.damaged != 0)
        line += ListReport::tr(", %1 damaged entries skipped (a CRC that is not eight hex digits)")
                    .arg(list.damaged);
    if (!list.fault.isEmpty())
        line += ListReport::tr(", could not be read: %1").arg(list.fault);
    return line;
}

} // namespace

int ListReport::print(TerminalOutput &output, const CartridgeCatalogue &catalogue)
{
    if (catalogue.lists().empty())
        output.print(tr("No lists in %1.").arg(userListsFolder()) + QLatin1Char('\n'));
    for (const LoadedList &list : catalogue.lists())
        output.print(listLine(list) + QLatin1Char('\n'));
    for (const QString &fault : catalogue.takeFaults())
        output.print(tr("Learned table: %1").arg(fault) + QLatin1Char('\n'));
    return ExitSuccess;
}
